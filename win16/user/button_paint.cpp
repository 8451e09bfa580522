// The look of the standard "button" class: a raised grey push button with a
// black frame (two pixels for the default button), sunk while pressed; a
// check box with its square and cross at the left and its text beside it;
// a group box's frame with its text in the top edge.
#include "user/controls.h"
#include "user/gdi_scope.h"

namespace user {

namespace {

// An odd size gives the box a middle pixel, where the two strokes of the cross meet.
constexpr int check_box_size = 13;
constexpr int check_text_gap = 5;

RECT inset(RECT r, int by) {
    InflateRect(&r, -by, -by);
    return r;
}

int text_width(HDC hdc, const std::string& shown) {
    // GetTextExtent packs the width in the low word and the height in the high word.
    return LOWORD(GetTextExtent(hdc, shown.c_str(), int(shown.size())));
}

int text_height(HDC hdc) {
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    return tm.tmHeight;
}

// Transparent mode keeps the letters from painting a background block over the face already drawn.
void prepare_text(HDC hdc, const ButtonView& view) {
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, view.enabled ? color_black : color_gray_text);
}

// The rounded black outline of a push button: a frame without its corner pixels.
void push_outline(HDC hdc, const RECT& r) {
    int h = r.bottom - r.top;
    // For a button 80 pixels wide the top row covers x 1 to 78, which leaves the corners at 0 and
    // 79 in the colour beneath.
    fill_solid(hdc, RECT{int16_t(r.left + 1), r.top, int16_t(r.right - 1), int16_t(r.top + 1)},
               color_black);
    fill_solid(hdc,
               RECT{int16_t(r.left + 1), int16_t(r.bottom - 1), int16_t(r.right - 1), r.bottom},
               color_black);
    // At a height of 2 or less the top and bottom rows fill everything and the side strips would
    // be empty or reversed.
    if (h > 2) {
        fill_solid(hdc,
                   RECT{r.left, int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom - 1)},
                   color_black);
        fill_solid(hdc,
                   RECT{int16_t(r.right - 1), int16_t(r.top + 1), r.right, int16_t(r.bottom - 1)},
                   color_black);
    }
}

// Paints from the outside in. The parent's brush goes first over the whole area, because the
// outline leaves the corner pixels uncovered.
void paint_push(HDC hdc, const ButtonView& view) {
    RECT r = view.client;
    FillRect(hdc, &r, control_colors(view.hwnd, hdc, CTLCOLOR_BTN));
    push_outline(hdc, r);
    RECT face = inset(r, 1);
    // The second black frame takes one pixel on each side, so a face 78 pixels wide shrinks to 76.
    if (view.is_default) {
        frame_solid(hdc, face, color_black);
        face = inset(face, 1);
    }
    fill_solid(hdc, face, color_face);
    int shift = 0;
    // Pressed, the shadow moves to the top and left edges and the text goes one pixel right and
    // down.
    if (view.pushed) {
        draw_bevel(hdc, face, color_shadow, color_face, 1);
        shift = 1;
    } else {
        draw_bevel(hdc, face, color_white, color_shadow, 1);
        draw_bevel(hdc, inset(face, 1), color_face, color_shadow, 1);
    }
    prepare_text(hdc, view);
    RECT text_rect = face;
    OffsetRect(&text_rect, shift, shift);
    DrawText(hdc, view.text.c_str(), int(view.text.size()), &text_rect,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (view.focus) {
        // Measured without the "&" marks, since DrawText does not show them.
        int w = text_width(hdc, without_prefix(view.text)), h = text_height(hdc);
        int cx = (text_rect.left + text_rect.right) / 2,
            cy = (text_rect.top + text_rect.bottom) / 2;
        // Two pixels wider than the text on each side. With cx 50 and w 21 it runs from 38 to 63;
        // adding the whole w after taking off w / 2 keeps an odd width exact.
        RECT focus{int16_t(cx - w / 2 - 2), int16_t(cy - h / 2), int16_t(cx - w / 2 + w + 2),
                   int16_t(cy - h / 2 + h)};
        // Clipped to the face, so that a long text does not carry the dots over the frame.
        IntersectRect(&focus, &focus, &face);
        draw_focus_rect(hdc, focus);
    }
}

void paint_check(HDC hdc, const ButtonView& view) {
    RECT r = view.client;
    FillRect(hdc, &r, control_colors(view.hwnd, hdc, CTLCOLOR_BTN));
    // Centres the box: in a client area 21 pixels high it starts at row 4 and ends at row 16.
    int top = r.top + (r.bottom - r.top - check_box_size) / 2;
    RECT box{r.left, int16_t(top), int16_t(r.left + check_box_size), int16_t(top + check_box_size)};
    fill_solid(hdc, box, view.pushed ? color_face : color_white);
    frame_solid(hdc, box, color_black);
    // The strokes run over i = 2 to 10, inside the frame, and both hit the middle pixel at i = 6.
    if (view.check == 1) {
        // The cross of the 16-bit system's check box, corner to corner.
        for (int i = 2; i < check_box_size - 2; ++i) {
            SetPixel(hdc, box.left + i, box.top + i, color_black);
            SetPixel(hdc, box.right - 1 - i, box.top + i, color_black);
        }
    } else if (view.check == 2) {
        // The third state is a grey block of 9 by 9 pixels, the box less 2 on each side.
        fill_solid(hdc, inset(box, 2), color_shadow);
    }
    prepare_text(hdc, view);
    // The text starts 18 pixels from the left edge: 13 for the box and 5 for the gap.
    RECT text_rect{int16_t(box.right + check_text_gap), r.top, r.right, r.bottom};
    DrawText(hdc, view.text.c_str(), int(view.text.size()), &text_rect,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (view.focus) {
        int w = text_width(hdc, without_prefix(view.text)), h = text_height(hdc);
        int y = (r.top + r.bottom - h) / 2;
        RECT focus{int16_t(text_rect.left - 1), int16_t(y), int16_t(text_rect.left + w + 1),
                   int16_t(y + h)};
        IntersectRect(&focus, &focus, &r);
        draw_focus_rect(hdc, focus);
    }
}

// Draws only the frame and the text and does not fill the inside.
void paint_group(HDC hdc, const ButtonView& view) {
    RECT r = view.client;
    int h = text_height(hdc);
    // Called for the colours it leaves in the device context; the brush it returns is not needed.
    control_colors(view.hwnd, hdc, CTLCOLOR_BTN);
    // The top edge runs through the middle of the text line: at a text height of 16 it is at row
    // 8.
    RECT frame{r.left, int16_t(r.top + h / 2), r.right, r.bottom};
    frame_solid(hdc, frame, color_black);
    if (view.text.empty()) return;
    // The opaque background behind the letters is what interrupts the frame line, so the frame has
    // to be drawn first.
    SetBkMode(hdc, OPAQUE);
    SetTextColor(hdc, view.enabled ? color_black : color_gray_text);
    RECT text_rect{int16_t(r.left + 8), r.top, int16_t(r.right - 8), int16_t(r.top + h)};
    DrawText(hdc, view.text.c_str(), int(view.text.size()), &text_rect, DT_LEFT | DT_SINGLELINE);
}

} // namespace

void paint_standard_button(HDC hdc, const ButtonView& view) {
    switch (view.kind) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return paint_push(hdc, view);
    case BS_GROUPBOX: return paint_group(hdc, view);
    // Radio buttons come here too and get the square box.
    default: return paint_check(hdc, view);
    }
}

} // namespace user
