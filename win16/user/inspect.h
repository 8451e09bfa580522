// What the headless driver and the tests ask of windows, timers and menus
// beyond the public API: timer periods, failing timers on purpose, choosing a
// menu command as a user would, and the windows and surfaces as they stand.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "gdi/surface.h"
#include "host/host.h"

namespace user {

// The period in milliseconds of timer `id` of `hwnd`, or nothing when none is set.
std::optional<int> timer_period(HWND hwnd, UINT id);

// Makes the next `count` calls of SetTimer fail.
void fail_next_timers(int count);

// Chooses command `id` from the menu of `hwnd` as a user would: refused, with
// the reason in `why`, where the menu loop would not open the menu bar (the
// window is disabled because a modal dialog is open, hidden or minimised, or
// a menu is open already), or the menu has no enabled item with that id. The
// window gets the messages of the menu loop on the way to the item
// (WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP), and the command is posted.
bool choose_menu_command(HWND hwnd, UINT id, std::string& why);

// Every top-level window, topmost first.
std::vector<HWND> top_level_windows();

// The window that takes keyboard input now: the active window, or the focus within it.
HWND active_window();
// The host surface of that window, where the host gives the keys (0 for none).
host::SurfaceId active_surface();

// A window's text and its class name, as GetWindowText and GetClassName give them.
std::string window_text(HWND hwnd);
std::string class_name(HWND hwnd);

// The pixels of a top-level window and its place on the desktop.
std::shared_ptr<const gdi::Surface> window_surface(HWND top);

// The host surface that shows a top-level window, and back.
host::SurfaceId surface_of(HWND top);
HWND window_of_surface(host::SurfaceId id);

// How many times MessageBeep was called in this session.
int beep_count();

} // namespace user
