// What the host does for SDL on a Wayland compositor (SDL 2.26 as Debian
// has it), around SDL_Init.
//
// - The window's pixels: SDL's Wayland driver has no framebuffer of its own
//   in shared memory, so there the framebuffer goes through SDL's renderer.
// - Decorations: before SDL 2.28.5, SDL destroys a window without destroying
//   its libdecor frame, and the frame's next configure (which comes when
//   another window is shown) reaches freed memory. Below that version SDL
//   is kept from libdecor; windows then carry the decorations the
//   compositor draws itself (xdg-decoration), or none.
// - A compositor that offers no input seat makes SDL_Init crash; that is
//   found before, and said. The same questions to the compositor read its
//   outputs' scale.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace sdl2host {

// Before SDL_Init: why SDL cannot start on the Wayland display it is about
// to open (no seat), or nothing; and the hints that must be given then.
std::optional<std::string> wayland_refusal();
void wayland_before_init();

// After SDL_Init, on whatever driver SDL opened.
void wayland_after_init();

// On a Wayland display, the scale that its compositor gives its outputs (the
// largest, where they differ: SDL makes a window's buffer at the largest
// scale until the window is on an output), as read before SDL_Init; nothing
// elsewhere, or where the compositor states none.
std::optional<int> wayland_output_scale();

// The device pixels a side of SDL's point: on Wayland the outputs' scale
// (see wayland_output_scale()), where the windows, made with
// SDL_WINDOW_ALLOW_HIGHDPI, have buffers of that many pixels a point and
// the compositor shows them one to one (at most hostshared::max_scale); 1
// elsewhere.
int point_density();

// Whether SDL's window positions are where the windows are on the screen:
// not on Wayland, where no client learns where the compositor shows its
// windows, and SDL 2.26 reports each window moved to its output's corner as
// it enters the output (Wayland_move_window in
// src/video/wayland/SDL_waylandwindow.c). There the window system keeps the
// places it gave its windows, and a menu the place its items are found at.
bool window_positions_known();

// The flags of an SDL window for a menu. SDL 2 makes a popup menu on
// Wayland a tooltip at the pointer, with a positioner that the compositor
// refuses (a protocol error that ends the program); there a menu is a
// window of its own without decorations, wherever the compositor puts it.
Uint32 popup_menu_flags();

} // namespace sdl2host
