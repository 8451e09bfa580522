// What the window manager is asked for each window beyond what SDL asks.
//
// On X displays: the decorations and functions of the frame that the
// window's style has and no others (_MOTIF_WM_HINTS), the type of a dialog
// box (_NET_WM_WINDOW_TYPE_DIALOG), and for a dialog box that belongs to a
// window, that it is modal for it (_NET_WM_STATE_MODAL; SDL names the owner
// in WM_TRANSIENT_FOR). The icon goes at several sizes (_NET_WM_ICON).
// Elsewhere only the icon is given, through SDL, at one size; the frame is
// what SDL's flags make it.
#pragma once

#include <SDL.h>

#include "host/host.h"

namespace sdl2host {

// Whether the user may drag the window's frame to another size. A window
// manager offers to maximise any window whose frame it may size, whatever
// the Motif hints say (openbox does), so a window without a maximise box
// keeps a fixed size, and neither asks for resize handles nor offers to be
// sized: a frame dragged there would only snap back to the size the
// program keeps.
inline bool user_may_size(const host::Frame& frame) {
    return frame.sizable && frame.maximize_box;
}

// For a window not yet shown; `owned` says that it belongs to another.
void ask_for_frame(SDL_Window* window, const host::Frame& frame, bool owned);

// The icon that stands for the window (0xAARRGGBB); no pixels for none.
void show_icon(SDL_Window* window, host::Pixels icon);

} // namespace sdl2host
