/*
 * Puts questions about an SDL window to the X server, through the display and window id that
 * x_window_of() gives. Where that display is null, the functions that take a window fall back to
 * what the stubs at the end answer: a window manager runs, the window exists, its id is 0.
 */
#include "host/sdl2/x11_desktop.h"

#ifdef ZANDORIX_HAVE_X11

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "host/sdl2/x11_handle.h"

namespace sdl2host {

// A window manager owns the selection WM_S<screen> (ICCCM) or names its
// window on the root window (EWMH); either says that one runs.
bool window_manager_runs(SDL_Window* window) {
    XWindow x = x_window_of(window);
    if (!x.display) return true;
    int screen = DefaultScreen(x.display);
    std::string selection = "WM_S" + std::to_string(screen);
    if (XGetSelectionOwner(x.display, XInternAtom(x.display, selection.c_str(), False)) != None)
        return true;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", False);
    // Success also covers a missing property, which comes back with type None and no items, so the
    // type and the count are tested too.
    bool named = XGetWindowProperty(x.display, RootWindow(x.display, screen), check, 0, 1, False,
                                    XA_WINDOW, &type, &format, &items, &after, &value) == Success &&
                 type == XA_WINDOW && items == 1;
    if (value) XFree(value);
    return named;
}

void focus_without_window_manager(SDL_Window* window) {
    XWindow x = x_window_of(window);
    if (!x.display || window_manager_runs(window)) return;
    // The server answers BadMatch if the window is not viewable; the handler set by
    // tolerate_vanished_windows() lets that error pass.
    XSetInputFocus(x.display, x.window, RevertToParent, CurrentTime);
    // Xlib buffers requests, so without this the focus would wait for whatever next sends the
    // buffer.
    XFlush(x.display);
}

std::optional<unsigned long> destroyed_window(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    if (event.type != DestroyNotify) return std::nullopt;
    // The field `window` is the one destroyed; `event` beside it may be a parent that was told of
    // it.
    return event.xdestroywindow.window;
}

unsigned long x_window_id(SDL_Window* window) {
    return x_window_of(window).window;
}

bool window_exists(SDL_Window* window) {
    XWindow x = x_window_of(window);
    XWindowAttributes attributes;
    // This waits for the server's answer, and 0 means that the window is gone.
    return !x.display || XGetWindowAttributes(x.display, x.window, &attributes) != 0;
}

} // namespace sdl2host

#else

namespace sdl2host {

bool window_manager_runs(SDL_Window*) {
    return true;
}
void focus_without_window_manager(SDL_Window*) {}
std::optional<unsigned long> destroyed_window(const SDL_SysWMmsg&) {
    return std::nullopt;
}
unsigned long x_window_id(SDL_Window*) {
    return 0;
}
bool window_exists(SDL_Window*) {
    return true;
}

} // namespace sdl2host

#endif
