// "BorShade": BWCC's panels and lines. A group panel is a sunken frame
// around a group of controls; the other styles are lines, dipped or raised,
// across the middle of the control. It draws only its lines, so that the
// dialog's grey and the controls it frames show through, and takes no input.
#include <bwcc.h>

#include "bwcc/bwcc.h"
#include "user/gdi_scope.h"

namespace bwcc {

namespace {

using user::color_shadow;
using user::color_white;

void horizontal(HDC hdc, const RECT& r, COLORREF upper, COLORREF lower) {
    int y = (r.top + r.bottom) / 2 - 1;
    user::fill_solid(hdc, RECT{r.left, int16_t(y), r.right, int16_t(y + 1)}, upper);
    user::fill_solid(hdc, RECT{r.left, int16_t(y + 1), r.right, int16_t(y + 2)}, lower);
}

void vertical(HDC hdc, const RECT& r, COLORREF left, COLORREF right) {
    int x = (r.left + r.right) / 2 - 1;
    user::fill_solid(hdc, RECT{int16_t(x), r.top, int16_t(x + 1), r.bottom}, left);
    user::fill_solid(hdc, RECT{int16_t(x + 1), r.top, int16_t(x + 2), r.bottom}, right);
}

void paint(HWND hwnd) {
    user::Painting painting(hwnd);
    HDC hdc = painting.dc();
    RECT r;
    GetClientRect(hwnd, &r);
    switch (GetWindowLong(hwnd, GWL_STYLE) & 0x0F) {
    case BSS_GROUP: user::draw_bevel(hdc, r, color_shadow, color_white, 1); break;
    case BSS_HDIP: horizontal(hdc, r, color_shadow, color_white); break;
    case BSS_VDIP: vertical(hdc, r, color_shadow, color_white); break;
    case BSS_HBUMP: horizontal(hdc, r, color_white, color_shadow); break;
    case BSS_VBUMP: vertical(hdc, r, color_white, color_shadow); break;
    default: break;
    }
}

} // namespace

LRESULT CALLBACK shade_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace bwcc
