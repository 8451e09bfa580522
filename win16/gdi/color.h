// Colours between the program's COLORREF (0x00BBGGRR) and surface pixels
// (0x00RRGGBB), and the colours a bitmap of few bits per pixel can hold.
#pragma once

#include <array>
#include <cstdint>

#include <windows.h>

namespace gdi {

constexpr uint32_t pixel_of(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF colorref_of(uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

constexpr uint32_t black_pixel = 0x000000;
constexpr uint32_t white_pixel = 0xFFFFFF;

// The sixteen colours of a 4-bit device bitmap, by index.
extern const std::array<uint32_t, 16> vga_palette;

// The pixel a surface of `bits_pixel` bits per pixel holds for `pixel`: itself
// at 32 bits; the nearest of the sixteen colours at 4; black or white at 1,
// white for colours at least half as bright as white.
uint32_t device_pixel(uint32_t pixel, int bits_pixel);

// `pixel` inverted as a display of the sixteen colours inverts it: each of
// them becomes the colour whose index has every bit turned (light and dark
// grey change places, black and white), so that an inverted frame shows on
// every colour the program draws; any other colour becomes its complement.
// Inverting twice gives the pixel back.
uint32_t inverted_pixel(uint32_t pixel);

} // namespace gdi
