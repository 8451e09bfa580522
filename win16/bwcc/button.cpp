// The look of "BorBtn" and "BorCheck". They behave as the standard buttons
// do (user/button.cpp); BWCC draws them its own way: a BorBtn with one of
// the standard answer ids shows that answer's face, a glyph and a label,
// whatever its window text says.
#include "bwcc/bwcc.h"

namespace bwcc {

namespace {

using user::color_black;
using user::color_face;
using user::color_gray_text;
using user::color_shadow;
using user::color_white;

constexpr COLORREF glyph_green = RGB(0, 128, 0);
constexpr COLORREF glyph_red = RGB(192, 0, 0);
constexpr int glyph_size = 11;
constexpr int check_box_size = 12;
constexpr int check_text_gap = 5;

RECT inset(RECT r, int by) {
    InflateRect(&r, -by, -by);
    return r;
}

int text_height(HDC hdc) {
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    return tm.tmHeight;
}

int text_width(HDC hdc, const std::string& text) {
    // GetTextExtent packs the width in the low word and the height in the high word.
    return LOWORD(GetTextExtent(hdc, text.c_str(), int(text.size())));
}

// A check mark in a square of glyph_size pixels at (x, y), two pixels thick.
void draw_check_mark(HDC hdc, int x, int y, COLORREF color) {
    // The short stroke runs down from (1, 5) to (4, 8), and the long one below climbs from (5, 7)
    // to (10, 2). `t` repeats each pixel one row lower for the thickness.
    for (int i = 0; i < 4; ++i)
        for (int t = 0; t < 2; ++t)
            SetPixel(hdc, x + 1 + i, y + 5 + i + t, color);
    for (int i = 0; i < 6; ++i)
        for (int t = 0; t < 2; ++t)
            SetPixel(hdc, x + 5 + i, y + 8 - i + t - 1, color);
}

// A cross in a square of glyph_size pixels at (x, y), two pixels thick.
void draw_cross(HDC hdc, int x, int y, COLORREF color) {
    // Here the thickness goes sideways: row 1 covers columns 0-1 and 9-10, row 9 covers columns
    // 8-9 and 1-2. Rows 0 and 10 stay empty.
    for (int i = 1; i < glyph_size - 1; ++i)
        for (int t = 0; t < 2; ++t) {
            SetPixel(hdc, x + i + t - 1, y + i, color);
            SetPixel(hdc, x + glyph_size - 1 - i - t + 1, y + i, color);
        }
}

void draw_glyph(HDC hdc, Glyph glyph, int x, int y, bool enabled) {
    if (glyph == Glyph::Check) draw_check_mark(hdc, x, y, enabled ? glyph_green : color_gray_text);
    if (glyph == Glyph::Cross) draw_cross(hdc, x, y, enabled ? glyph_red : color_gray_text);
}

} // namespace

// A null label tells paint_button to fall back on the window text. Retry and Ignore have a label
// but no glyph, so the two must be tested separately.
Face standard_face(int id) {
    switch (id) {
    case IDOK: return {"OK", Glyph::Check};
    case IDCANCEL: return {"Cancel", Glyph::Cross};
    case IDABORT: return {"Abort", Glyph::Cross};
    case IDRETRY: return {"Retry", Glyph::None};
    case IDIGNORE: return {"Ignore", Glyph::None};
    case IDYES: return {"Yes", Glyph::Check};
    case IDNO: return {"No", Glyph::Cross};
    default: return {};
    }
}

// Paints from the outside in, each layer covering part of the one before: background, black frame,
// a second frame for the default button, face, bevel, then glyph and label centred in what is left
// of the face.
void paint_button(HDC hdc, const user::ButtonView& view) {
    RECT r = view.client;
    FillRect(hdc, &r, user::control_colors(view.hwnd, hdc, CTLCOLOR_BTN));
    user::frame_solid(hdc, r, color_black);
    RECT face = inset(r, 1);
    if (view.is_default) {
        user::frame_solid(hdc, face, color_black);
        face = inset(face, 1);
    }
    user::fill_solid(hdc, face, color_face);
    if (view.pushed)
        user::draw_bevel(hdc, face, color_shadow, color_white, 2);
    else
        user::draw_bevel(hdc, face, color_white, color_shadow, 2);
    // Pushing swaps the bevel colours above and moves the glyph and label one pixel right and
    // down.
    int shift = view.pushed ? 1 : 0;

    Face standard = standard_face(view.id);
    // TextOut would draw the '&' of a mnemonic as a character, so the prefix is taken out of the
    // window text first.
    std::string label = standard.label ? standard.label : user::without_prefix(view.text);
    bool glyph = standard.glyph != Glyph::None;
    int label_w = text_width(hdc, label), h = text_height(hdc);
    int face_w = face.right - face.left, face_h = face.bottom - face.top;
    // The glyph goes left of the label where both fit across, else above it.
    bool beside = !glyph || glyph_size + 4 + label_w <= face_w - 4;
    // On a face 62 wide the limit is 58: a label of 40 needs 11 + 4 + 40 = 55 and sits beside the
    // glyph, while one of 44 needs 59 and goes below it. Stacked, only the label's width counts.
    int content_w = beside ? (glyph ? glyph_size + 4 : 0) + label_w : label_w;
    int content_h = beside ? h : glyph_size + 2 + h;
    int x = face.left + (face_w - content_w) / 2 + shift;
    int y = face.top + (face_h - content_h) / 2 + shift;
    int label_x = x, label_y = y;
    if (glyph && beside) {
        // Centres the glyph on the text line: with h = 16 it starts (16 - 11) / 2 = 2 pixels down.
        draw_glyph(hdc, standard.glyph, x, y + (h - glyph_size) / 2, view.enabled);
        label_x += glyph_size + 4;
    } else if (glyph) {
        // The glyph is centred on the face by itself, because `x` was worked out for the label's
        // width.
        draw_glyph(hdc, standard.glyph, face.left + (face_w - glyph_size) / 2 + shift, y,
                   view.enabled);
        label_y += glyph_size + 2;
    }
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, view.enabled ? color_black : color_gray_text);
    TextOut(hdc, label_x, label_y, label.c_str(), int(label.size()));
    if (view.focus) {
        RECT focus{int16_t(label_x - 2), int16_t(label_y), int16_t(label_x + label_w + 2),
                   int16_t(label_y + h)};
        // A label wider than the face would otherwise put the focus rectangle over the frame.
        IntersectRect(&focus, &focus, &face);
        user::draw_focus_rect(hdc, focus);
    }
}

// The box sits at the left edge, centred in height, and the text takes the rest of the width. A
// `check` of 2 fills a small square in place of the mark.
void paint_check(HDC hdc, const user::ButtonView& view) {
    RECT r = view.client;
    FillRect(hdc, &r, user::control_colors(view.hwnd, hdc, CTLCOLOR_BTN));
    int top = r.top + (r.bottom - r.top - check_box_size) / 2;
    RECT box{r.left, int16_t(top), int16_t(r.left + check_box_size), int16_t(top + check_box_size)};
    // A sunken square, white inside, with a check mark when checked.
    user::fill_solid(hdc, box, view.pushed ? color_face : color_white);
    user::draw_bevel(hdc, box, color_shadow, color_white, 1);
    // The two one-pixel rings leave 8 x 8 pixels inside the 12-pixel box. The square for state 2
    // is inset by 3, so it is 6 x 6 and keeps a one-pixel margin.
    user::draw_bevel(hdc, inset(box, 1), color_black, color_face, 1);
    if (view.check == 1)
        draw_check_mark(hdc, box.left + 1, box.top, view.enabled ? color_black : color_gray_text);
    else if (view.check == 2)
        user::fill_solid(hdc, inset(box, 3), color_shadow);

    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, view.enabled ? color_black : color_gray_text);
    RECT text_rect{int16_t(box.right + check_text_gap), r.top, r.right, r.bottom};
    // DrawText handles the '&' prefix itself, so it gets the raw text. The focus width below is
    // measured without the prefix, to match what is drawn.
    DrawText(hdc, view.text.c_str(), int(view.text.size()), &text_rect,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (view.focus) {
        int w = text_width(hdc, user::without_prefix(view.text)), h = text_height(hdc);
        int y = (r.top + r.bottom - h) / 2;
        RECT focus{int16_t(text_rect.left - 1), int16_t(y), int16_t(text_rect.left + w + 1),
                   int16_t(y + h)};
        IntersectRect(&focus, &focus, &r);
        user::draw_focus_rect(hdc, focus);
    }
}

} // namespace bwcc
