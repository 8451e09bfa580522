// Drawing the help window: the button bar, the topic's text with its links
// (green and underlined; the link selected from the keyboard drawn selected,
// light on dark), the bullets of its lists, and the scroll bar.
#include <windows.h>

#include "help/viewer_state.h"
#include "user/controls.h"

namespace help {

namespace {

// Redraws the whole client area from the layout and scroll offset, without changing the viewer.
// paint fills each background before what lies on it, and draws the scroll bar last, over any run
// that reaches past the text area. Layout positions are relative to the topic's top, so each is
// shifted by the area's corner and the scroll offset.
constexpr COLORREF link_colour = RGB(0, 128, 0);

void paint_bar(HDC hdc, const RECT& client) {
    RECT bar{0, 0, client.right, bar_height};
    FillRect(hdc, &bar, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    HPEN old_pen = HPEN(SelectObject(hdc, GetStockObject(BLACK_PEN)));
    // LineTo leaves out its end point, so the line covers x 0 to client.right - 1 on the bar's
    // last row, 25.
    MoveTo(hdc, 0, bar_height - 1);
    LineTo(hdc, client.right, bar_height - 1);
    SelectObject(hdc, old_pen);
}

void paint_text(const Viewer& v, HDC hdc, const RECT& area) {
    SetBkMode(hdc, TRANSPARENT);
    HPEN link_pen = CreatePen(PS_SOLID, 1, link_colour);
    HPEN selected_pen = CreatePen(PS_SOLID, 1, user::color_highlight_text);
    HPEN old_pen = HPEN(SelectObject(hdc, link_pen));
    for (const PlacedRun& run : v.layout.runs) {
        int x = area.left + run.x, y = area.top + run.y - v.scroll;
        // A run that ends exactly at the area's top or starts at its bottom shows no pixel and is
        // skipped.
        if (y + line_height <= area.top || y >= area.bottom) continue;
        // With nothing selected v.selected is -1, so without the first test a run whose link is -1
        // would count as selected.
        bool selected = run.link >= 0 && run.link == v.selected;
        if (selected) {
            RECT box{int16_t(x), int16_t(y), int16_t(x + run.width), int16_t(y + line_height)};
            user::fill_solid(hdc, box, user::color_highlight);
        }
        SetTextColor(hdc, selected             ? user::color_highlight_text
                          : run.target.empty() ? RGB(0, 0, 0)
                                               : link_colour);
        TextOut(hdc, x, y, run.text.c_str(), int(run.text.size()));
        if (!run.target.empty()) {
            SelectObject(hdc, selected ? selected_pen : link_pen);
            MoveTo(hdc, x, y + line_height - 2);
            LineTo(hdc, x + run.width, y + line_height - 2);
        }
    }
    // A pen must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(hdc, old_pen);
    DeleteObject(link_pen);
    DeleteObject(selected_pen);
    for (POINT b : v.layout.bullets) {
        RECT dot{int16_t(area.left + b.x), int16_t(area.top + b.y - v.scroll),
                 int16_t(area.left + b.x + 4), int16_t(area.top + b.y - v.scroll + 4)};
        // A bullet that would start above the text area is left out, as it would mark the button
        // bar: with b.y 5 and scroll 10 its top is 21, above 26.
        if (dot.top >= area.top) FillRect(hdc, &dot, HBRUSH(GetStockObject(BLACK_BRUSH)));
    }
}

void paint_scroll_bar(const Viewer& v, HDC hdc, const RECT& client, const RECT& area) {
    RECT track{area.right, bar_height, client.right, client.bottom};
    FillRect(hdc, &track, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    RECT t = thumb_rect(v);
    // An empty thumb means that the topic fits, and the bare track is shown.
    if (!IsRectEmpty(&t)) FillRect(hdc, &t, HBRUSH(GetStockObject(GRAY_BRUSH)));
}

} // namespace

void paint(Viewer& v, HDC hdc) {
    RECT client;
    GetClientRect(v.hwnd, &client);
    paint_bar(hdc, client);
    RECT area = text_area(v.hwnd);
    FillRect(hdc, &area, HBRUSH(GetStockObject(WHITE_BRUSH)));
    paint_text(v, hdc, area);
    paint_scroll_bar(v, hdc, client, area);
}

} // namespace help
