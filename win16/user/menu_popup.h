// Popup menus on the screen: how a popup lays out its items, and the windows
// of the system menu class "#32768" that show them. A popup window is a
// top-level window of its own, owned by the window whose menu it shows, so
// that a host with a window manager shows it as a window of its own.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "gdi/region.h"

namespace user {

inline constexpr const char* popup_menu_class = "#32768";

// The sizes of a popup in pixels.
constexpr int popup_border = 1;       // the black line around it
constexpr int popup_item_height = 18; // a line of text, as on the menu bar
constexpr int popup_separator_height = popup_item_height / 2;

struct PopupLayout {
    int width = 0, height = 0;
    int check_x = 0;             // the column of the check marks
    int text_x = 0;              // where the labels start
    int accel_x = 0;             // where the texts after a tab start (the accelerators)
    int arrow_x = 0;             // the column of the submenu arrows
    std::vector<gdi::Box> items; // each item's row, in the popup's coordinates
};

// Lays the items of `menu` out in one column in the system font.
PopupLayout layout_popup(HMENU menu);

// The position of the item at (x, y) of a laid-out popup, or -1 where there
// is none (the border, or outside).
int popup_item_at(const PopupLayout& layout, int x, int y);

// An item's text cut at its tab: the label, and the accelerator shown in a
// column of its own.
struct ItemText {
    std::string label, accelerator;
};
ItemText split_item_text(const std::string& text);

// The window's extra words: the menu it shows and the selected item.
inline constexpr int popup_menu_word = 0;
inline constexpr int popup_selection_word = 2;
inline constexpr int popup_extra_bytes = 4;

// The window procedure of "#32768" (registered by user/builtin_classes.h).
LRESULT CALLBACK popup_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Creates and shows, without activating it, the window that shows `menu` at
// `where` on the screen, owned by `owner`.
HWND open_popup_window(HWND owner, HMENU menu, gdi::Box where);

// The menu a popup window shows, and the item shown selected (-1 for none).
HMENU popup_menu_of(HWND popup);
int popup_selection(HWND popup);
void set_popup_selection(HWND popup, int position);

// Draws a popup window's menu: border, items, marks and the selection.
void paint_popup(HWND popup, HDC hdc);

} // namespace user
