#include "host/sdl2/x11_wait.h"

#ifdef ZANDORIX_HAVE_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>

namespace sdl2host {

namespace {

Display* x_display_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

enum class Wait { Readable, TimedOut, Failed };

// Waits until the connection has something to read or `timeout_ms` has
// passed.
Wait wait_on(Display* display, int timeout_ms) {
    // What was asked goes first; what Xlib has read already needs no wait.
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) return Wait::Readable;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    int ready = 0;
    do
        ready = poll(&fd, 1, timeout_ms);
    while (ready < 0 && errno == EINTR);
    if (ready == 0) return Wait::TimedOut;
    if (ready < 0 || (fd.revents & POLLIN) == 0) return Wait::Failed;
    return Wait::Readable;
}

} // namespace

int wait_sdl_event(SDL_Event* event, int timeout_ms, SDL_Window* window) {
    Display* display = x_display_of(window);
    if (!display)
        return timeout_ms < 0 ? SDL_WaitEvent(event) : SDL_WaitEventTimeout(event, timeout_ms);
    Uint64 end = SDL_GetTicks64() + Uint64(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (SDL_PollEvent(event)) return 1;
        int left = -1;
        if (timeout_ms >= 0) {
            Uint64 now = SDL_GetTicks64();
            if (now >= end) return 0;
            left = int(end - now);
        }
        Wait waited = wait_on(display, left);
        if (waited == Wait::Failed || (waited == Wait::TimedOut && timeout_ms >= 0)) return 0;
    }
}

} // namespace sdl2host

#else

namespace sdl2host {

int wait_sdl_event(SDL_Event* event, int timeout_ms, SDL_Window*) {
    return timeout_ms < 0 ? SDL_WaitEvent(event) : SDL_WaitEventTimeout(event, timeout_ms);
}

} // namespace sdl2host

#endif
