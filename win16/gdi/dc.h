// What the window manager asks of GDI: device contexts on a window's part of
// its top-level surface.
#pragma once

#include <memory>

#include <windows.h>

#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

// A context that draws on `surface` with logical (0, 0) at `origin` (surface
// pixels) and every pixel clipped to `clip` (surface pixels). The window
// manager makes one for GetDC and BeginPaint and closes it at ReleaseDC and
// EndPaint. The surface is shared so that a context never outlives its pixels.
HDC open_window_dc(std::shared_ptr<Surface> surface, int origin_x, int origin_y,
                   const Region& clip);
void close_window_dc(HDC hdc);

} // namespace gdi
