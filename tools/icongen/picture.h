// An icon picture in the 16 standard colours, with its transparent pixels: 32 x 32
// as the program's icons are, or smaller for a desktop's small icons.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

namespace icongen {

inline constexpr int kSide = 32;
inline constexpr int kPixels = kSide * kSide;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The standard 16-colour palette in its usual order; a pixel's colour is an index into it.
inline constexpr std::array<Rgb, 16> kPalette{{
    {0x00, 0x00, 0x00}, // 0 black
    {0x80, 0x00, 0x00}, // 1 dark red
    {0x00, 0x80, 0x00}, // 2 dark green
    {0x80, 0x80, 0x00}, // 3 dark yellow
    {0x00, 0x00, 0x80}, // 4 dark blue
    {0x80, 0x00, 0x80}, // 5 dark magenta
    {0x00, 0x80, 0x80}, // 6 dark cyan
    {0x80, 0x80, 0x80}, // 7 dark grey
    {0xC0, 0xC0, 0xC0}, // 8 light grey
    {0xFF, 0x00, 0x00}, // 9 red
    {0x00, 0xFF, 0x00}, // 10 green
    {0xFF, 0xFF, 0x00}, // 11 yellow
    {0x00, 0x00, 0xFF}, // 12 blue
    {0xFF, 0x00, 0xFF}, // 13 magenta
    {0x00, 0xFF, 0xFF}, // 14 cyan
    {0xFF, 0xFF, 0xFF}, // 15 white
}};

// Rows run from the top (y 0) down, columns from the left (x 0). A transparent pixel
// keeps colour 0, so that drawing it through the mask leaves the screen as it was.
// A picture of a side below 32 holds its rows at that width, in the first
// side * side places.
struct Picture {
    std::array<std::uint8_t, kPixels> colour{};
    std::bitset<kPixels> transparent;
    int side = kSide;

    std::uint8_t at(int x, int y) const { return colour[y * side + x]; }
    bool clear_at(int x, int y) const { return transparent[y * side + x]; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

} // namespace icongen
