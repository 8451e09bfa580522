/*
 * Drawing goes into a surface in memory, and its changed parts are copied to a texture of the same
 * size, which the renderer presents. surface() makes both together, so show() does nothing until
 * it has succeeded. A change of size replaces both, and pointers to the old surface then dangle.
 */
#include "host/sdl2/device_frame.h"

#include <algorithm>

namespace sdl2host {

std::unique_ptr<DeviceFrame> DeviceFrame::of(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return nullptr;
    return std::make_unique<DeviceFrame>(renderer);
}

SDL_Surface* DeviceFrame::surface(host::Size size) {
    if (surface_ && surface_->w == size.width && surface_->h == size.height) return surface_.get();
    texture_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, size.width), std::max(1, size.height), 32, SDL_PIXELFORMAT_RGB888));
    if (!surface_) return nullptr;
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, surface_->w, surface_->h));
    if (!texture_) {
        // Without this, the next call at the same size would return a surface that show() cannot
        // present.
        surface_.reset();
        return nullptr;
    }
    texture_new_ = true;
    return surface_.get();
}

void DeviceFrame::show(std::span<const SDL_Rect> changed) {
    if (!surface_ || !texture_) return;
    SDL_Rect whole{0, 0, surface_->w, surface_->h};
    // The caller's rects may cover only part, and a new texture's other pixels are undefined.
    if (texture_new_) changed = std::span(&whole, 1);
    texture_new_ = false;
    const auto* pixels = static_cast<const Uint8*>(surface_->pixels);
    // Rects must lie inside the surface, as nothing clips them; with pitch 400, (10, 2) starts at
    // byte 840.
    for (const SDL_Rect& r : changed)
        SDL_UpdateTexture(texture_.get(), &r, pixels + r.y * surface_->pitch + r.x * 4,
                          surface_->pitch);
    // The renderer's buffers hold nothing of the last picture once it is
    // presented: the whole texture goes each time, one pixel to one.
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &whole);
    SDL_RenderPresent(renderer_.get());
}

} // namespace sdl2host
