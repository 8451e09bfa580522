// The small drawing pieces the controls are made of.
#include "user/controls.h"
#include "user/gdi_scope.h"

namespace user {

void fill_solid(HDC hdc, const RECT& rect, COLORREF color) {
    OwnedObject brush(CreateSolidBrush(color));
    FillRect(hdc, &rect, HBRUSH(brush.get()));
}

void frame_solid(HDC hdc, const RECT& rect, COLORREF color) {
    OwnedObject brush(CreateSolidBrush(color));
    FrameRect(hdc, &rect, HBRUSH(brush.get()));
}

// Draws `width` rings, each one pixel further in. The light edges stop a pixel short and the dark
// ones run full length, so the top right and bottom left corners are dark: in a 10 by 6 rectangle
// the light top covers x 0 to 8 and the dark right edge takes column 9.
void draw_bevel(HDC hdc, const RECT& r, COLORREF top_left, COLORREF bottom_right, int width) {
    OwnedObject light(CreateSolidBrush(top_left));
    OwnedObject dark(CreateSolidBrush(bottom_right));
    for (int i = 0; i < width; ++i) {
        int l = r.left + i, t = r.top + i, rr = r.right - i, b = r.bottom - i;
        // Stops when nothing is left inside: a 2 by 2 rectangle gets one ring, whatever the width.
        if (rr - l < 1 || b - t < 1) break;
        RECT top{int16_t(l), int16_t(t), int16_t(rr - 1), int16_t(t + 1)};
        RECT left{int16_t(l), int16_t(t), int16_t(l + 1), int16_t(b - 1)};
        RECT bottom{int16_t(l), int16_t(b - 1), int16_t(rr), int16_t(b)};
        RECT right{int16_t(rr - 1), int16_t(t), int16_t(rr), int16_t(b)};
        FillRect(hdc, &top, HBRUSH(light.get()));
        FillRect(hdc, &left, HBRUSH(light.get()));
        FillRect(hdc, &bottom, HBRUSH(dark.get()));
        FillRect(hdc, &right, HBRUSH(dark.get()));
    }
}

// Sets black pixels and does not invert, so a second call does not remove the dots; the control
// must be repainted.
void draw_focus_rect(HDC hdc, const RECT& r) {
    // An empty rectangle can come from clipping, when the text lies wholly outside.
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Every other pixel along the edge, counted round the rectangle.
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(hdc, x, r.top, color_black);
        SetPixel(hdc, x, r.bottom - 1, color_black);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(hdc, r.left, y, color_black);
        SetPixel(hdc, r.right - 1, y, color_black);
    }
}

} // namespace user
