#include "fontgen/recipe.h"

namespace fontgen {

namespace {

constexpr int FW_BOLD_WEIGHT = 700;
constexpr uint8_t FF_SWISS_FAMILY = 0x20;
constexpr uint8_t FF_MODERN_FAMILY = 0x30;

// The system font: Adobe's 12-pixel Helvetica from the X11 75-dpi set
// (xfonts-75dpi), every stroke widened by one pixel within the source's
// advance wherever it has room (raster.cpp says how). That gives the
// two-pixel stems and one-pixel bars of the VGA system font and its narrow
// advances: lowercase letters mostly 7 pixels, 'i' and 'l' 3, the space 4.
// 'x' is widened toward its middle, so that its strokes and the blank column
// before it take 7 pixels, the average width. The 14-row source
// cell (11 above the baseline, 3 below) sits in a 16-row cell with two blank
// rows on top: ascent 13, descent 3.
constexpr Recipe system_recipe{
    .file_name = "system.fnt",
    .source = "75dpi/helvR12.pcf.gz",
    .pixel_size = 0,
    .face = "System",
    .copyright = "Glyphs (C) 1984-1989, 1994 Adobe Systems; 1988, 1994 DEC",
    .height = 16,
    .ascent = 13,
    .embolden = 1,
    .keep_advance = true,
    .inward = "x",
    .fixed_width = 0,
    .weight = FW_BOLD_WEIGHT,
    .family = FF_SWISS_FAMILY,
};

// The fixed system font: the public-domain 8x13 bold "fixed" font of X11
// (xfonts-base), two-pixel stems already, in a 15-row cell with one blank
// row above and one below: ascent 12, descent 3.
constexpr Recipe fixed_recipe{
    .file_name = "fixed.fnt",
    .source = "misc/8x13B.pcf.gz",
    .pixel_size = 0,
    .face = "Fixedsys",
    .copyright = "Glyphs: X11 misc-fixed 8x13 bold, public domain",
    .height = 15,
    .ascent = 12,
    .embolden = 0,
    .keep_advance = false,
    .inward = "",
    .fixed_width = 8,
    .weight = FW_BOLD_WEIGHT,
    .family = FF_MODERN_FAMILY,
};

constexpr Recipe all[] = {system_recipe, fixed_recipe};

} // namespace

std::span<const Recipe> recipes() {
    return all;
}

} // namespace fontgen
