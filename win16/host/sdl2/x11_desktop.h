// What the host does on an X display for the windows that no window manager
// looks after: where there is none, the keyboard focus; and a window that
// another client destroyed.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace sdl2host {

// Whether a window manager runs on the display of `window` (true off X: the
// desktop's compositor is one).
bool window_manager_runs(SDL_Window* window);

// Gives `window`, shown, the keyboard focus where no window manager runs:
// SDL gives it to each window it shows, and when that window goes the focus
// goes to no window at all, where no key reaches the program. A no-op under
// a window manager, which gives the focus itself, and off X.
void focus_without_window_manager(SDL_Window* window);

// The X window that `message` says was destroyed, or nothing; only the
// windows of the program are told to it.
std::optional<unsigned long> destroyed_window(const SDL_SysWMmsg& message);

// The X window of `window`, or 0 off X.
unsigned long x_window_id(SDL_Window* window);

// Whether the X window of `window` still exists (true off X). A window that
// another client destroyed is first unmapped, which SDL reports as
// minimised, before its destruction is read.
bool window_exists(SDL_Window* window);

} // namespace sdl2host
