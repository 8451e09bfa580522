// Copying blocks of pixels, as they stand or enlarged by a whole factor
// (nearest neighbour).
#pragma once

#include <cstdint>

#include "host/host.h"

namespace hostshared {

// A block of 0x00RRGGBB pixels: `stride` pixels from one row to the next.
template <typename Pixel> struct Block {
    Pixel* data = nullptr;
    int width = 0, height = 0, stride = 0;
};
using SourceView = Block<const uint32_t>;
using TargetView = Block<uint32_t>;

// Copies the pixels of `source` inside `area` to `target`, each as a
// `scale` x `scale` square at `scale` times its place. What would fall
// outside either view is left out.
void blit_scaled(SourceView source, host::Rect area, int scale, TargetView target);

// Copies the pixels of `source` inside `area` to `target`, the area's
// top-left corner landing at (x, y) of the target, which may lie outside it.
// What would fall outside either view is left out.
void copy_block(SourceView source, host::Rect area, TargetView target, int x, int y);

} // namespace hostshared
