// Drawing a popup menu in the look of the system: white, a black line around
// it, items in the system font with their mnemonic underlined, check marks,
// submenu arrows, separators as a line, grayed items in grey, and the
// selected item in the highlight colours.
#include <array>
#include <string_view>

#include "gdi/font.h"
#include "user/gdi_scope.h"
#include "user/menu.h"
#include "user/menu_popup.h"

namespace user {

namespace {

// The check mark, one text row per line of pixels.
constexpr std::array<std::string_view, 7> check_mark{
    "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
};

void fill(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    OwnedObject brush(CreateSolidBrush(color));
    RECT r{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
    FillRect(hdc, &r, HBRUSH(brush.get()));
}

void frame(HDC hdc, int width, int height, COLORREF color) {
    fill(hdc, 0, 0, width, 1, color);
    fill(hdc, 0, height - 1, width, height, color);
    fill(hdc, 0, 0, 1, height, color);
    fill(hdc, width - 1, 0, width, height, color);
}

// The check mark centred in a column `width` wide at `x` of the row `row`.
void draw_check(HDC hdc, int x, int width, const gdi::Box& row, COLORREF color) {
    int left = x + (width - int(check_mark[0].size())) / 2;
    int top = row.top + (row.bottom - row.top - int(check_mark.size())) / 2;
    for (size_t y = 0; y < check_mark.size(); ++y)
        for (size_t i = 0; i < check_mark[y].size(); ++i)
            if (check_mark[y][i] == '#')
                fill(hdc, left + int(i), top + int(y), left + int(i) + 1, top + int(y) + 1, color);
}

// A solid triangle pointing right, centred in the column.
void draw_arrow(HDC hdc, int x, int width, const gdi::Box& row, COLORREF color) {
    constexpr int half = 3;
    int left = x + (width - (half + 1)) / 2;
    int middle = (row.top + row.bottom) / 2;
    for (int dy = -half; dy <= half; ++dy) {
        int length = half + 1 - (dy < 0 ? -dy : dy);
        fill(hdc, left, middle + dy, left + length, middle + dy + 1, color);
    }
}

// A text with its top-left corner at (x, y), the marked letter underlined.
void draw_text(HDC hdc, int x, int y, const std::string& text, COLORREF color) {
    const gdi::BitmapFont& font = gdi::system_font();
    ShownText shown = shown_text(text);
    SetTextColor(hdc, color);
    TextOut(hdc, x, y, shown.text.c_str(), int(shown.text.size()));
    if (shown.underline < 0) return;
    int ux = x + font.text_width(std::string_view(shown.text).substr(0, size_t(shown.underline)));
    int uw = font.char_width(static_cast<unsigned char>(shown.text[size_t(shown.underline)]));
    int uy = y + font.underline_row();
    fill(hdc, ux, uy, ux + uw, uy + 1, color);
}

void draw_item(HDC hdc, const PopupLayout& layout, const MenuItem& item, const gdi::Box& row,
               bool selected) {
    COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    fill(hdc, row.left, row.top, row.right, row.bottom, back);
    if (item.flags & MF_SEPARATOR) {
        int y = (row.top + row.bottom) / 2;
        fill(hdc, row.left, y, row.right, y + 1, GetSysColor(COLOR_MENUTEXT));
        return;
    }
    COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (item.flags & (MF_GRAYED | MF_DISABLED)) ink = GetSysColor(COLOR_GRAYTEXT);
    int column = layout.text_x - layout.check_x;
    if (item.flags & MF_CHECKED) draw_check(hdc, layout.check_x, column, row, ink);
    ItemText t = split_item_text(item.text);
    int y = row.top + (row.bottom - row.top - gdi::system_font().height()) / 2;
    draw_text(hdc, layout.text_x, y, t.label, ink);
    if (!t.accelerator.empty()) draw_text(hdc, layout.accel_x, y, t.accelerator, ink);
    if (item.flags & MF_POPUP) draw_arrow(hdc, layout.arrow_x, column, row, ink);
}

} // namespace

void paint_popup(HWND popup, HDC hdc) {
    HMENU menu = popup_menu_of(popup);
    Menu* m = find_menu(menu);
    PopupLayout layout = layout_popup(menu);
    RECT client;
    GetClientRect(popup, &client);
    fill(hdc, 0, 0, client.right, client.bottom, GetSysColor(COLOR_MENU));
    frame(hdc, client.right, client.bottom, GetSysColor(COLOR_WINDOWFRAME));
    if (!m) return;
    SetBkMode(hdc, TRANSPARENT);
    int selected = popup_selection(popup);
    for (size_t i = 0; i < m->items.size() && i < layout.items.size(); ++i) {
        const gdi::Box& b = layout.items[i];
        RECT r{int16_t(b.left), int16_t(b.top), int16_t(b.right), int16_t(b.bottom)};
        if (RectVisible(hdc, &r)) draw_item(hdc, layout, m->items[i], b, int(i) == selected);
    }
}

} // namespace user
