// What the GDI tests share: a window context on a surface of its own, as the
// window manager opens one for GetDC or BeginPaint, and the panel's colours.
#pragma once

#include <cstdint>
#include <memory>

#include <windows.h>

#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi_test {

// Surface pixels are 0x00RRGGBB.
constexpr uint32_t black = 0x000000;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t light_grey = 0xC0C0C0;
constexpr uint32_t dark_grey = 0x828282;
constexpr uint32_t blue = 0x0000FF;

class WindowDc {
  public:
    // A surface of w x h pixels filled with `fill`; the context has its
    // logical origin at (ox, oy) and draws within `clip` (surface pixels),
    // all of the surface when none is given.
    WindowDc(int w, int h, uint32_t fill, int ox = 0, int oy = 0)
        : WindowDc(w, h, fill, ox, oy, gdi::Region(gdi::Box{0, 0, w, h})) {}
    WindowDc(int w, int h, uint32_t fill, int ox, int oy, const gdi::Region& clip)
        : surface_(std::make_shared<gdi::Surface>(w, h, fill)),
          hdc_(gdi::open_window_dc(surface_, ox, oy, clip)) {}
    ~WindowDc() { gdi::close_window_dc(hdc_); }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC hdc() const { return hdc_; }
    gdi::Surface& surface() { return *surface_; }
    uint32_t at(int x, int y) const { return surface_->at(x, y); }

  private:
    std::shared_ptr<gdi::Surface> surface_;
    HDC hdc_;
};

} // namespace gdi_test
