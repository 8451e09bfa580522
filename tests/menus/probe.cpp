/*
 * Builds a small window with a menu bar and feeds it headless mouse and key input. Mouse calls
 * take screen points and send each event to the surface of the window found there, while key calls
 * go to whichever surface is active at that moment. The bar and row lookups run the menu layout
 * again and return screen points that can be handed straight to the mouse calls. A popup's rows
 * can be located only through its window, so the menu has to be opened first.
 */
#include "probe.h"

#include <algorithm>

#include "host/headless/input.h"
#include "user/inspect.h"
#include "user/menu.h"
#include "user/menu_popup.h"
#include "user/nonclient.h"

namespace menus_test {

ProbeTest::ProbeTest() {
    bar = CreateMenu();
    file = CreatePopupMenu();
    recent = CreatePopupMenu();
    edit = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 201, "&One");
    AppendMenu(recent, MF_STRING, 202, "&Two");
    AppendMenu(file, MF_STRING, 101, "&New");
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Open");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_POPUP, recent.value, "&Recent");
    AppendMenu(edit, MF_STRING, 301, "&Undo\tAlt+Backspace");
    AppendMenu(bar, MF_POPUP, file.value, "&File");
    AppendMenu(bar, MF_POPUP, edit.value, "&Edit");
    AppendMenu(bar, MF_STRING, 401, "&Go");
    top = CreateWindow("probe", "Probe", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                       100, 100, 300, 200, HWND(), bar, HINSTANCE(), nullptr);
    ShowWindow(top, SW_SHOWNORMAL);
    run();
    forget();
}

// Takes the first visible window in list order that contains the point, so a popup listed ahead of
// the main window wins where they overlap. A point outside them all falls back to the main window,
// which lets a press off the menus still be delivered.
HWND ProbeTest::window_at(POINT screen) const {
    for (HWND w : user::top_level_windows()) {
        RECT r;
        GetWindowRect(w, &r);
        if (IsWindowVisible(w) && PtInRect(&r, screen)) return w;
    }
    return top;
}

void ProbeTest::press(POINT screen) {
    headless::input::press(user::surface_of(window_at(screen)), {screen.x, screen.y});
}

void ProbeTest::release(POINT screen) {
    headless::input::release(user::surface_of(window_at(screen)), {screen.x, screen.y});
}

// The target is looked up afresh for each move, so a drag from the bar into a popup changes
// surface on the way.
void ProbeTest::move(POINT screen, bool button_down) {
    headless::input::move(user::surface_of(window_at(screen)), {screen.x, screen.y},
                          button_down ? 1 : 0);
}

void ProbeTest::key_down(UINT vk, unsigned modifiers) {
    headless::input::key_down(user::active_surface(), vk, modifiers);
}

void ProbeTest::key_up(UINT vk, unsigned modifiers) {
    headless::input::key_up(user::active_surface(), vk, modifiers);
}

void ProbeTest::key(UINT vk, unsigned modifiers) {
    headless::input::key(user::active_surface(), vk, modifiers);
}

void ProbeTest::type(char c, unsigned modifiers) {
    headless::input::type(user::active_surface(), static_cast<unsigned char>(c), modifiers);
}

POINT ProbeTest::bar_item(int position) const {
    RECT r;
    GetWindowRect(top, &r);
    int f = user::thick_frame_width, top_of_bar = f + user::caption_height;
    // The layout is relative to the bar, and its width leaves out both side frames.
    for (const user::BarItem& b : user::layout_menu_bar(bar, r.right - r.left - 2 * f))
        if (b.position == position)
            return POINT{int16_t(r.left + f + (b.box.left + b.box.right) / 2),
                         int16_t(r.top + top_of_bar + (b.box.top + b.box.bottom) / 2)};
    return POINT{};
}

// Separators count as rows: in the File menu New is 0, the separator 2 and Recent 3. A row out of
// range throws from at().
POINT ProbeTest::popup_row(HWND popup, int row) const {
    RECT r;
    GetWindowRect(popup, &r);
    user::PopupLayout l = user::layout_popup(user::popup_menu_of(popup));
    const gdi::Box& b = l.items.at(size_t(row));
    return POINT{int16_t(r.left + l.text_x + 4), int16_t(r.top + (b.top + b.bottom) / 2)};
}

std::vector<HWND> ProbeTest::popups() const {
    std::vector<HWND> out;
    for (HWND w : user::top_level_windows()) {
        char name[16] = {};
        GetClassName(w, name, sizeof name);
        if (std::string(name) == user::popup_menu_class) out.push_back(w);
    }
    return out;
}

} // namespace menus_test
