// One SDL window showing the content area of one surface, enlarged by the
// scale factor, with the content pixels kept so that an exposed window can be
// shown again without asking the window system.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sdl2/geometry.h"

namespace sdl2host {

class Window {
  public:
    // A hidden window with the frame of `frame`.
    Window(const Placement& place, const char* title, const host::Frame& frame);

    // False when SDL could not make the window; every other call is then a no-op.
    bool ok() const { return window_ != nullptr; }
    Uint32 sdl_id() const;
    SDL_Window* sdl() const { return window_.get(); }
    const Placement& placement() const { return place_; }
    bool visible() const { return visible_; }

    // The window system moves or resizes the surface, or names its content area.
    void move(host::Rect outer);
    void set_content(host::Rect content);
    void set_title(const char* title);
    void show(bool visible);
    // Every pixel is shown as a square of `scale` screen pixels from now on.
    void set_scale(int scale);

    // Takes the changed parts of the surface's pixels and shows them.
    void present(host::Pixels pixels, std::span<const host::Rect> changed);
    // Shows all the kept pixels again (the window was exposed or resized).
    void redraw();

    // What the window manager did, as a host event for the window system, or
    // nothing when it only echoes what the window system asked for.
    std::optional<host::Event> moved_to(int x, int y);
    std::optional<host::Event> resized_to(int width, int height);
    std::optional<host::Event> minimized();
    std::optional<host::Event> restored();

  private:
    struct Destroy {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    void apply_geometry();
    void keep(host::Pixels pixels, host::Rect area);
    void show_areas(std::span<const host::Rect> areas);

    std::unique_ptr<SDL_Window, Destroy> window_;
    Placement place_;
    Point screen_position_;      // where the window stands, as asked for or as last reported
    std::vector<uint32_t> kept_; // the content pixels, place_.content.width a row
    bool visible_ = false;
    bool minimized_ = false;
    bool stale_ = true; // SDL's window pixels no longer hold the kept ones
};

} // namespace sdl2host
