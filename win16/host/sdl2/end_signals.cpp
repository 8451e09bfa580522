#include "host/sdl2/end_signals.h"

#include <SDL.h>

#include <cerrno>
#include <thread>

#include <unistd.h>

#include "host/sdl2/x11_wait.h"
#include "host/shared/end_signals.h"

namespace sdl2host {

void quit_on_end_signals() {
    int signalled = hostshared::catch_end_signals();
    if (signalled < 0) return;
    // It lives as long as the process, which the signal ends.
    std::thread([signalled] {
        char byte;
        while (::read(signalled, &byte, 1) < 0 && errno == EINTR) {
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        wake_sdl_wait();
    }).detach();
}

} // namespace sdl2host
