// The Windows 3.x API as the program sees it: types, constants, messages and
// functions, declared here from what the program and its dialogs need.
//
// Integer widths are those of the 16-bit system: int-sized values that travel
// in messages and structures (UINT, WPARAM, RECT fields, BOOL) are 16 bits,
// LONG is 32. Handles are 16-bit values, so a window handle fits in the low
// word of an LPARAM as the system packs it. LPARAM alone is as wide as a
// pointer, because messages such as WM_CREATE and WM_GETTEXT carry one in it;
// values packed with MAKELONG keep their 32-bit meaning in its low half.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
// Sixteen bits wide, so a flag test must be compared with 0 before it is stored here: `style &
// WS_VISIBLE` is 0x10000000, whose low 16 bits are 0, and would be kept as FALSE.
typedef int16_t BOOL;
typedef uint16_t UINT;
typedef int32_t LONG;
typedef UINT WPARAM;
// A LONG from MAKELONG is sign-extended when it lands here. LOWORD and HIWORD cast to DWORD first,
// so the extra upper bits never reach their results.
typedef intptr_t LPARAM;
// Only 32 bits, so a window procedure cannot answer with a pointer where pointers are 64 bits
// wide; such data travels through a buffer named by lParam instead.
typedef LONG LRESULT;
typedef DWORD COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

#define TRUE 1
#define FALSE 0

// A handle: a 16-bit value, 0 for none, of one kind that does not mix with
// others. GDI handles convert to the generic HGDIOBJ, and back by a cast.
template <class Kind> struct Handle16 {
    uint16_t value = 0;
    constexpr Handle16() = default;
    // Implicit, so nullptr can be passed or returned wherever a handle is wanted.
    constexpr Handle16(std::nullptr_t) {}
    // Explicit, so a plain number never becomes a handle unnoticed; code that unpacks one from a
    // message writes HWND(LOWORD(lParam)).
    constexpr explicit Handle16(uint16_t v) : value(v) {}
    // Explicit, so `if (h)` works but a handle does not slip into integer arithmetic or into a
    // comparison with a handle of another kind.
    constexpr explicit operator bool() const { return value != 0; }
    // Both operands must be of one kind: comparing an HWND with an HMENU does not compile. C++20
    // derives != from this operator.
    friend constexpr bool operator==(Handle16, Handle16) = default;
    friend constexpr bool operator==(Handle16 h, std::nullptr_t) { return h.value == 0; }
};

// The kind types are tags and are only declared: Handle16 stores a number and never an object of
// its Kind, so no definition is needed.
struct HWND_kind;
struct HMENU_kind;
struct HINSTANCE_kind;
struct HICON_kind;
struct HCURSOR_kind;
struct HDC_kind;
struct HGDIOBJ_kind;
typedef Handle16<HWND_kind> HWND;
typedef Handle16<HMENU_kind> HMENU;
typedef Handle16<HINSTANCE_kind> HINSTANCE;
typedef Handle16<HICON_kind> HICON;
typedef Handle16<HCURSOR_kind> HCURSOR;
typedef Handle16<HDC_kind> HDC;
typedef Handle16<HGDIOBJ_kind> HGDIOBJ;

// The GDI object kinds share one value space with HGDIOBJ.
template <class Kind> struct GdiHandle : Handle16<Kind> {
    using Handle16<Kind>::Handle16;
    // Copies the number without checking what it names. The caller must know the kind, as when it
    // puts back the pen that SelectObject returned as an HGDIOBJ.
    constexpr explicit GdiHandle(HGDIOBJ h) : Handle16<Kind>(h.value) {}
    // Implicit, so a pen, brush, font, bitmap or region goes to SelectObject, DeleteObject and
    // GetObject without a cast.
    constexpr operator HGDIOBJ() const { return HGDIOBJ(this->value); }
};
struct HPEN_kind;
struct HBRUSH_kind;
struct HFONT_kind;
struct HBITMAP_kind;
struct HRGN_kind;
typedef GdiHandle<HPEN_kind> HPEN;
typedef GdiHandle<HBRUSH_kind> HBRUSH;
typedef GdiHandle<HFONT_kind> HFONT;
typedef GdiHandle<HBITMAP_kind> HBITMAP;
typedef GdiHandle<HRGN_kind> HRGN;

// Gives an unsigned value: a coordinate of -1 comes out as 65535, so signed coordinates must be
// cast to int16_t after unpacking.
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
// The cast to DWORD makes the shift unsigned, so a negative LONG brings no copies of its sign bit
// down.
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((UINT)(w) >> 8) & 0xFF))
// Each half is cut to 16 bits before joining, so a negative low half cannot spill into the high
// one: MAKELONG(-1, 2) is 0x0002FFFF. A high half of 0x8000 or more makes the result negative.
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) MAKELONG(lo, hi)
// Red is in the lowest byte: RGB(1, 2, 3) is 0x030201. Components are cut to a byte, so 256
// becomes 0, and the top byte of the result is 0.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// Resource names: a text, or a number carried in the pointer's low word.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
// A null pointer passes this test too, so code that treats "no name" apart must check for null
// first. A pointer that passes must not be read as text.
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

#pragma pack(push, 2)

typedef struct tagPOINT {
    int16_t x;
    int16_t y;
} POINT, *LPPOINT;

// By the Windows convention right and bottom lie just outside the rectangle, so the width is right
// - left. The subtraction is done in int and cannot overflow 16 bits.
typedef struct tagRECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

// The packing in force here aligns fields to 2 bytes at most, so lParam sits at offset 6 and may
// be misaligned for its type; copy it out by value rather than pointing an LPARAM* at it. The
// struct's size varies with the pointer width: 18 bytes with 4-byte pointers, 22 with 8-byte ones.
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

// BeginPaint fills this and EndPaint takes the same one back, so it must live unchanged between
// the two calls. A nonzero fErase means the background is still for the program to draw.
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, *LPPAINTSTRUCT;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// The answer is a signed 16-bit value. A brush handle returned for WM_CTLCOLOR may come out
// negative, and a cast to uint16_t gives the handle's value back.
typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT, DWORD);

typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    // May be a number made by MAKEINTRESOURCE, so it has to be tested with IS_INTRESOURCE before
    // it is read as text.
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

// The fields run in the reverse order of CreateWindowEx's parameters, so cy comes before cx and y
// before x; a positional initializer must follow that order.
typedef struct tagCREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    // For a child window this holds the control's id, not a menu, as CreateWindow's parameter
    // menuOrId does.
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    // Signed, unlike CreateWindow's DWORD style: a WS_POPUP window has a negative value here, so
    // test bits with & and do not compare magnitudes.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

typedef struct tagTEXTMETRIC {
    // The height is tmAscent + tmDescent and already includes tmInternalLeading. Lines of text are
    // spaced by tmHeight + tmExternalLeading.
    int16_t tmHeight;
    int16_t tmAscent;
    int16_t tmDescent;
    int16_t tmInternalLeading;
    int16_t tmExternalLeading;
    int16_t tmAveCharWidth;
    int16_t tmMaxCharWidth;
    int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int16_t tmOverhang;
    int16_t tmDigitizedAspectX;
    int16_t tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

// The 14-byte bitmap description of the 16-bit system. bmBits is the far
// address of the bits, 0 for the device bitmaps this system makes.
typedef struct tagBITMAP {
    int16_t bmType;
    int16_t bmWidth;
    int16_t bmHeight;
    // Rows of a 16-bit device bitmap are padded to whole words: 17 pixels at 1 bit each need 3
    // bytes and take 4.
    int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    DWORD bmBits;
} BITMAP, *LPBITMAP;

// What GetObject tells of a pen, a brush and a font.
typedef struct tagLOGPEN {
    UINT lopnStyle;
    POINT lopnWidth; // the width in x; y is unused
    COLORREF lopnColor;
} LOGPEN, *LPLOGPEN;

typedef struct tagLOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    int16_t lbHatch;
} LOGBRUSH, *LPLOGBRUSH;

#define LF_FACESIZE 32
typedef struct tagLOGFONT {
    // In Windows a positive height asks for the whole character cell, and a negative one for the
    // character height without internal leading.
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Includes the terminating zero, so a face name has at most 31 characters.
    char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

#pragma pack(pop)

static_assert(sizeof(RECT) == 8);
static_assert(sizeof(BITMAP) == 14);
static_assert(sizeof(LOGPEN) == 10);
static_assert(sizeof(LOGBRUSH) == 8);
static_assert(sizeof(LOGFONT) == 50);

// ---- Window messages ---------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
#define WM_CTLCOLOR 0x0019

// WM_CTLCOLOR kinds, in the high word of lParam
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_USER 0x0400

// WM_SIZE kinds
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4

// WM_SYSCOMMAND commands
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#define SC_MOUSEMENU 0xF090 // a press on the menu bar or the control box; hit code in the low bits
#define SC_KEYMENU 0xF100   // the menu from the keyboard; lParam the mnemonic, 0 for F10 or Alt

// WM_ACTIVATE states
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_GETDLGCODE answers
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Mouse key state in wParam
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// ---- Window styles -----------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW                                                                        \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define CW_USEDEFAULT ((int16_t)0x8000)

// Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

// Dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// Button styles, messages and notifications
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_USERBUTTON 0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BN_CLICKED 0
#define BST_UNCHECKED 0
#define BST_CHECKED 1

// Edit styles and messages
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_LIMITTEXT (WM_USER + 21)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501

// Static styles
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_NOPREFIX 0x80L
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

// Dialog manager
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// Message boxes
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// ShowWindow
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// GetWindow
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// Menus
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HILITE 0x0080
#define MF_END 0x0080
#define MF_HELP 0x4000
#define MF_UNHILITE 0x0000
#define MF_SYSMENU 0x2000     // WM_MENUSELECT: the item is in the system menu
#define MF_MOUSESELECT 0x8000 // WM_MENUSELECT: the item was selected with the mouse

// Virtual keys
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F10 0x79

// Stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

// Pens, brushes, background modes, mapping modes, raster operations
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define TRANSPARENT 1
#define OPAQUE 2
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L
#define R2_COPYPEN 13
#define CLR_INVALID 0xFFFFFFFFL

// DrawText
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

// GetObject kinds
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_FONT 6
#define OBJ_BITMAP 7

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CYMENU 15
#define SM_CXFRAME 32
#define SM_CYFRAME 33

// Standard cursors and icons
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// WinHelp commands
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_HELPONHELP 0x0004

// ---- KERNEL ------------------------------------------------------------------
// Procedure instances bind a dialog procedure to the instance's data. In this
// system there is one flat data space, so an instance is the procedure itself;
// the calls are kept so the program reads as written.
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE hInstance);
void FreeProcInstance(DLGPROC proc);
int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
// Takes no buffer size, so the buffer must have room for the longest possible result and its
// terminating zero. Sixteen-bit arguments arrive widened to int.
int wsprintf(LPSTR buffer, LPCSTR format, ...);

// ---- USER: classes and windows -------------------------------------------------
BOOL RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR className, WNDCLASS* wc);
int GetClassName(HWND hwnd, LPSTR buffer, int max);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE hInstance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// The answer tells whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
// Sends WM_PAINT straight to the window procedure when something needs painting, so the procedure
// runs before this returns.
void UpdateWindow(HWND hwnd);
void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Gives screen coordinates, while GetClientRect gives client ones, with left and top 0.
// ClientToScreen and ScreenToClient convert points between the two.
void GetWindowRect(HWND hwnd, LPRECT rect);
void GetClientRect(HWND hwnd, LPRECT rect);
void ClientToScreen(HWND hwnd, LPPOINT point);
void ScreenToClient(HWND hwnd, LPPOINT point);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDesktopWindow();
HWND WindowFromPoint(POINT point);
LONG GetWindowLong(HWND hwnd, int index);
// Negative indexes name the window's own fields; indexes from 0 up are byte offsets into the
// cbWndExtra bytes its class asked for.
#define GWL_STYLE (-16)
#define GWW_ID (-12)
void SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int max);
int GetWindowTextLength(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
int GetSystemMetrics(int index);
void MessageBeep(UINT type);

// Window placement, z-order and the parts of a window.
#define GWL_EXSTYLE (-20)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetTopWindow(HWND hwnd);
HWND ChildWindowFromPoint(HWND parent, POINT point);
void BringWindowToTop(HWND hwnd);
// This is the null handle, so passing nullptr as insertAfter also means the top.
#define HWND_TOP HWND()
#define HWND_BOTTOM HWND(1)
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
// The SWP_NO flags say which arguments to ignore: with SWP_NOMOVE | SWP_NOSIZE only the z-order
// changes, and x, y, width and height may be 0.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// The whole window rectangle that gives a client area of `rect` for `style`,
// with one line of menu bar when `menu` is set.
void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
#define WS_EX_DLGMODALFRAME 0x00000001L
void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE hInstance,
                    LPVOID param);

// Hit-test codes (WM_NCHITTEST) and WM_MOUSEACTIVATE answers.
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMENU 5
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
// The sizing borders and corners are consecutive, from 10 to HTBOTTOMRIGHT at 17, so one range
// test covers them.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define WM_CANCELMODE 0x001F
#define WM_CHILDACTIVATE 0x0022
// The non-client mouse messages carry the hit code in wParam and screen coordinates in lParam,
// unlike the client ones.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_RBUTTONDBLCLK 0x0206

// More system metrics.
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37

// The colours of the system's default scheme.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
COLORREF GetSysColor(int index);

// The keyboard as the messages so far have left it: the high bit (0x8000)
// when the key is down, the low bit toggled by each press.
int16_t GetKeyState(int virtKey);
// GetKeyState returns a signed 16-bit value, so a key that is down gives a negative one: test `<
// 0` or `& 0x8000`. Comparing with 0x8000 for equality never succeeds.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_F4 0x73
// Milliseconds since the system started.
DWORD GetTickCount();
DWORD GetCurrentTime();
// A 32-bit count of milliseconds wraps after about 49.7 days. Subtracting two times as DWORD stays
// right across the wrap: 5 - 0xFFFFFFFB is 10.
DWORD GetMessageTime();

// ---- USER: messages ----------------------------------------------------------
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
// Returns at once, with zero when no message matches, where GetMessage waits.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Posts the WM_CHAR for a key press, so it belongs before DispatchMessage in the loop; without it,
// edit fields get keys but no characters.
BOOL TranslateMessage(const MSG* msg);
LONG DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so lParam must not point to the caller's local data.
// SendMessage waits for the answer and may carry such a pointer.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The code travels in WM_QUIT's wParam and so keeps 16 bits. The caller runs on; the loop ends
// once GetMessage takes WM_QUIT and returns zero.
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- USER: timers ------------------------------------------------------------
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
// SetTimer's interval is a UINT, at most 65535 ms: 70000 would arrive as 4464.
BOOL KillTimer(HWND hwnd, UINT id);

// ---- USER: painting ----------------------------------------------------------
void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
void ValidateRect(HWND hwnd, LPCRECT rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush);
int FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush);
// The dotted frame of the keyboard focus, drawn by inverting; drawn twice, it is gone.
void DrawFocusRect(HDC hdc, LPCRECT rect);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);

// ---- USER: rectangles --------------------------------------------------------
void SetRect(LPRECT rect, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT rect);
void CopyRect(LPRECT dst, LPCRECT src);
BOOL IsRectEmpty(LPCRECT rect);
// Left and top count as inside, right and bottom do not: in a rectangle from 0 to 10, 9 is in and
// 10 is out.
BOOL PtInRect(LPCRECT rect, POINT point);
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
void OffsetRect(LPRECT rect, int dx, int dy);
// Moves every side, so the width grows by twice dx: 10 wide with dx = 2 becomes 14. Negative
// values shrink the rectangle.
void InflateRect(LPRECT rect, int dx, int dy);
BOOL EqualRect(LPCRECT a, LPCRECT b);

// ---- USER: menus -------------------------------------------------------------
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR name);
HMENU GetMenu(HWND hwnd);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
// A popup has no id and gives -1, which in a 16-bit UINT is 65535. Compare with UINT(-1), because
// a plain -1 never equals it after promotion to int.
UINT GetMenuItemID(HMENU menu, int position);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags);
BOOL CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
void DrawMenuBar(HWND hwnd);
BOOL DestroyMenu(HMENU menu);
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Appends an item: `idOrPopup` is the command id, or the popup's HMENU value with MF_POPUP.
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text);
// The window's earlier menu is not destroyed; whoever replaces it must call DestroyMenu, since
// only the attached menu goes with the window.
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL IsMenu(HMENU menu);
// Shows an item of a window's menu bar highlighted (MF_HILITE) or not (MF_UNHILITE).
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags);
// The window's own copy of the system menu; with `revert`, the copy goes and
// the standard menu comes back (the answer is then NULL).
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// Shows a popup menu at (x, y) of the screen and runs the menu loop for it;
// the chosen command is posted to `hwnd` as WM_COMMAND.
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND hwnd, LPCRECT rect);

// ---- USER: resources ---------------------------------------------------------
HICON LoadIcon(HINSTANCE hInstance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR name);
BOOL DestroyIcon(HICON icon);

// ---- USER: dialogs -----------------------------------------------------------
int DialogBox(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc);
// Marks the dialog as finished, and it closes after its procedure returns. `result` becomes
// DialogBox's answer.
void EndDialog(HWND hDlg, int result);
HWND GetDlgItem(HWND hDlg, int id);
int GetDlgCtrlID(HWND hwnd);
void SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned);
// Zero may be the number or a failure; `translated` tells which. It points to a 16-bit BOOL, so an
// int variable will not do.
UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned);
void SetDlgItemText(HWND hDlg, int id, LPCSTR text);
int GetDlgItemText(HWND hDlg, int id, LPSTR buffer, int max);
void CheckDlgButton(HWND hDlg, int id, UINT check);
UINT IsDlgButtonChecked(HWND hDlg, int id);
LONG SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
// When it answers nonzero the message has been dealt with and must not go to TranslateMessage or
// DispatchMessage as well.
BOOL IsDialogMessage(HWND hDlg, LPMSG msg);
LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND hDlg, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND hDlg, HWND control, BOOL previous);
void MapDialogRect(HWND hDlg, LPRECT rect);
int MessageBox(HWND parent, LPCSTR text, LPCSTR caption, UINT style);

// ---- USER: help --------------------------------------------------------------
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD data);

// ---- GDI ---------------------------------------------------------------------
HGDIOBJ GetStockObject(int index);
// Returns the object it replaces, which the caller keeps and selects back before deleting its own:
// an object must not be deleted while selected into a context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int count, LPVOID buffer);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// A new memory context holds a monochrome bitmap, so a bitmap made from one is monochrome too;
// pass the window's context to get colour.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
DWORD MoveTo(HDC hdc, int x, int y);
// Draws up to the end point but not the point itself, and makes it the current position for the
// next call.
BOOL LineTo(HDC hdc, int x, int y);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
int GetMapMode(HDC hdc);
int SetMapMode(HDC hdc, int mode);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm);
// Packs the width in the low word and the height in the high word, to be taken apart with LOWORD
// and HIWORD.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL RectVisible(HDC hdc, LPCRECT rect);
BOOL PtVisible(HDC hdc, int x, int y);
int SaveDC(HDC hdc);
// `saved` is SaveDC's answer, or -1 for the latest state. Restoring an earlier state drops those
// saved after it.
BOOL RestoreDC(HDC hdc, int saved);
