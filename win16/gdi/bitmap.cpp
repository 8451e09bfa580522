// Device bitmaps: monochrome, 16 colours, and the display's 32 bits per pixel.
#include <windows.h>

#include "gdi/bitmap.h"
#include "gdi/color.h"
#include "gdi/objects.h"

namespace gdi {

int width_bytes(int width, int bits_pixel) {
    // Rounds the bits up to whole 16-bit words: 17 pixels at 1 bit give (17 + 15) / 16 = 2 words,
    // so 4 bytes.
    return (width * bits_pixel + 15) / 16 * 2;
}

bool bitmap_format(int bits_pixel) {
    return bits_pixel == 1 || bits_pixel == 4 || bits_pixel == 32;
}

HBITMAP make_bitmap(int width, int height, int bits_pixel) {
    // Checked before the empty size, so a bad format gives NULL even when the width or height is
    // 0.
    if (width < 0 || height < 0 || !bitmap_format(bits_pixel)) return HBITMAP();
    // An empty bitmap is the stock 1 x 1 monochrome one, as on Windows.
    if (width == 0 || height == 0) return HBITMAP(default_bitmap());
    // The limit itself is allowed: 4096 x 4096 is exactly 1 << 24 pixels.
    if (long(width) * height > max_bitmap_pixels) return HBITMAP();
    return HBITMAP(
        add_object(BitmapObject{std::make_shared<Surface>(width, height, 0), bits_pixel}, true));
}

// Reads one pixel of `bits`, rows of width_bytes() each from the top.
static uint32_t bits_pixel_at(const uint8_t* row, int x, int bits_pixel) {
    switch (bits_pixel) {
    // The leftmost pixel is in the highest bit: x = 10 is bit 5 of byte 1. With 4 bits, an even x
    // is in the high half of its byte.
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1 ? white_pixel : black_pixel;
    case 4: return vga_palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
    default: {
        const uint8_t* p = row + size_t(x) * 4;
        // The fourth byte of each pixel is ignored.
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    }
}

} // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1) return HBITMAP();
    HBITMAP h = make_bitmap(width, height, int(bitsPerPixel));
    BitmapObject* b = find<BitmapObject>(h.value);
    // An empty size returned the shared stock bitmap, which must not be drawn into. Without `bits`
    // the new bitmap stays black.
    if (!b || !bits || is_stock(h.value)) return h;
    const auto* data = static_cast<const uint8_t*>(bits);
    // `bits` must hold `height` rows of this many bytes, padding included.
    size_t stride = size_t(width_bytes(width, int(bitsPerPixel)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b->surface->at(x, y) = bits_pixel_at(data + size_t(y) * stride, x, int(bitsPerPixel));
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    const DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return HBITMAP();
    // The depth comes from the device context, so one that holds a monochrome bitmap yields
    // another monochrome bitmap.
    return make_bitmap(width, height, dc->bits_pixel);
}
