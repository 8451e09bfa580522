/*
 * Works out where to click in the program's menus by running the window layer's own layout on the
 * menu template, so that scripts hold no fixed pixels. of_program takes all the layouts at once,
 * and the point methods only add up their boxes. It resets the headless host and opens a session
 * of its own, so it belongs before a script's run and not inside one. The functions that search a
 * dump need no geometry and hand out pointers or references into the dump.
 */
#include "geometry.h"

#include <stdexcept>

#include "host/headless/headless.h"
#include "user/menu.h"
#include "user/nonclient.h"
#include "user/session.h"

namespace menus_test {

using testing_support::JsonValue;

namespace {

// The division drops the fraction towards zero, also above the client area: -19 and 0 give -9.
int middle(int a, int b) {
    return (a + b) / 2;
}

} // namespace

MenuGeometry MenuGeometry::of_program(int client_width) {
    headless::reset();
    // The session lasts until the return, so the menu, the window and the layouts below are all
    // made while it is in place.
    user::Session session;
    HMENU menu = LoadMenu(HINSTANCE(), "MU_ZANDORIX");
    MenuGeometry g;
    g.bar_height = user::menu_bar_height(menu, client_width);
    // The shift by the bar's height turns a top of 0 into -bar_height, which puts the bar above
    // the client area.
    for (const user::BarItem& b : user::layout_menu_bar(menu, client_width))
        g.bar.push_back(b.box.offset(0, -g.bar_height));
    // Submenus are found by position, counted from 0 with separators included, so a change of
    // order in the template must be followed here.
    g.game = user::layout_popup(GetSubMenu(menu, 0));
    g.setup = user::layout_popup(GetSubMenu(menu, 1));
    g.help = user::layout_popup(GetSubMenu(menu, 2));
    g.view_tiles = user::layout_popup(GetSubMenu(GetSubMenu(menu, 0), 3));
    g.tiles = user::layout_popup(GetSubMenu(GetSubMenu(menu, 1), 9));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "geometry";
    RegisterClass(&wc);
    // This window serves only to get a system menu; WS_SYSMENU gives it one.
    HWND probe =
        CreateWindow("geometry", "", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, 0, 0,
                     200, 200, HWND(), HMENU(), HINSTANCE(), nullptr);
    g.system = user::layout_popup(GetSystemMenu(probe, FALSE));
    return g;
}

At MenuGeometry::bar_item(int index) const {
    // at() throws on an index outside the bar instead of giving a wrong point.
    const gdi::Box& b = bar.at(size_t(index));
    return {middle(b.left, b.right), middle(b.top, b.bottom)};
}

// x lies 4 pixels past the start of the item's text, not in the middle of the row.
At MenuGeometry::popup_row(int index, const user::PopupLayout& popup, int row) const {
    const gdi::Box& item = bar.at(size_t(index));
    const gdi::Box& r = popup.items.at(size_t(row));
    // The popup hangs from the bottom of its bar item.
    return {item.left + popup.text_x + 4, item.bottom + middle(r.top, r.bottom)};
}

At MenuGeometry::submenu_row(int index, const user::PopupLayout& popup, int parent_row,
                             const user::PopupLayout& submenu, int row) const {
    const gdi::Box& item = bar.at(size_t(index));
    const gdi::Box& parent = popup.items.at(size_t(parent_row));
    const gdi::Box& r = submenu.items.at(size_t(row));
    // Beside its row of the parent, the two borders on one line.
    int left = item.left + popup.width - user::popup_border;
    // With a border of 1, a bar item at 40 and a popup 120 wide, the submenu starts at 159, the
    // popup's last column, and one line above its parent row.
    int top = item.bottom + parent.top - user::popup_border;
    return {left + submenu.text_x + 4, top + middle(r.top, r.bottom)};
}

At MenuGeometry::system_row(int row) const {
    // The popup's top lies on the caption's bottom line, at the frame's inner edge.
    int top = -(bar_height + 1);
    const gdi::Box& r = system.items.at(size_t(row));
    return {system.text_x + 4, top + middle(r.top, r.bottom)};
}

At control_box() {
    int bar_height = MenuGeometry::of_program().bar_height;
    int caption_top = -(user::caption_height + bar_height);
    // The caption's bottom line is left out of the height. With a caption of 20 and a bar of 19
    // the top is -39 and y is -39 + 9 = -30.
    return {user::caption_button_size / 2, caption_top + (user::caption_height - 1) / 2};
}

At minimize_button(int client_width) {
    At box = control_box();
    // Only y comes from the control box; x is counted back from the right edge.
    return {client_width - user::caption_button_size / 2, box.y};
}

std::vector<const JsonValue*> popups(const JsonValue& dump) {
    std::vector<const JsonValue*> out;
    for (const JsonValue& w : dump["windows"].arr())
        if (w["class"].str() == user::popup_menu_class) out.push_back(&w);
    return out;
}

// The main window is known by a control with id 402, not by its caption. A dump without one
// throws.
const JsonValue& main_window(const JsonValue& dump) {
    for (const JsonValue& w : dump["windows"].arr())
        for (const JsonValue& c : w["controls"].arr())
            if (c["id"].num() == 402) return w;
    throw std::runtime_error("no main window in the dump");
}

} // namespace menus_test
