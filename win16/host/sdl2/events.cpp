#include "host/sdl2/events.h"

#include <optional>
#include <string>
#include <string_view>

#include "host/sdl2/keys.h"
#include "host/sdl2/wayland.h"
#include "host/shared/menu_keys.h"
#include "host/sdl2/x11_desktop.h"
#include "host/sdl2/x11_input.h"
#include "host/shared/text.h"

namespace sdl2host {

namespace {

using Kind = host::Event::Kind;

host::Event close_event(const Window& window) {
    return {.kind = Kind::Close, .x = window.placement().outer.x, .y = window.placement().outer.y};
}

// One of the program's windows destroyed by another client, which SDL does
// not tell: the user closed it. Its SDL window is let go at once, before
// anything is asked of it that would wait for the window system.
void vanished(host::SurfaceId id, Window& window, std::deque<host::Event>& out) {
    host::Event e = close_event(window);
    e.surface = id;
    window.vanished();
    out.push_back(e);
}

void window_event(const SDL_WindowEvent& w, Surfaces& surfaces, std::deque<host::Event>& out) {
    host::SurfaceId id = surfaces.of_sdl(w.windowID);
    Window* window = surfaces.find(id);
    if (!window) return;
    std::optional<host::Event> e;
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: e = close_event(*window); break;
    case SDL_WINDOWEVENT_MOVED:
        if (window_positions_known()) e = window->moved_to(w.data1, w.data2);
        break;
    case SDL_WINDOWEVENT_RESIZED: e = window->resized_to(w.data1, w.data2); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!window_exists(window->sdl())) return vanished(id, *window, out);
        e = window->minimized();
        break;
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

// What SDL's key events leave out, read from X's own events when the host
// has them (input_method_deferred()): the text of the key press that SDL is
// still to give as a key-down, and whether that key-down is the user's press.
struct Keyboard {
    std::string held_text;
    bool next_down_by_user = false;
    // The modifiers held with the last key-down: the text it types follows
    // it, by when SDL may have taken in the release of Shift or Alt too.
    unsigned down_modifiers = 0;
    hostshared::MenuKeyWatch menu_keys;
};

Keyboard& keyboard() {
    static Keyboard state;
    return state;
}

// Whether the event after the one being translated is a key-down: SDL
// queues the key-down of an X key press right after the press itself.
bool key_down_comes_next() {
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_KEYDOWN;
}

// Typed text, UTF-8, as the window system's characters, with the modifiers
// held as it was typed.
void typed(std::string_view text, host::SurfaceId id, unsigned modifiers,
           std::deque<host::Event>& out) {
    for (char c : hostshared::utf8_to_cp1252(text))
        out.push_back({.kind = Kind::Char,
                       .surface = id,
                       .modifiers = modifiers,
                       .ch = static_cast<unsigned char>(c)});
}

void key_event(const SDL_KeyboardEvent& key, Surfaces& surfaces, std::deque<host::Event>& out) {
    Keyboard& k = keyboard();
    bool down = key.type == SDL_KEYDOWN;
    unsigned vk = virtual_key(key.keysym.sym);
    bool given = true;
    if (down) {
        k.down_modifiers = modifier_flags(key.keysym.mod);
        // Without X's events every key-down counts as the user's. A key that
        // SDL reports as held when its window gets the focus was pressed
        // elsewhere, and is not pressed here: the window system would take
        // Alt for a press in a menu, which closes it.
        given = k.next_down_by_user || !input_method_deferred();
        k.menu_keys.pressed(vk, given);
        k.next_down_by_user = false;
    } else {
        given = k.menu_keys.released(vk);
    }
    host::SurfaceId id = key_surface(key.windowID, surfaces);
    if (vk && given)
        out.push_back({.kind = down ? Kind::KeyDown : Kind::KeyUp,
                       .surface = id,
                       .key = vk,
                       .modifiers = modifier_flags(key.keysym.mod)});
    if (down && !k.held_text.empty()) {
        typed(k.held_text, id, k.down_modifiers, out);
        k.held_text.clear();
    }
}

// The X window `x_window` is destroyed: where it is one of the program's
// that it did not destroy itself, as above.
void destroyed(unsigned long x_window, Surfaces& surfaces, std::deque<host::Event>& out) {
    for (host::SurfaceId id : surfaces.ids())
        if (Window* w = surfaces.find(id); w && w->ok() && x_window_id(w->sdl()) == x_window)
            return vanished(id, *w, out);
}

// The X events that the event filter lets in.
void x_event(const SDL_SysWMmsg& message, Surfaces& surfaces, std::deque<host::Event>& out) {
    if (auto gone = destroyed_window(message)) {
        destroyed(*gone, surfaces, out);
        return;
    }
    Keyboard& k = keyboard();
    XKeyboard news = x_keyboard_event(message);
    if (news == XKeyboard::FocusLost) k.menu_keys.keyboard_taken();
    if (news != XKeyboard::KeyPressed && news != XKeyboard::Composed) return;
    // A composed character comes as a press of no key, with no key-down.
    bool key_down_follows = news == XKeyboard::KeyPressed && key_down_comes_next();
    if (news == XKeyboard::KeyPressed) {
        k.next_down_by_user = key_down_follows;
        // A key that SDL gives no key-down for reaches the program as nothing.
        if (!key_down_follows) k.menu_keys.pressed(0, true);
    }
    std::string text = text_of_key(message);
    if (text.empty()) return;
    // The characters follow the key-down, as they do SDL's own.
    if (key_down_follows)
        k.held_text += text;
    else
        typed(text, key_surface(SDL_GetWindowID(SDL_GetKeyboardFocus()), surfaces),
              modifier_flags(Uint16(SDL_GetModState())), out);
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
    case SDL_KEYUP: key_event(event.key, surfaces, out); break;
    case SDL_TEXTINPUT:
        if (!input_method_deferred())
            typed(event.text.text, key_surface(event.text.windowID, surfaces),
                  keyboard().down_modifiers, out);
        break;
    case SDL_SYSWMEVENT:
        if (event.syswm.msg) x_event(*event.syswm.msg, surfaces, out);
        break;
    case SDL_QUIT: out.push_back({.kind = Kind::Quit}); break;
    default: break;
    }
}

} // namespace sdl2host
