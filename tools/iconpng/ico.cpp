/*
 * Turns the bytes of an icon file into pixels with an alpha of 0 or 255. read_ico has
 * largest_entry choose the directory entry with the greatest area and check that its data lies
 * inside the file, then reads the bitmap header and works out where the palette, colour rows and
 * mask rows start. The image passed in is written only once that whole layout is known to fit, so
 * a failure leaves it as it was.
 */
#include "ico.h"

namespace iconpng {

namespace {

// Little-endian, built from the highest byte down: 2C 01 gives 0x012C, or 300. There is no bounds
// check, so callers must first make sure that at + bytes is within b.
uint32_t get(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uint8_t(b[at + size_t(i)]);
    return v;
}

// Bytes in one row of a bitmap: rows are padded to whole 32-bit words.
size_t row_bytes(int width, int bits) {
    // 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

struct Entry {
    int width, height;
    size_t offset, size;
};

bool largest_entry(const std::string& b, Entry& best, std::string& problem) {
    if (b.size() < 6 || get(b, 0, 2) != 0 || get(b, 2, 2) != 1) {
        problem = "not an icon file";
        return false;
    }
    size_t count = get(b, 4, 2);
    if (count == 0 || b.size() < 6 + 16 * count) {
        problem = "its directory is empty or cut short";
        return false;
    }
    best = {0, 0, 0, 0};
    for (size_t i = 0; i < count; ++i) {
        size_t e = 6 + 16 * i;
        // A side of 0 in the directory means 256.
        int w = int(get(b, e, 1)) ? int(get(b, e, 1)) : 256;
        int h = int(get(b, e + 1, 1)) ? int(get(b, e + 1, 1)) : 256;
        // Each side is at least 1, so the first entry always replaces the zero start. On equal
        // areas the earlier entry stays.
        if (w * h > best.width * best.height) best = {w, h, get(b, e + 12, 4), get(b, e + 8, 4)};
    }
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (best.offset > b.size() || best.size > b.size() - best.offset) {
        problem = "its image runs past the end of the file";
        return false;
    }
    return true;
}

} // namespace

bool read_ico(const std::string& b, Image& image, std::string& problem) {
    Entry entry;
    if (!largest_entry(b, entry, problem)) return false;
    const size_t at = entry.offset, end = entry.offset + entry.size;
    if (entry.size < 40 || get(b, at, 4) != 40) {
        problem = "its image is not a device-independent bitmap";
        return false;
    }
    int width = int(get(b, at + 4, 4));
    int height = int(get(b, at + 8, 4)) / 2; // colour rows, then the mask's
    int bits = int(get(b, at + 14, 2));
    size_t used = get(b, at + 32, 4);
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        problem = "its bitmap has a size or depth this reader does not take";
        return false;
    }
    // A zero count in the header means a full palette, so 4 bits give 16 colours.
    size_t colours = bits <= 8 ? (used ? used : size_t(1) << bits) : 0;
    size_t palette = at + 40;
    size_t xor_at = palette + 4 * colours;
    size_t and_at = xor_at + row_bytes(width, bits) * size_t(height);
    if (and_at + row_bytes(width, 1) * size_t(height) > end) {
        problem = "its bitmap is cut short";
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        // Bitmaps are stored from the bottom row up.
        size_t row = xor_at + row_bytes(width, bits) * size_t(height - 1 - y);
        size_t mask = and_at + row_bytes(width, 1) * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = 0;
            if (bits <= 8) {
                size_t bit = size_t(x) * size_t(bits);
                // The leftmost pixel sits in the high bits: with 4 bits, x = 3 gives bit 12, so
                // byte 1 shifted by 0.
                unsigned index =
                    (uint8_t(b[row + bit / 8]) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past a shortened palette stays black.
                if (index < colours) rgb = get(b, palette + 4 * index, 3);
            } else {
                rgb = get(b, row + size_t(x) * size_t(bits / 8), 3);
            }
            bool clear = (uint8_t(b[mask + size_t(x) / 8]) >> (7 - x % 8)) & 1;
            image.pixels[size_t(y) * size_t(width) + size_t(x)] =
                clear ? 0 : (0xFF000000u | (rgb & 0xFFFFFF));
        }
    }
    return true;
}

} // namespace iconpng
