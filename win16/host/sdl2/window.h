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
#include "host/sdl2/device_frame.h"
#include "host/sdl2/geometry.h"
#include "host/sdl2/x11_window.h"

namespace sdl2host {

// The SDL window is made when the surface is first shown, where it stands
// then and as large as it is then: an SDL window moved or sized before the
// window manager has it waits for the window manager at each change.
class Window {
  public:
    // A hidden window with the frame of `frame`, belonging to surface `owner` (0 for none).
    Window(const Placement& place, const char* title, const host::Frame& frame,
           host::SurfaceId owner);

    // Makes the SDL window, modal for `owner` when there is one; false when
    // SDL cannot. Until it is made, the window keeps what it is told.
    bool make(SDL_Window* owner);
    // Whether the SDL window is made; every call on SDL is a no-op until then.
    bool ok() const { return window_ != nullptr; }
    host::SurfaceId owner() const { return owner_; }
    Uint32 sdl_id() const;
    SDL_Window* sdl() const { return window_.get(); }
    const Placement& placement() const { return place_; }
    bool visible() const { return visible_; }
    // Whether the window system has presented its pixels.
    bool painted() const { return painted_; }
    // Whether the window takes the keyboard focus when shown (a menu does not).
    bool takes_focus() const { return !frame_.popup_menu; }

    // The window system moves or resizes the surface, or names its content area.
    void move(host::Rect outer);
    void set_content(host::Rect content);
    void set_title(const char* title);
    void set_icon(host::Pixels icon);
    // Shows or hides the window, once it is made.
    void show(bool visible);
    // Minimises or restores the shown window where it is not so already.
    void minimize(bool minimized);
    // Every pixel is shown as a square of `scale` screen pixels from now on.
    void set_scale(int scale);
    // The window system's window is gone (another client destroyed it): the
    // SDL window is left to SDL, and one is made anew if the surface is
    // shown again.
    void vanished();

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
    // The pixels that SDL shows of the window, and showing them once
    // `changed` of them are drawn.
    SDL_Surface* target();
    void update(std::span<const SDL_Rect> changed);
    void keep(host::Pixels pixels, host::Rect area);
    void show_areas(std::span<const host::Rect> areas);

    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<X11Window> x11_;      // its X window, where it is driven straight
    std::unique_ptr<DeviceFrame> device_; // its pixels, where a point is more than one
    std::string title_;
    host::Frame frame_;
    host::SurfaceId owner_ = 0;
    std::vector<uint32_t> icon_; // 0xAARRGGBB, icon_size_ a side
    host::Size icon_size_;
    Placement place_;
    Point screen_position_;      // where the window stands, as asked for or as last reported
    host::Size screen_size_;     // its size, likewise
    std::vector<uint32_t> kept_; // the content pixels, place_.content.width a row
    bool visible_ = false;
    bool minimized_ = false;
    bool stale_ = true; // SDL's window pixels no longer hold the kept ones
    // The kept pixels are a picture the window system presented: until then
    // the window shows nothing of its own, so that its first picture is its
    // content and never a black one.
    bool painted_ = false;
};

} // namespace sdl2host
