// A contact sheet of all icons, to look at the art enlarged while drawing it.
#pragma once

#include "icongen/picture.h"

#include <span>
#include <string>
#include <vector>

namespace icongen {

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // row by row from the top

    void fill(int x, int y, int w, int h, Rgb colour);
};

// The icons in catalogue order: the named icons in one row, then the shapes and the
// pictures ten to a row, each enlarged four times, transparent pixels in orange; below,
// every icon at twice its size edge to edge over black, as tiles lie on the board.
Image contact_sheet(std::span<const Picture> icons);

// Binary PPM (P6), which image viewers and converters read.
std::string to_ppm(const Image& image);

} // namespace icongen
