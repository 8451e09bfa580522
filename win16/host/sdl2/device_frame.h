// The pixels of a window whose points are more than one device pixel a side
// (on a Wayland output of scale 2 or more, see wayland.h).
//
// SDL 2.26 makes a window's own framebuffer at the window's size in points
// and has its renderer stretch that to the buffer's pixels
// (SDL_CreateWindowTexture in src/video/SDL_video.c), so the pixels the host
// draws there would be enlarged again. A DeviceFrame keeps a surface of the
// window's size in device pixels and shows it one to one through a renderer
// of its own, in place of SDL_GetWindowSurface().
#pragma once

#include <SDL.h>

#include <memory>
#include <span>

#include "host/host.h"

namespace sdl2host {

class DeviceFrame {
  public:
    // The frame of `window`, or nothing when no renderer can be made for it.
    static std::unique_ptr<DeviceFrame> of(SDL_Window* window);
    explicit DeviceFrame(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The pixels to draw into, `size` device pixels, laid out as the window
    // system's 0x00RRGGBB; null when they cannot be had. A new size starts
    // black.
    SDL_Surface* surface(host::Size size);
    // Shows the surface, of which `changed` are new since it was last shown.
    void show(std::span<const SDL_Rect> changed);

  private:
    struct Destroy {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };

    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
    std::unique_ptr<SDL_Surface, Destroy> surface_;
    bool texture_new_ = false; // the texture holds nothing of the surface yet
};

} // namespace sdl2host
