// bench-floor WIDTH HEIGHT: the floor of bench/startup, the least an SDL2
// program does to show a window of that size with its pixels: SDL opened as
// the SDL2 host opens it (its hints, its input method and session bus left
// for later), one window with what the host asks the window manager for a
// dialog box (its frame hints, and an icon of 32 x 32 pixels at the sizes the
// host gives: a window manager without one looks for one of its own as it
// maps the window), one picture drawn into SDL's window surface and shown;
// then it waits, showing the picture again when the window is exposed, until
// it is closed.
#include <SDL.h>

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/host.h"
#include "host/sdl2/sdl_hints.h"
#include "host/sdl2/session_bus.h"
#include "host/sdl2/x11_frame.h"
#include "host/sdl2/x11_input.h"

namespace {

void draw(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
    SDL_Rect bar{0, 0, surface->w, surface->h / 8};
    SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0x00, 0x00, 0x80));
    SDL_UpdateWindowSurface(window);
}

} // namespace

int main(int argc, char** argv) {
    int width = argc > 2 ? std::atoi(argv[1]) : 0, height = argc > 2 ? std::atoi(argv[2]) : 0;
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: bench-floor WIDTH HEIGHT\n");
        return 2;
    }
    sdl2host::set_sdl_hints();
    sdl2host::defer_input_method();
    sdl2host::forgo_bus_autolaunch();
    bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    sdl2host::end_bus_autolaunch_refusal();
    sdl2host::end_input_method_deferral();
    if (!ok) {
        std::fprintf(stderr, "bench-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bench-floor", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "bench-floor: %s\n", SDL_GetError());
        return 1;
    }
    sdl2host::ask_for_frame(window, host::Frame{.caption = true, .dialog = true}, false);
    std::vector<uint32_t> icon(32 * 32);
    for (size_t i = 0; i < icon.size(); ++i)
        icon[i] = 0xFF000000u | uint32_t(i * 0x010203u);
    sdl2host::show_icon(window, {icon.data(), 32, 32});
    SDL_ShowWindow(window);
    draw(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            draw(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
