#include "user/session.h"

#include <cassert>
#include <memory>

#include "user/controls.h"
#include "user/menu_popup.h"

namespace user {

namespace {

std::unique_ptr<State>& state_slot() {
    static std::unique_ptr<State> state;
    return state;
}

// Destroys the top-level windows, owned ones before their owners.
void destroy_all_windows() {
    State& s = *current();
    while (!s.windows.top_levels.empty()) {
        HWND last = s.windows.top_levels.back();
        DestroyWindow(last);
        // A window that refuses to go (DestroyWindow already running on it)
        // is taken out of the list here; the table goes with the state.
        if (!s.windows.top_levels.empty() && s.windows.top_levels.back() == last)
            s.windows.top_levels.pop_back();
    }
}

} // namespace

State* current() {
    return state_slot().get();
}

Session::Session() {
    assert(!state_slot() && "one window-system session at a time");
    state_slot() = std::make_unique<State>();
    State& s = *current();
    // The desktop: the root of every top-level window, the size of the host's desktop.
    auto desktop = std::make_shared<Window>();
    desktop->handle = HWND(s.windows.next_handle++);
    host::Size size = host::desktop_size();
    desktop->rect = {0, 0, size.width, size.height};
    desktop->style = WS_VISIBLE;
    desktop->created = true;
    s.windows.desktop = desktop->handle;
    s.windows.by_handle[desktop->handle.value] = desktop;
    register_menu_class();
    register_control_classes();
}

Session::~Session() {
    destroy_all_windows();
    while (!current()->menus.by_handle.empty())
        destroy_menu(HMENU(current()->menus.by_handle.begin()->first));
    state_slot().reset();
}

} // namespace user
