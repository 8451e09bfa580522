// A raster font in memory, as it goes into a .fnt file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontgen/bitmap.h"

namespace fontgen {

struct FontImage {
    std::string face;
    std::string copyright;
    int points = 0;
    int resolution = 96; // dots per inch, both ways
    int height = 0;
    int ascent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int weight = 0;
    uint8_t pitch_and_family = 0; // low bit set: variable pitch
    uint8_t charset = 0;          // ANSI_CHARSET
    int pixel_width = 0;          // 0 for a proportional font
    int average_width = 0;
    int max_width = 0;
    uint8_t first_char = 0x20;
    uint8_t last_char = 0xFF;
    uint8_t default_char = 0x7F;
    uint8_t break_char = 0x20;
    std::vector<Bitmap> glyphs; // first_char to last_char; each `height` rows

    const Bitmap& glyph(unsigned char c) const { return glyphs[size_t(c - first_char)]; }
};

} // namespace fontgen
