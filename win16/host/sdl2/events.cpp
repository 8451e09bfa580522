#include "host/sdl2/events.h"

#include <optional>
#include <string>
#include <string_view>

#include "host/sdl2/keys.h"
#include "host/sdl2/text.h"
#include "host/sdl2/x11_input.h"

namespace sdl2host {

namespace {

using Kind = host::Event::Kind;

void window_event(const SDL_WindowEvent& w, Surfaces& surfaces, std::deque<host::Event>& out) {
    host::SurfaceId id = surfaces.of_sdl(w.windowID);
    Window* window = surfaces.find(id);
    if (!window) return;
    std::optional<host::Event> e;
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
        e = host::Event{.kind = Kind::Close,
                        .x = window->placement().outer.x,
                        .y = window->placement().outer.y};
        break;
    case SDL_WINDOWEVENT_MOVED: e = window->moved_to(w.data1, w.data2); break;
    case SDL_WINDOWEVENT_RESIZED: e = window->resized_to(w.data1, w.data2); break;
    case SDL_WINDOWEVENT_MINIMIZED: e = window->minimized(); break;
    case SDL_WINDOWEVENT_RESTORED: e = window->restored(); break;
    // The window system knows no maximised windows: a window that the window
    // manager maximised anyway goes back to the size it had.
    case SDL_WINDOWEVENT_MAXIMIZED: SDL_RestoreWindow(window->sdl()); break;
    case SDL_WINDOWEVENT_EXPOSED: window->redraw(); break;
    // The window manager gave the window the keyboard: the user switched to it.
    case SDL_WINDOWEVENT_FOCUS_GAINED: e = host::Event{.kind = Kind::Activate}; break;
    default: break;
    }
    if (e) {
        e->surface = id;
        out.push_back(*e);
    }
}

void mouse_event(Uint32 sdl_window, Kind kind, int x, int y, unsigned buttons, Surfaces& surfaces,
                 std::deque<host::Event>& out) {
    host::SurfaceId id = surfaces.of_sdl(sdl_window);
    Window* window = surfaces.find(id);
    if (!window) return;
    Point p = surface_point(window->placement(), x, y);
    out.push_back({.kind = kind,
                   .surface = id,
                   .x = p.x,
                   .y = p.y,
                   .modifiers = modifier_flags(Uint16(SDL_GetModState())),
                   .buttons = buttons});
}

// The wheel, in notches as SDL counts them (already turned round where the
// desktop scrolls the natural way), over the window the pointer is in.
void wheel_event(const SDL_MouseWheelEvent& w, Surfaces& surfaces, std::deque<host::Event>& out) {
    host::SurfaceId id = surfaces.of_sdl(w.windowID);
    Window* window = surfaces.find(id);
    if (!window || w.y == 0) return;
    Point p = surface_point(window->placement(), w.mouseX, w.mouseY);
    out.push_back({.kind = Kind::Wheel,
                   .surface = id,
                   .x = p.x,
                   .y = p.y,
                   .modifiers = modifier_flags(Uint16(SDL_GetModState())),
                   .wheel = w.y});
}

// The surface that takes keyboard input: SDL's window for it, or the one
// shown last when SDL has given no window the focus.
host::SurfaceId key_surface(Uint32 sdl_window, Surfaces& surfaces) {
    host::SurfaceId id = surfaces.of_sdl(sdl_window);
    return id ? id : surfaces.keyboard_fallback();
}

// Text typed by a key press whose key-down SDL has still to give.
std::string& held_text() {
    static std::string text;
    return text;
}

// Typed text, UTF-8, as the window system's characters.
void typed(std::string_view text, host::SurfaceId id, std::deque<host::Event>& out) {
    unsigned modifiers = modifier_flags(Uint16(SDL_GetModState()));
    for (char c : utf8_to_cp1252(text))
        out.push_back({.kind = Kind::Char,
                       .surface = id,
                       .modifiers = modifiers,
                       .ch = static_cast<unsigned char>(c)});
}

} // namespace

void translate(const SDL_Event& event, Surfaces& surfaces, std::deque<host::Event>& out) {
    switch (event.type) {
    case SDL_WINDOWEVENT: window_event(event.window, surfaces, out); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mouse_event(event.button.windowID, down ? Kind::MouseDown : Kind::MouseUp,
                        event.button.x, event.button.y, down ? 1u : 0u, surfaces, out);
        }
        break;
    case SDL_MOUSEMOTION:
        mouse_event(event.motion.windowID, Kind::MouseMove, event.motion.x, event.motion.y,
                    (event.motion.state & SDL_BUTTON_LMASK) ? 1u : 0u, surfaces, out);
        break;
    case SDL_MOUSEWHEEL: wheel_event(event.wheel, surfaces, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (unsigned vk = virtual_key(event.key.keysym.sym)) {
            out.push_back({.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                           .surface = key_surface(event.key.windowID, surfaces),
                           .key = vk,
                           .modifiers = modifier_flags(event.key.keysym.mod)});
        }
        if (event.type == SDL_KEYDOWN && !held_text().empty()) {
            typed(held_text(), key_surface(event.key.windowID, surfaces), out);
            held_text().clear();
        }
        break;
    case SDL_TEXTINPUT:
        if (!input_method_deferred())
            typed(event.text.text, key_surface(event.text.windowID, surfaces), out);
        break;
    case SDL_SYSWMEVENT:
        if (std::string text = text_of_key(*event.syswm.msg); !text.empty()) {
            // SDL gives the window system's key before its own key-down:
            // the characters follow the key-down, as they do SDL's own.
            SDL_Event next;
            if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) == 1)
                held_text() += text;
            else
                typed(text, key_surface(SDL_GetWindowID(SDL_GetKeyboardFocus()), surfaces), out);
        }
        break;
    case SDL_QUIT: out.push_back({.kind = Kind::Quit}); break;
    default: break;
    }
}

} // namespace sdl2host
