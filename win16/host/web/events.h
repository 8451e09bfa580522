// The page's events as the window system's: pointer positions in device
// pixels of the canvas become points of the surface under them (or of the
// one that took the press, while a button is held), and keys and typed text
// become virtual keys and Windows-1252 characters.
//
// The page queues each browser event as a PageEvent, and nothing more; the
// host translates them here when the program takes its next event.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "host/host.h"
#include "host/shared/compositor.h"
#include "host/shared/menu_keys.h"
#include "host/web/canvas.h"
#include "host/web/surfaces.h"

namespace webhost {

// One browser event, as the page's script lays it out in the program's
// memory (page.js writes these fields at these offsets).
struct PageEvent {
    enum Type : int32_t {
        None = 0,
        PointerDown = 1, // `button` 0 the main button (a touch, a pen's tip), 2 the secondary
        PointerUp = 2,
        PointerMove = 3,
        KeyDown = 4, // `key` and `code` as the browser names them
        KeyUp = 5,
        // `key` holds one typed character (composed, or from an input method);
        // `button` 1 while it is part of a composition that has not ended.
        Text = 6,
        Resize = 7, // the canvas's size in device pixels may have changed (page_viewport)
        Blur = 8,   // the page lost the keyboard
        Wheel = 9,  // `ratio` holds notches, positive away from the user
        // The browser took the pointer (a gesture), or a second finger came:
        // the press ends, and does nothing.
        PointerCancel = 10,
        DoubleClick = 11, // a double click or a double tap at `x`, `y`
        // The text being composed changes: its last `button` characters are
        // taken back (those of them that were typed, as Backspace would);
        // `buttons` 1 when the composition ends with this change.
        Composition = 12,
    };
    int32_t type = None;
    int32_t button = 0;
    int32_t buttons = 0;   // host::Button bits held
    int32_t modifiers = 0; // host::Modifier bits held
    double x = 0, y = 0;   // device pixels of the canvas
    double ratio = 0;
    char key[32] = {};  // UTF-8, NUL-terminated
    char code[32] = {}; // ASCII, NUL-terminated
};

// The virtual key of a key press: the letter or digit it types where it
// types one (so that the layout decides, as on the 16-bit system), else the
// key that `code` names; 0 for a key the program has no code for.
unsigned virtual_key(const char* key, const char* code);

// The character that a key press types, Windows-1252: `key` when it is one
// character that the code page has and the press is no Ctrl shortcut
// (Ctrl with Alt is AltGr on some systems, which types); 0 for none.
unsigned char typed_char(const char* key, unsigned modifiers);

class Input {
  public:
    // Appends to `out` what the page event is to the window system. Events
    // for the host itself (Resize) are not translated: the host acts on them.
    void translate(const PageEvent& e, const Canvas& canvas, const hostshared::Compositor& desktop,
                   const Surfaces& surfaces, std::deque<host::Event>& out);

  private:
    void pointer(const PageEvent& e, const Canvas& canvas, const hostshared::Compositor& desktop,
                 const Surfaces& surfaces, std::deque<host::Event>& out);
    // Ends the press held by the surface at `outer` outside every window.
    void cancel(const host::Rect& outer, int32_t modifiers, std::deque<host::Event>& out);
    void key(const PageEvent& e, std::deque<host::Event>& out);
    // The surface that keys go to: the topmost shown one.
    host::SurfaceId key_surface(const hostshared::Compositor& desktop,
                                const Surfaces& surfaces) const;

    host::SurfaceId pressed_ = 0; // the surface that took the press, while it is held
    // Each character of the composition under way, whether it was typed.
    std::vector<bool> composed_;
    hostshared::MenuKeyWatch menu_keys_;
    double wheel_ = 0; // notches turned but not yet whole
};

} // namespace webhost
