/*
 * Reduces 24-bit pixels to what a 1-, 4- or 32-bit surface can hold, and inverts them through the
 * same sixteen-colour table that the 4-bit reduction searches.
 */
#include "gdi/color.h"

namespace gdi {

// The order matters: inverted_pixel pairs entry i with entry i ^ 15, so 1 (0x800000) swaps with 14
// (0x00FFFF).
const std::array<uint32_t, 16> vga_palette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

static int red(uint32_t p) {
    return int((p >> 16) & 0xFF);
}
static int green(uint32_t p) {
    return int((p >> 8) & 0xFF);
}
static int blue(uint32_t p) {
    return int(p & 0xFF);
}

static uint32_t nearest_vga(uint32_t pixel) {
    uint32_t best = vga_palette[0];
    long best_distance = -1;
    for (uint32_t c : vga_palette) {
        long dr = red(c) - red(pixel), dg = green(c) - green(pixel), db = blue(c) - blue(pixel);
        long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the lower index win ties: 0x400000 is equally far from
        // entries 0 and 1 and becomes black.
        if (best_distance < 0 || d < best_distance) {
            best = c;
            best_distance = d;
        }
    }
    return best;
}

uint32_t inverted_pixel(uint32_t pixel) {
    pixel &= 0xFFFFFF;
    for (size_t i = 0; i < vga_palette.size(); ++i)
        if (vga_palette[i] == pixel) return vga_palette[i ^ 15];
    return ~pixel & 0xFFFFFF;
}

uint32_t device_pixel(uint32_t pixel, int bits_pixel) {
    pixel &= 0xFFFFFF;
    switch (bits_pixel) {
    case 1: {
        // Brightness with the usual weights of red, green and blue.
        int luma = (red(pixel) * 30 + green(pixel) * 59 + blue(pixel) * 11) / 100;
        // Pure green gives 255 * 59 / 100 = 150, hence white; pure red gives 76, hence black.
        return luma >= 128 ? white_pixel : black_pixel;
    }
    case 4: return nearest_vga(pixel);
    default: return pixel;
    }
}

} // namespace gdi
