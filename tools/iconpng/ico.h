// Reading the image of a Windows icon file (.ico) as RGBA pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace iconpng {

// 0xAARRGGBB pixels, rows from the top; alpha 0 where the icon's mask lets
// the background show, 255 elsewhere.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The largest image of the icon file `bytes` (a device-independent bitmap of
// 1, 4, 8, 24 or 32 bits a pixel, with its mask). False, with the reason in
// `problem`, for anything else or a file cut short.
bool read_ico(const std::string& bytes, Image& image, std::string& problem);

} // namespace iconpng
