// Menus: bars and popups of items, in a table of handles, and the layout of
// a menu bar in the system font.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "gdi/region.h"
#include "user/window.h"

namespace user {

struct MenuItem {
    UINT flags = 0; // MF_ state, MF_POPUP, MF_SEPARATOR, MF_HELP ...; MF_END is not kept
    UINT id = 0;    // the command; 0 for popups and separators
    std::string text;
    HMENU popup; // with MF_POPUP
};

struct Menu {
    std::vector<MenuItem> items;
    bool is_popup = false;
};

struct Menus {
    std::map<uint16_t, std::unique_ptr<Menu>> by_handle;
    uint16_t next_handle = 0x10;
};

Menu* find_menu(HMENU menu);

// Where an item lies: its menu and its position there.
struct ItemRef {
    Menu* menu = nullptr;
    int position = -1;
    MenuItem* item() const { return menu ? &menu->items[size_t(position)] : nullptr; }
};
// The item `item` of `menu` by command (popups searched too) or by position.
ItemRef find_item(HMENU menu, UINT item, UINT flags);

// The path of popups to the item with command `id`: the positions at each level.
std::vector<int> path_to_command(HMENU menu, UINT id);

// The items of a menu bar laid out on a bar `width` pixels wide: each item's
// box in bar coordinates. Items run left to right, wrapping onto a new line
// when the next one does not fit; an MF_HELP item goes to the right end of
// its line.
struct BarItem {
    int position = 0;
    gdi::Box box;
};
std::vector<BarItem> layout_menu_bar(HMENU menu, int width);
// The height of the bar: its lines, and the line under the last.
int menu_bar_height(HMENU menu, int width);

// An item's text as shown: an ampersand marks the next letter (underlined),
// two stand for one.
struct ShownText {
    std::string text;
    int underline = -1; // the index in `text` of the marked letter
};
ShownText shown_text(const std::string& text);

// Lays the window's menu bar out again for its present width; true when its
// height changed.
bool update_menu_height(Window& w);

// Destroys a menu with its popups; windows that showed it have none.
void destroy_menu(HMENU menu);

// A window's menu bar was changed or replaced: it is laid out and drawn
// again, and a client area that grows or shrinks with it gets WM_SIZE.
void menu_bar_changed(HWND hwnd);

} // namespace user
