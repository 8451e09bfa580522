#include "icongen/ico.h"

namespace icongen {
namespace {

class Writer {
  public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    void u8(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8(v >> 8 & 0xFF);
    }
    void u32(unsigned long v) {
        u16(v & 0xFFFF);
        u16(v >> 16 & 0xFFFF);
    }

  private:
    std::vector<std::uint8_t>& out_;
};

std::size_t image_size(int side) {
    return kInfoHeaderSize + kColourTableSize + xor_size(side) + and_size(side);
}

void write_directory(Writer& w, int side) {
    w.u16(0); // reserved
    w.u16(1); // type: icon
    w.u16(1); // one image
    w.u8(unsigned(side));
    w.u8(unsigned(side));
    w.u8(16); // colours
    w.u8(0);  // reserved
    // The colour format as planes and bits: four planes of one bit, the 16-colour
    // display's way of counting, as the program's icon group directories hold it.
    w.u16(4);
    w.u16(1);
    w.u32(image_size(side));
    w.u32(kImageOffset);
}

void write_info_header(Writer& w, int side) {
    w.u32(kInfoHeaderSize);
    w.u32(unsigned(side));     // width
    w.u32(unsigned(side * 2)); // height: colour pixels and mask stacked
    w.u16(1);                  // planes
    w.u16(4);                  // bits per pixel
    w.u32(0);                  // BI_RGB, no compression
    w.u32(xor_size(side));     // image size
    w.u32(0);                  // horizontal resolution
    w.u32(0);                  // vertical resolution
    w.u32(0);                  // colours used: all
    w.u32(0);                  // important colours: all
}

void write_colour_table(Writer& w) {
    for (const Rgb& c : kPalette) {
        w.u8(c.b);
        w.u8(c.g);
        w.u8(c.r);
        w.u8(0);
    }
}

// A transparent pixel is stored black, so that the mask alone decides what shows there.
unsigned stored_colour(const Picture& picture, int x, int y) {
    return picture.clear_at(x, y) ? 0 : picture.at(x, y) & 0x0F;
}

// Pads a row of `bytes` to a whole 32-bit word.
void pad_row(Writer& w, std::size_t bytes) {
    for (; bytes % 4; ++bytes)
        w.u8(0);
}

// Bottom row first, two pixels a byte, the left one in the high nibble.
void write_colour_pixels(Writer& w, const Picture& picture) {
    const int side = picture.side;
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; x += 2)
            w.u8(stored_colour(picture, x, y) << 4 |
                 (x + 1 < side ? stored_colour(picture, x + 1, y) : 0));
        pad_row(w, std::size_t(side + 1) / 2);
    }
}

// Bottom row first, one bit a pixel, the leftmost in the top bit; 1 is transparent.
void write_mask(Writer& w, const Picture& picture) {
    const int side = picture.side;
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; x += 8) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8 && x + bit < side; ++bit)
                if (picture.clear_at(x + bit, y)) byte |= 0x80u >> bit;
            w.u8(byte);
        }
        pad_row(w, std::size_t(side + 7) / 8);
    }
}

} // namespace

std::vector<std::uint8_t> encode_ico(const Picture& picture) {
    std::vector<std::uint8_t> out;
    out.reserve(kImageOffset + image_size(picture.side));
    Writer w(out);
    write_directory(w, picture.side);
    write_info_header(w, picture.side);
    write_colour_table(w);
    write_colour_pixels(w, picture);
    write_mask(w, picture);
    return out;
}

} // namespace icongen
