// Frames, captions and menu lines by style, the system metrics that report
// them, AdjustWindowRect, and a window's place on the screen.
#include "user/metrics.h"

#include <algorithm>

#include "host/host.h"

namespace user {

// The first style that matches decides, and widths are not added up: a window with WS_THICKFRAME
// and WS_BORDER has a frame of 4, not 5.
int frame_width(DWORD style, DWORD ex_style, bool top_level) {
    if (style & WS_THICKFRAME) return thick_frame_width;
    // DS_MODALFRAME counts for top-level windows only, because controls use the low style bits for
    // themselves: in an edit control the same bit is ES_AUTOHSCROLL.
    if ((ex_style & WS_EX_DLGMODALFRAME) || (top_level && (style & DS_MODALFRAME)))
        return dialog_frame_width;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this matches WS_DLGFRAME alone; a plain
    // captioned window goes on to the next test and gets 1.
    if ((style & WS_CAPTION) == WS_DLGFRAME) return dialog_frame_width;
    if (style & WS_BORDER) return border_width;
    return 0;
}

int caption_space(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION ? caption_height : 0;
}

gdi::Box client_box_for(DWORD style, DWORD ex_style, bool top_level, int menu_height, int width,
                        int height) {
    int f = frame_width(style, ex_style, top_level);
    int top = f + caption_space(style) + (top_level ? menu_height : 0);
    gdi::Box b{f, top, width - f, height - f};
    // A window smaller than its frame and caption gets an empty client box, not one turned inside
    // out.
    b.right = std::max(b.right, b.left);
    b.bottom = std::max(b.bottom, b.top);
    return b;
}

RECT onto_screen(int x, int y, int width, int height) {
    host::Size screen = host::desktop_size();
    // The limit at 0 is applied last, so it wins when the window is wider than the screen. On a
    // screen 640 wide, a window of 200 asked for at 600 goes to 440.
    x = std::max(0, std::min(x, screen.width - width));
    y = std::max(0, std::min(y, screen.height - height));
    return RECT{int16_t(x), int16_t(y), int16_t(x + width), int16_t(y + height)};
}

} // namespace user

using namespace user;

int GetSystemMetrics(int index) {
    host::Size desk = host::desktop_size();
    switch (index) {
    case SM_CXSCREEN: return desk.width;
    case SM_CYSCREEN: return desk.height;
    case SM_CXFULLSCREEN: return desk.width;
    case SM_CYFULLSCREEN: return desk.height - caption_height;
    case SM_CYCAPTION: return caption_height;
    case SM_CXBORDER:
    case SM_CYBORDER: return border_width;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return dialog_frame_width;
    case SM_CXFRAME:
    case SM_CYFRAME: return thick_frame_width;
    case SM_CYMENU: return menu_line_height;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CXSIZE:
    case SM_CYSIZE: return caption_button_size;
    case SM_CXMIN: return 3 * caption_button_size + 2 * thick_frame_width;
    case SM_CYMIN: return caption_height + 2 * thick_frame_width;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return double_click_distance;
    case SM_MOUSEPRESENT: return 1;
    default: return 0;
    }
}

void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return;
    bool top_level = !(style & WS_CHILD);
    int f = frame_width(style, exStyle, top_level);
    // The inverse of client_box_for for a menu bar of one line, which takes 1 pixel more than its
    // text line. With WS_CAPTION and a menu, a client area of 100 x 50 at 0, 0 becomes -1, -40,
    // 101, 51.
    int top = f + caption_space(style) + (menu && top_level ? menu_line_height + 1 : 0);
    rect->left = int16_t(rect->left - f);
    rect->right = int16_t(rect->right + f);
    rect->top = int16_t(rect->top - top);
    rect->bottom = int16_t(rect->bottom + f);
}

void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    AdjustWindowRectEx(rect, style, menu, 0);
}
