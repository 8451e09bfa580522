// A one-bit picture: the glyph of a character in its cell, or a source glyph.
#pragma once

#include <cstdint>
#include <vector>

namespace fontgen {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits; // row-major, 0 or 1

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), bits(size_t(w) * size_t(h), 0) {}
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               bits[size_t(y) * size_t(width) + size_t(x)] != 0;
    }
    void set(int x, int y) { bits[size_t(y) * size_t(width) + size_t(x)] = 1; }
};

} // namespace fontgen
