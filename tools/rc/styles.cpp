// The window, dialog and control style names a script may use, with their
// values in the 16-bit system.
#include "parser.h"

namespace rc {

namespace {

// One row of the table below. The name points at a string literal, so rows own nothing and the
// whole table can be a compile-time constant.
struct StyleName {
    const char* name;
    uint32_t value;
};

// Names may share a value, since lookup goes only from name to value: WS_GROUP and WS_MINIMIZEBOX
// are both 0x00020000. WS_CAPTION is WS_BORDER and WS_DLGFRAME together (0x00800000 | 0x00400000).
// The low SS_, BS_ and BSS_ values are mostly numbered kinds, not independent bits: SS_CENTER |
// SS_RIGHT gives 3, which is SS_ICON.
constexpr StyleName styles[] = {
    // Windows
    {"WS_OVERLAPPED", 0x00000000},
    {"WS_POPUP", 0x80000000},
    {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},
    {"WS_VISIBLE", 0x10000000},
    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000},
    {"WS_CLIPCHILDREN", 0x02000000},
    {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},
    {"WS_BORDER", 0x00800000},
    {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},
    {"WS_HSCROLL", 0x00100000},
    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000},
    {"WS_GROUP", 0x00020000},
    {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000},
    {"WS_MAXIMIZEBOX", 0x00010000},
    // Dialogs
    {"DS_ABSALIGN", 0x01},
    {"DS_SYSMODAL", 0x02},
    {"DS_LOCALEDIT", 0x20},
    {"DS_SETFONT", 0x40},
    {"DS_MODALFRAME", 0x80},
    {"DS_NOIDLEMSG", 0x100},
    // Static controls
    {"SS_LEFT", 0x00},
    {"SS_CENTER", 0x01},
    {"SS_RIGHT", 0x02},
    {"SS_ICON", 0x03},
    {"SS_BLACKRECT", 0x04},
    {"SS_GRAYRECT", 0x05},
    {"SS_WHITERECT", 0x06},
    {"SS_BLACKFRAME", 0x07},
    {"SS_GRAYFRAME", 0x08},
    {"SS_WHITEFRAME", 0x09},
    {"SS_SIMPLE", 0x0B},
    {"SS_LEFTNOWORDWRAP", 0x0C},
    {"SS_NOPREFIX", 0x80},
    // Buttons
    {"BS_PUSHBUTTON", 0x00},
    {"BS_DEFPUSHBUTTON", 0x01},
    {"BS_CHECKBOX", 0x02},
    {"BS_AUTOCHECKBOX", 0x03},
    {"BS_RADIOBUTTON", 0x04},
    {"BS_3STATE", 0x05},
    {"BS_AUTO3STATE", 0x06},
    {"BS_GROUPBOX", 0x07},
    {"BS_USERBUTTON", 0x08},
    {"BS_AUTORADIOBUTTON", 0x09},
    {"BS_OWNERDRAW", 0x0B},
    {"BS_LEFTTEXT", 0x20},
    // Edit controls
    {"ES_LEFT", 0x0000},
    {"ES_CENTER", 0x0001},
    {"ES_RIGHT", 0x0002},
    {"ES_MULTILINE", 0x0004},
    {"ES_UPPERCASE", 0x0008},
    {"ES_LOWERCASE", 0x0010},
    {"ES_PASSWORD", 0x0020},
    {"ES_AUTOVSCROLL", 0x0040},
    {"ES_AUTOHSCROLL", 0x0080},
    {"ES_NOHIDESEL", 0x0100},
    // "BorShade" controls
    {"BSS_GROUP", 1},
    {"BSS_HDIP", 2},
    {"BSS_VDIP", 3},
    {"BSS_HBUMP", 4},
    {"BSS_VBUMP", 5},
};

} // namespace

// Searches the table from the top. The result must be told by the return value, because 0 is a
// valid style (WS_OVERLAPPED, SS_LEFT).
bool style_constant(const std::string& name, uint32_t& value) {
    for (const StyleName& s : styles) {
        // Compares the characters exactly, case included, unlike same_text: "ws_child" does not
        // match WS_CHILD.
        if (name == s.name) {
            value = s.value;
            return true;
        }
    }
    // An unknown name leaves the caller's value as it was.
    return false;
}

} // namespace rc
