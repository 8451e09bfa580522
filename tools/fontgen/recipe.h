// How each of the two system fonts is made from a font that Debian ships.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fontgen {

struct Recipe {
    std::string_view file_name; // written into the output folder
    std::string_view source;    // the source font, relative to the X11 font folder
    int pixel_size;             // for an outline source; 0 for a bitmap font
    std::string_view face;
    std::string_view copyright; // the notice of the source glyphs (at most 60 characters)
    int height;                 // the cell: rows in all
    int ascent;                 // rows above the baseline
    int embolden;               // columns each stroke is widened by
    bool keep_advance;          // widen within the source's advance where it has room
    std::string_view inward;    // with keep_advance: characters widened toward their middle
    int fixed_width;            // the width of every character; 0 for a proportional font
    int weight;                 // FW_ value
    uint8_t family;             // FF_ value (high nibble of dfPitchAndFamily)
};

// The system font and the fixed system font, in that order.
std::span<const Recipe> recipes();

} // namespace fontgen
