// The layout of popup menus, and the windows of the class "#32768" that show them.
#include "user/menu_popup.h"

#include <algorithm>

#include "gdi/font.h"
#include "user/gdi_scope.h"
#include "user/menu.h"
#include "user/state.h"

namespace user {

// A popup's geometry is worked out afresh from its menu by layout_popup, and both hit testing and
// redrawing rely on the rows it returns. The window keeps just the menu handle and the selected
// position, in its extra words. They are filled before the window is first shown, and a later
// change of selection rewrites the position and invalidates the rows it touches.
ItemText split_item_text(const std::string& text) {
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

PopupLayout layout_popup(HMENU menu) {
    PopupLayout out;
    Menu* m = find_menu(menu);
    if (!m) return out;
    const gdi::BitmapFont& font = gdi::system_font();
    int column = 2 * font.metrics().tmAveCharWidth; // a check mark, or an arrow
    int label_width = 0, accel_width = 0;
    for (const MenuItem& item : m->items) {
        if (item.flags & MF_SEPARATOR) continue;
        ItemText t = split_item_text(item.text);
        label_width = std::max(label_width, font.text_width(shown_text(t.label).text));
        accel_width = std::max(accel_width, font.text_width(shown_text(t.accelerator).text));
    }
    out.check_x = popup_border;
    out.text_x = out.check_x + column;
    // The gap before the accelerators exists only if some item has one. With a column of 14,
    // labels of 60 and accelerators of 30, the texts start at 15, the accelerators at 89, the
    // arrows at 119, and the width is 134.
    out.accel_x = out.text_x + label_width + (accel_width ? column : 0);
    out.arrow_x = out.accel_x + accel_width;
    out.width = out.arrow_x + column + popup_border;
    int y = popup_border;
    for (const MenuItem& item : m->items) {
        // Rows follow each other without gaps: an item, a separator and an item take 1 to 19, 19
        // to 28 and 28 to 46, for a height of 47.
        int h = (item.flags & MF_SEPARATOR) ? popup_separator_height : popup_item_height;
        out.items.push_back({popup_border, y, out.width - popup_border, y + h});
        y += h;
    }
    out.height = y + popup_border;
    return out;
}

int popup_item_at(const PopupLayout& layout, int x, int y) {
    for (size_t i = 0; i < layout.items.size(); ++i)
        if (layout.items[i].contains(x, y)) return int(i);
    return -1;
}

HWND open_popup_window(HWND owner, HMENU menu, gdi::Box where) {
    HWND popup = CreateWindow(popup_menu_class, "", WS_POPUP, where.left, where.top,
                              where.right - where.left, where.bottom - where.top, owner, HMENU(),
                              HINSTANCE(), nullptr);
    if (!popup) return popup;
    SetWindowWord(popup, popup_menu_word, menu.value);
    // No selection is stored as 0xFFFF, which popup_selection turns back into -1.
    SetWindowWord(popup, popup_selection_word, WORD(-1));
    ShowWindow(popup, SW_SHOWNA);
    return popup;
}

HMENU popup_menu_of(HWND popup) {
    return HMENU(GetWindowWord(popup, popup_menu_word));
}

int popup_selection(HWND popup) {
    return int16_t(GetWindowWord(popup, popup_selection_word));
}

void set_popup_selection(HWND popup, int position) {
    int before = popup_selection(popup);
    if (before == position) return;
    SetWindowWord(popup, popup_selection_word, WORD(int16_t(position)));
    // Only the two rows that change are drawn again.
    PopupLayout layout = layout_popup(popup_menu_of(popup));
    for (int row : {before, position}) {
        // No row stands for -1, and the menu may have fewer items than when the row was selected.
        if (row < 0 || size_t(row) >= layout.items.size()) continue;
        const gdi::Box& b = layout.items[size_t(row)];
        RECT r{int16_t(b.left), int16_t(b.top), int16_t(b.right), int16_t(b.bottom)};
        // No erasing is needed, as draw_item fills the whole row with its background first.
        InvalidateRect(popup, &r, FALSE);
    }
}

} // namespace user
