// The names of the X atoms that the host puts on its windows' properties,
// and one request that interns them all.
#pragma once

#include <SDL.h>

namespace sdl2host::atom_names {

inline constexpr char utf8_string[] = "UTF8_STRING";
inline constexpr char gtk_application_id[] = "_GTK_APPLICATION_ID";
inline constexpr char kde_desktop_file[] = "_KDE_NET_WM_DESKTOP_FILE";
inline constexpr char motif_hints[] = "_MOTIF_WM_HINTS";
inline constexpr char window_type[] = "_NET_WM_WINDOW_TYPE";
inline constexpr char window_type_dialog[] = "_NET_WM_WINDOW_TYPE_DIALOG";
inline constexpr char state[] = "_NET_WM_STATE";
inline constexpr char state_modal[] = "_NET_WM_STATE_MODAL";
inline constexpr char icon[] = "_NET_WM_ICON";

} // namespace sdl2host::atom_names

namespace sdl2host {

// On X, interns the atoms above on the display of `window` in one round
// trip to the X server. Xlib keeps what it learns, so that XInternAtom then
// answers each of them without a round trip of its own, as a new window is
// named and framed. Off X, nothing.
void intern_window_atoms(SDL_Window* window);

} // namespace sdl2host
