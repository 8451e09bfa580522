// Where the program's menus lie on the screen, for scripts that click on
// them: the layer's own layout of the menu bar and of the popups, taken from
// the program's menu template, in the main window's client coordinates (the
// menu bar has negative y), and what a `dump` shows of the open popups.
#pragma once

#include <string>
#include <vector>

#include "play.h"
#include "user/menu_popup.h"

namespace menus_test {

// The place of a point in the main window's client area, as the driver's
// `click X Y` takes it.
struct At {
    int x = 0, y = 0;
    std::string str() const { return std::to_string(x) + " " + std::to_string(y); }
};

// The menu bar and its popups on a main window whose client area is
// `client_width` wide (the 4x7 board's is 200).
struct MenuGeometry {
    std::vector<gdi::Box> bar; // each bar item, client coordinates
    int bar_height = 0;
    // The layouts of the popups: Game, Setup, Help, Game's View Tiles, Setup's Tiles.
    user::PopupLayout game, setup, help, view_tiles, tiles;
    // The system menu of a window of the main window's style.
    user::PopupLayout system;

    static MenuGeometry of_program(int client_width = 200);

    // The middle of bar item `index`.
    At bar_item(int index) const;
    // The middle of row `row` of the popup of bar item `index`.
    At popup_row(int index, const user::PopupLayout& popup, int row) const;
    // The middle of row `row` of the submenu opened from row `parent_row` of
    // the popup of bar item `index`.
    At submenu_row(int index, const user::PopupLayout& popup, int parent_row,
                   const user::PopupLayout& submenu, int row) const;
    // The middle of row `row` of the system menu.
    At system_row(int row) const;
};

// The control box at the left of the main window's caption.
At control_box();
// The minimise button at the right of the caption of a client area `client_width` wide.
At minimize_button(int client_width = 200);

// The windows of the class "#32768" in a dump, topmost first.
std::vector<const testing_support::JsonValue*> popups(const testing_support::JsonValue& dump);

// The main window of a dump: the one with the board.
const testing_support::JsonValue& main_window(const testing_support::JsonValue& dump);

} // namespace menus_test
