// Device bitmaps as the other drawing code needs them.
#pragma once

#include <windows.h>

namespace gdi {

// Bitmaps larger than this many pixels are refused rather than allocated.
constexpr long max_bitmap_pixels = 1L << 24;

// Bytes in one row of a bitmap's bits: whole 16-bit words, as the 16-bit system keeps them.
int width_bytes(int width, int bits_pixel);

// Whether bitmaps of `bits_pixel` bits per pixel are made here: 1, 4 and 32.
bool bitmap_format(int bits_pixel);

// A bitmap of `width` x `height` pixels, all black; NULL when the size or
// format cannot be made. An empty size gives the stock 1 x 1 monochrome bitmap.
HBITMAP make_bitmap(int width, int height, int bits_pixel);

} // namespace gdi
