#include "user/session.h"

#include <cassert>

#include "user/builtin_classes.h"
#include "user/menu.h"

namespace user {

namespace {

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

Session::Session() : state_(std::make_unique<State>()) {
    assert(!current() && "one window-system session at a time");
    set_current(state_.get());
    State& s = *state_;
    // The desktop: the root of every top-level window, the size of the host's desktop.
    auto desktop = std::make_shared<Window>();
    desktop->handle = HWND(s.windows.next_handle++);
    host::Size size = host::desktop_size();
    desktop->rect = {0, 0, size.width, size.height};
    desktop->style = WS_VISIBLE;
    desktop->created = true;
    s.windows.desktop = desktop->handle;
    s.windows.by_handle[desktop->handle.value] = desktop;
    register_builtin_classes();
}

Session::~Session() {
    destroy_all_windows();
    while (!state_->menus.by_handle.empty())
        destroy_menu(HMENU(state_->menus.by_handle.begin()->first));
    set_current(nullptr);
}

} // namespace user
