#include "host/sdl2/x11_wait.h"

#ifdef ZANDORIX_HAVE_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace sdl2host {

namespace {

// The pipe that wake_sdl_wait writes a byte into and the wait watches beside
// the display's connection; made as the program is loaded, before any thread
// may write to it, and kept for the life of the process.
struct WakePipe {
    int read = -1, write = -1;
    WakePipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    void drain() const {
        char bytes[16];
        while (::read(read, bytes, sizeof bytes) > 0) {
        }
    }
};

const WakePipe wake_at_load;

const WakePipe& wake_pipe() {
    return wake_at_load;
}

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
    const WakePipe& wake = wake_pipe();
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake.read, POLLIN, 0}};
    int ready = 0;
    do
        ready = poll(fds, wake.read < 0 ? 1 : 2, timeout_ms);
    while (ready < 0 && errno == EINTR);
    if (ready == 0) return Wait::TimedOut;
    if (ready > 0 && (fds[1].revents & POLLIN)) {
        // Another thread queued an event: SDL_PollEvent has it now.
        wake.drain();
        return Wait::Readable;
    }
    if (ready < 0 || (fds[0].revents & POLLIN) == 0) return Wait::Failed;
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

void wake_sdl_wait() {
    const WakePipe& wake = wake_pipe();
    if (wake.write < 0) return;
    const char byte = 0;
    // A full pipe already wakes the wait.
    [[maybe_unused]] ssize_t written = ::write(wake.write, &byte, 1);
}

} // namespace sdl2host

#else

namespace sdl2host {

int wait_sdl_event(SDL_Event* event, int timeout_ms, SDL_Window*) {
    return timeout_ms < 0 ? SDL_WaitEvent(event) : SDL_WaitEventTimeout(event, timeout_ms);
}

// SDL_PushEvent wakes SDL's own wait.
void wake_sdl_wait() {}

} // namespace sdl2host

#endif
