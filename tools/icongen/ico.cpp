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

void write_directory(Writer& w) {
    w.u16(0); // reserved
    w.u16(1); // type: icon
    w.u16(1); // one image
    w.u8(kSide);
    w.u8(kSide);
    w.u8(16); // colours
    w.u8(0);  // reserved
    // The colour format as planes and bits: four planes of one bit, the 16-colour
    // display's way of counting, as the program's icon group directories hold it.
    w.u16(4);
    w.u16(1);
    w.u32(kImageSize);
    w.u32(kImageOffset);
}

void write_info_header(Writer& w) {
    w.u32(kInfoHeaderSize);
    w.u32(kSide);     // width
    w.u32(kSide * 2); // height: colour pixels and mask stacked
    w.u16(1);         // planes
    w.u16(4);         // bits per pixel
    w.u32(0);         // BI_RGB, no compression
    w.u32(kXorSize);  // image size
    w.u32(0);         // horizontal resolution
    w.u32(0);         // vertical resolution
    w.u32(0);         // colours used: all
    w.u32(0);         // important colours: all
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

// Bottom row first, two pixels a byte, the left one in the high nibble.
void write_colour_pixels(Writer& w, const Picture& picture) {
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; x += 2)
            w.u8(stored_colour(picture, x, y) << 4 | stored_colour(picture, x + 1, y));
}

// Bottom row first, one bit a pixel, the leftmost in the top bit; 1 is transparent.
void write_mask(Writer& w, const Picture& picture) {
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; x += 8) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (picture.clear_at(x + bit, y)) byte |= 0x80u >> bit;
            w.u8(byte);
        }
}

} // namespace

std::vector<std::uint8_t> encode_ico(const Picture& picture) {
    std::vector<std::uint8_t> out;
    out.reserve(kIcoFileSize);
    Writer w(out);
    write_directory(w);
    write_info_header(w);
    write_colour_table(w);
    write_colour_pixels(w, picture);
    write_mask(w, picture);
    return out;
}

} // namespace icongen
