// The X window under an SDL window, driven straight where SDL would wait on
// the X server.
//
// SDL shows the pixels of a window surface through shared memory and then
// waits for the X server to have read them (XSync): a wake-up for every
// picture shown, the clock's tick in play among them, and a shared segment
// made and attached, with another wait, before the first picture. Here the
// pixels go as plain PutImage requests, which Xlib copies as it sends them,
// and nothing waits. SDL_SetWindowSize and SDL_SetWindowPosition wait, in
// steps of 10 ms, until the window manager has granted the change; here the
// change is asked for, and what the window manager makes of it comes back as
// any other change of the window, through SDL's events.
//
// Where the display is not X, or the window's visual does not take the
// window system's 0x00RRGGBB pixels as they lie in memory, there is no
// X11Window, and the window goes through SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/host.h"
#include "host/shared/blit.h"

namespace sdl2host {

struct Point;

class X11Window {
  public:
    // The X window of `window`, or nothing where it cannot be driven so.
    static std::unique_ptr<X11Window> of(SDL_Window* window);
    // What of() finds (defined where X is).
    struct Parts;
    explicit X11Window(std::unique_ptr<Parts> parts);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Shows `areas` of `source`, each pixel a `scale` x `scale` square at
    // `scale` times its place, and black where the window reaches beyond
    // the source (`window` wide and high); sends it all to the X server.
    void show(hostshared::SourceView source, std::span<const host::Rect> areas, int scale);
    void show_all(hostshared::SourceView source, int scale, host::Size window);

    // Asks for the window's content to be `size` (a size the user cannot
    // change unless `resizable`), its top-left corner at `at` on the screen.
    void resize(host::Size size, Point at, bool resizable);
    void move(Point at);

  private:
    // Where an area enlarged is written before it is sent; nothing when the
    // area cannot be sent so.
    uint32_t* room_for(size_t pixels, size_t& shared_used, bool& shared);
    void put(hostshared::SourceView source, host::Rect area, int scale, size_t& shared_used);
    std::unique_ptr<Parts> parts_;
    std::vector<uint32_t> scaled_; // a small area enlarged, as it is sent
};

} // namespace sdl2host
