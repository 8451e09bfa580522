// The ways into the menu loop: the keyboard, the mouse and TrackPopupMenu.
#include "user/menu_loop.h"

#include "user/menu_tracker.h"
#include "user/message.h"
#include "user/state.h"

namespace user {

// Each way in first checks that a menu may open, builds a MenuTracker on the stack, runs one of
// its begin functions and enters the loop only if that succeeded. The tracker's constructor
// records the menu owner, which the checks here read to refuse a second loop. Its destructor posts
// the chosen command, so that goes out as these functions return.
std::string menu_refusal(const Window& w, bool bar) {
    if (!IsWindowVisible(w.handle)) return "the window is hidden";
    if (bar && w.iconic()) return "the window is minimised";
    if (!w.enabled()) return "the window is disabled";
    if (current()->menu_owner) return "a menu is open";
    if (bar && !find_menu(w.menu)) return "the window has no menu";
    return {};
}

void menu_from_key(HWND hwnd, char key) {
    Window* w = find(hwnd);
    if (!w) return;
    w = top_level_of(*w);
    if (!menu_refusal(*w, false).empty()) return;
    MenuTracker tracker(w->handle, true);
    // A failed beginning skips the loop, but the destructor still clears the recorded menu owner.
    if (tracker.begin_from_key(key)) tracker.run();
}

void menu_from_mouse(HWND hwnd, int hit, POINT screen) {
    Window* w = find(hwnd);
    if (!w || w->is_child() || !menu_refusal(*w, false).empty()) return;
    MenuTracker tracker(hwnd, true);
    if (tracker.begin_from_mouse(hit, screen)) tracker.run();
}

bool track_popup_menu(HMENU menu, HWND owner, POINT at, UINT align) {
    Window* w = find(owner);
    if (!w || !find_menu(menu) || current()->menu_owner || !w->enabled()) return false;
    MenuTracker tracker(owner, false);
    if (!tracker.begin_popup(menu, at, align)) return false;
    tracker.run();
    return true;
}

} // namespace user

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, LPCRECT) {
    // The casts bring back the sign of a 16-bit coordinate: 0xFFF6 becomes -10.
    return user::track_popup_menu(menu, hwnd, POINT{int16_t(x), int16_t(y)}, flags) ? TRUE : FALSE;
}
