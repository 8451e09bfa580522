/*
 * Keeps one window of the program on the desktop: it holds a copy of the content's pixels and
 * draws that copy enlarged by the scale. The constructor only records what is wanted; make()
 * creates the SDL window, hidden, and show() brings it up. present() copies changed pixels into
 * kept_ and then draws either those areas or, when stale_ is set, everything through redraw().
 * Pixels go out by one of three ways: x11_ if there is one, else device_, else SDL's window
 * surface. Changes asked by the program go through apply_geometry(), while moved_to(),
 * resized_to(), minimized() and restored() take in what happened on the desktop and return an
 * event only for a real change.
 */
#include "host/sdl2/window.h"

#include <algorithm>

#include "host/sdl2/identity.h"
#include "host/sdl2/wayland.h"
#include "host/sdl2/x11_atoms.h"
#include "host/sdl2/x11_errors.h"
#include "host/sdl2/x11_input.h"
#include "host/sdl2/x11_frame.h"
#include "host/shared/blit.h"
#include "host/shared/text.h"

namespace sdl2host {

namespace {

using hostshared::blit_scaled;
using hostshared::cp1252_to_utf8;
using hostshared::SourceView;

// Rectangles that only touch, or miss each other, give an all-zero result, so callers need test
// only the width. {-4, -3, 10, 10} with {0, 0, 100, 60} gives {0, 0, 6, 7}.
host::Rect intersect(host::Rect a, host::Rect b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The title as the desktop shows it, UTF-8: without the trailing blanks that
// a caption may carry to stand clear of the frame's edge.
std::string desktop_title(const std::string& title) {
    std::string text = cp1252_to_utf8(title.c_str());
    // For a title of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Whether SDL's pixels are laid out as the window system's 0x00RRGGBB.
bool same_layout(const SDL_PixelFormat* f) {
    // The size is tested as well as the masks because a format of three bytes a pixel can have the
    // same masks, and the direct path writes whole 32-bit pixels.
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
           f->Bmask == 0x000000FF;
}

// Locks a surface that needs it while its pixels are written.
class SurfaceLock {
  public:
    // Remembers the surface only if a lock was really taken, so that the destructor unlocks
    // nothing else.
    explicit SurfaceLock(SDL_Surface* s)
        : s_(SDL_MUSTLOCK(s) && SDL_LockSurface(s) == 0 ? s : nullptr) {}
    ~SurfaceLock() {
        if (s_) SDL_UnlockSurface(s_);
    }
    // A copy would unlock the same surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

  private:
    SDL_Surface* s_;
};

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Enlarges `area` of `source` into `target` at `scale`: straight into its
// pixels when they are laid out alike, else through SDL's conversion.
void draw_scaled(SourceView source, host::Rect area, int scale, SDL_Surface* target) {
    if (same_layout(target->format)) {
        SurfaceLock lock(target);
        // SDL's pitch is in bytes; the blit counts a row in 32-bit pixels, hence the division by
        // 4.
        blit_scaled(
            source, area, scale,
            {static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4});
        return;
    }
    // The staging surface has the layout the blit writes and is only as large as the enlarged
    // area. If it cannot be made, the area is left undrawn.
    std::unique_ptr<SDL_Surface, FreeSurface> staging(SDL_CreateRGBSurfaceWithFormat(
        0, area.width * scale, area.height * scale, 32, SDL_PIXELFORMAT_RGB888));
    if (!staging) return;
    // Moves the source's origin to the corner of the area but keeps the full row stride. With a
    // stride of 10, an area at (3, 2) starts at pixel 2 * 10 + 3 = 23. The area must lie within
    // the source.
    SourceView shifted{source.data + size_t(area.y) * size_t(source.stride) + size_t(area.x),
                       area.width, area.height, source.stride};
    blit_scaled(
        shifted, {0, 0, area.width, area.height}, scale,
        {static_cast<uint32_t*>(staging->pixels), staging->w, staging->h, staging->pitch / 4});
    SDL_Rect to{area.x * scale, area.y * scale, staging->w, staging->h};
    // This blit converts to the target's format and clips to its edges.
    SDL_BlitSurface(staging.get(), nullptr, target, &to);
}

} // namespace

Window::Window(const Placement& place, const char* title, const host::Frame& frame,
               host::SurfaceId owner)
    : title_(title ? title : ""), frame_(frame), owner_(owner), place_(place) {
    // The copy starts black, one value for each unscaled content pixel. The factors are widened
    // before they are multiplied so that the product does not overflow an int.
    kept_.assign(size_t(place_.content.width) * size_t(place_.content.height), 0);
}

// Calling this again once the window exists does nothing and succeeds. `owner` may be null. On
// failure no window is left behind, and the recorded title, icon and place stay for another try.
bool Window::make(SDL_Window* owner) {
    if (ok()) return true;
    host::Rect r = screen_rect(place_);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!frame_.caption) flags |= SDL_WINDOW_BORDERLESS;
    if (user_may_size(frame_)) flags |= SDL_WINDOW_RESIZABLE;
    // A menu is the program's own business: no window manager places,
    // frames or activates it (on Wayland, as far as SDL allows).
    if (frame_.popup_menu) flags |= popup_menu_flags();
    // A dialog box or message box belongs to the window it was opened from,
    // which stands for both in the task bar.
    if (frame_.dialog) flags |= SDL_WINDOW_SKIP_TASKBAR;
    // Points of more than one device pixel: the buffer has every pixel.
    if (place_.density > 1) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // An empty content still gets a window of one by one, as a window needs some size.
    window_.reset(SDL_CreateWindow(desktop_title(title_).c_str(), r.x, r.y, std::max(1, r.width),
                                   std::max(1, r.height), flags));
    if (!ok()) return false;
    // With a density above 1 the window is drawn through its device frame, so a window without one
    // is given up.
    if (place_.density > 1 && !(device_ = DeviceFrame::of(window_.get()))) {
        window_.reset();
        return false;
    }
    own_window(window_.get());
    intern_window_atoms(window_.get());
    name_window(window_.get());
    // Records what was asked of SDL, so that apply_geometry() sends only differences and
    // moved_to() can ignore a report of this same place.
    screen_position_ = {r.x, r.y};
    screen_size_ = {std::max(1, r.width), std::max(1, r.height)};
    x11_ = X11Window::of(window_.get());
    if (owner) SDL_SetWindowModalFor(window_.get(), owner);
    ask_for_frame(window_.get(), frame_, owner != nullptr);
    // An icon set before the window existed is handed over now.
    if (!icon_.empty())
        show_icon(window_.get(), {icon_.data(), icon_size_.width, icon_size_.height});
    stale_ = true;
    return true;
}

Uint32 Window::sdl_id() const {
    return window_ ? SDL_GetWindowID(window_.get()) : 0;
}

// content_after_move() is given the place with its old outer rectangle, so that is replaced only
// afterwards.
void Window::move(host::Rect outer) {
    place_.content = content_after_move(place_, outer);
    place_.outer = outer;
    apply_geometry();
}

void Window::set_content(host::Rect content) {
    place_.content = content;
    apply_geometry();
}

void Window::set_title(const char* title) {
    title_ = title ? title : "";
    if (ok()) SDL_SetWindowTitle(window_.get(), desktop_title(title_).c_str());
}

void Window::set_icon(host::Pixels icon) {
    icon_.clear();
    icon_size_ = {};
    if (icon.data && icon.width > 0 && icon.height > 0) {
        // The copy lets make() show the icon later. It takes the rows as packed, with no gap
        // between them.
        icon_.assign(icon.data, icon.data + size_t(icon.width) * size_t(icon.height));
        icon_size_ = {icon.width, icon.height};
    }
    if (ok()) show_icon(window_.get(), icon);
}

void Window::show(bool visible) {
    if (!ok()) return;
    if (visible) {
        if (minimized_) SDL_RestoreWindow(window_.get());
        SDL_ShowWindow(window_.get());
        SDL_RaiseWindow(window_.get());
    } else {
        SDL_HideWindow(window_.get());
    }
    // Both flags must be settled before redraw(), which draws nothing for a window that is hidden
    // or minimized.
    visible_ = visible;
    minimized_ = false;
    if (visible) redraw();
}

void Window::minimize(bool minimized) {
    if (!ok() || !visible_ || minimized == minimized_) return;
    // Set before SDL is asked, so that minimized() or restored(), called for this same change,
    // finds nothing new and returns no event.
    minimized_ = minimized;
    if (minimized) {
        SDL_MinimizeWindow(window_.get());
    } else {
        SDL_RestoreWindow(window_.get());
        // While the window was minimized, present() only kept the pixels; they are shown now.
        redraw();
    }
}

void Window::vanished() {
    // Must come before the release below, while window_ still names the window.
    input_window_destroyed(window_.get());
    device_.reset();
    // Not destroyed: SDL would first hide it and wait for the window system
    // to say it is hidden, which it never says of a window that is gone.
    // SDL keeps it among its windows; no event of it reaches the program.
    (void)window_.release();
    visible_ = false;
    minimized_ = false;
}

void Window::set_scale(int scale) {
    if (scale == place_.scale) return;
    place_.scale = scale;
    apply_geometry();
    // The kept pixels are unscaled and stay valid, but everything on the screen has to be drawn
    // again at the new factor.
    stale_ = true;
    redraw();
}

void Window::apply_geometry() {
    size_t pixels = size_t(place_.content.width) * size_t(place_.content.height);
    // Done even without an SDL window, so that the copy fits the content when one is made. A new
    // pixel count blanks the copy and clears painted_, which holds redraw() back until the next
    // present().
    if (kept_.size() != pixels) {
        kept_.assign(pixels, 0);
        painted_ = false;
    }
    if (!ok()) return;
    host::Rect r = screen_rect(place_);
    host::Size size{std::max(1, r.width), std::max(1, r.height)};
    // Compares with the size last asked for or reported. A change only marks the window stale; the
    // drawing is left to the next present() or redraw().
    if (screen_size_.width != size.width || screen_size_.height != size.height) {
        if (x11_)
            x11_->resize(size, {r.x, r.y}, user_may_size(frame_));
        else
            SDL_SetWindowSize(window_.get(), size.width, size.height);
        screen_size_ = size;
        stale_ = true;
    }
    if (screen_position_.x != r.x || screen_position_.y != r.y) {
        if (x11_)
            x11_->move({r.x, r.y});
        else
            SDL_SetWindowPosition(window_.get(), r.x, r.y);
        screen_position_ = {r.x, r.y};
    }
}

// `area` is in content coordinates, while `pixels` covers the surface in which the content lies at
// (c.x, c.y). With the content at (4, 23), an area at (10, 5) is read from (14, 28) and written to
// (10, 5).
void Window::keep(host::Pixels pixels, host::Rect area) {
    const host::Rect& c = place_.content;
    hostshared::copy_block({pixels.data, pixels.width, pixels.height, pixels.width},
                           {area.x + c.x, area.y + c.y, area.width, area.height},
                           {kept_.data(), c.width, c.height, c.width}, area.x, area.y);
}

// `changed` is in the surface's coordinates, and an empty list means everything changed. With
// content {4, 23, 100, 60}, a change of {0, 20, 10, 10} shifts to {-4, -3, 10, 10} and is cut to
// {0, 0, 6, 7}. Changes outside the content drop out.
void Window::present(host::Pixels pixels, std::span<const host::Rect> changed) {
    const host::Rect& c = place_.content;
    host::Rect whole{0, 0, c.width, c.height};
    std::vector<host::Rect> areas;
    if (changed.empty()) {
        areas.push_back(whole);
    } else {
        for (const host::Rect& r : changed) {
            host::Rect a = intersect({r.x - c.x, r.y - c.y, r.width, r.height}, whole);
            if (a.width > 0) areas.push_back(a);
        }
    }
    // Kept even while the window is hidden or minimized, so that a later redraw() has the current
    // pixels.
    for (const host::Rect& a : areas)
        keep(pixels, a);
    painted_ = true;
    // A stale window needs more than the changed areas, and the full drawing includes them.
    if (stale_)
        redraw();
    else if (visible_ && !minimized_ && !areas.empty())
        show_areas(areas);
}

SDL_Surface* Window::target() {
    // Fetched for each drawing and not stored, because SDL's window surface becomes invalid when
    // the window is resized.
    if (device_) return device_->surface(device_size(place_));
    return SDL_GetWindowSurface(window_.get());
}

void Window::update(std::span<const SDL_Rect> changed) {
    if (device_)
        device_->show(changed);
    else
        SDL_UpdateWindowSurfaceRects(window_.get(), changed.data(), int(changed.size()));
}

void Window::show_areas(std::span<const host::Rect> areas) {
    const host::Rect& c = place_.content;
    if (x11_) {
        x11_->show({kept_.data(), c.width, c.height, c.width}, areas, place_.scale);
        return;
    }
    SDL_Surface* surface = target();
    if (!surface) return;
    const int s = place_.scale;
    SourceView source{kept_.data(), place_.content.width, place_.content.height,
                      place_.content.width};
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const host::Rect& a : areas) {
        draw_scaled(source, a, s, surface);
        // At scale 3 an area {10, 5, 4, 2} covers {30, 15, 12, 6}. It is cut to the surface, which
        // can be smaller than the enlarged content.
        host::Rect on_screen = intersect({a.x * s, a.y * s, a.width * s, a.height * s},
                                         {0, 0, surface->w, surface->h});
        if (on_screen.width > 0)
            rects.push_back({on_screen.x, on_screen.y, on_screen.width, on_screen.height});
    }
    if (!rects.empty()) update(rects);
}

void Window::redraw() {
    // Returning here leaves stale_ as it was, so a drawing still owed is made up for later.
    if (!ok() || !visible_ || minimized_ || !painted_) return;
    host::Rect whole{0, 0, place_.content.width, place_.content.height};
    if (x11_) {
        x11_->show_all({kept_.data(), whole.width, whole.height, whole.width}, place_.scale,
                       screen_size_);
        stale_ = false;
        return;
    }
    SDL_Surface* surface = target();
    if (!surface) return;
    // Where the window is larger than the content (a frame dragged open and
    // not yet snapped back) it shows black.
    SDL_FillRect(surface, nullptr, 0);
    draw_scaled({kept_.data(), whole.width, whole.height, whole.width}, whole, place_.scale,
                surface);
    SDL_Rect all{0, 0, surface->w, surface->h};
    update(std::span(&all, 1));
    stale_ = false;
}

std::optional<host::Event> Window::moved_to(int x, int y) {
    if (x == screen_position_.x && y == screen_position_.y) return std::nullopt;
    screen_position_ = {x, y};
    host::Rect outer = outer_after_move(place_, x, y);
    // The place on the screen can change without moving the outer rectangle; the new position is
    // recorded, but the program hears nothing.
    if (outer.x == place_.outer.x && outer.y == place_.outer.y) return std::nullopt;
    place_.outer = outer;
    return host::Event{.kind = host::Event::Kind::Moved,
                       .x = outer.x,
                       .y = outer.y,
                       .width = outer.width,
                       .height = outer.height};
}

std::optional<host::Event> Window::resized_to(int width, int height) {
    host::Rect r = screen_rect(place_);
    if (width == r.width && height == r.height) return std::nullopt;
    // Records the size the window really has. If the new size is then refused, apply_geometry()
    // sees that it differs from place_ and sets it back: 301 wide where place_ gives 300 becomes
    // 300 again.
    screen_size_ = {width, height};
    stale_ = true;
    host::Rect outer = outer_after_resize(place_, width, height);
    if (outer.width == place_.outer.width && outer.height == place_.outer.height) {
        // Less than a pixel of the surface: the window takes its size back.
        apply_geometry();
        return std::nullopt;
    }
    // Unlike moved_to(), this leaves place_ unchanged: the event only carries the size the window
    // would have.
    return host::Event{.kind = host::Event::Kind::Resized,
                       .x = outer.x,
                       .y = outer.y,
                       .width = outer.width,
                       .height = outer.height};
}

std::optional<host::Event> Window::minimized() {
    if (!visible_ || minimized_) return std::nullopt;
    minimized_ = true;
    return host::Event{
        .kind = host::Event::Kind::Minimize, .x = place_.outer.x, .y = place_.outer.y};
}

std::optional<host::Event> Window::restored() {
    if (!minimized_) return std::nullopt;
    // Cleared first, because redraw() does nothing while it is set.
    minimized_ = false;
    redraw();
    return host::Event{
        .kind = host::Event::Kind::Restore, .x = place_.outer.x, .y = place_.outer.y};
}

} // namespace sdl2host
