/*
 * Turns a FontImage into the bytes of a font file in one pass from front to back. The header is
 * written first, with zeros for the file size and the offsets of the face name and the bitmaps,
 * which are not yet known. Room for the character table is reserved next, the glyphs are appended
 * while their offsets are noted, and the table is then filled in. The face name comes last, after
 * which the size is checked and the zeros are replaced.
 */
#include "fontgen/fnt.h"

#include <algorithm>
#include <stdexcept>

namespace fontgen {
namespace {

constexpr size_t header_size = 118;
constexpr size_t copyright_size = 60;

// Numbers are stored low byte first: u16(0x200) appends 00 02. The u functions append, while the
// put functions overwrite bytes that must already exist and never grow the buffer.
class Writer {
  public:
    std::vector<uint8_t> bytes;
    void u8(unsigned v) { bytes.push_back(uint8_t(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8(v >> 8 & 0xFF);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void put_u16(size_t at, unsigned v) {
        bytes[at] = uint8_t(v & 0xFF);
        bytes[at + 1] = uint8_t(v >> 8 & 0xFF);
    }
    void put_u32(size_t at, uint32_t v) {
        put_u16(at, v & 0xFFFF);
        put_u16(at + 2, v >> 16);
    }
};

// A glyph as the file stores it: ceil(width / 8) columns of `height` bytes.
void write_glyph(Writer& out, const Bitmap& g) {
    // A glyph 10 pixels wide takes two columns. The second holds pixels 8 and 9 in its two highest
    // bits, and the rest are 0 because Bitmap::at answers false beyond the width.
    for (int column = 0; column < (g.width + 7) / 8; ++column)
        for (int y = 0; y < g.height; ++y) {
            unsigned byte = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (g.at(column * 8 + bit, y)) byte |= 0x80u >> bit;
            out.u8(byte);
        }
}

} // namespace

std::vector<uint8_t> write_fnt(const FontImage& font) {
    const size_t count = font.glyphs.size();
    Writer out;
    out.u16(0x200); // dfVersion
    out.u32(0);     // dfSize, set below
    for (size_t i = 0; i < copyright_size; ++i)
        out.u8(i < font.copyright.size() ? uint8_t(font.copyright[i]) : 0);
    out.u16(0); // dfType: raster, bits in the file
    out.u16(unsigned(font.points));
    out.u16(unsigned(font.resolution)); // dfVertRes
    out.u16(unsigned(font.resolution)); // dfHorizRes
    out.u16(unsigned(font.ascent));
    out.u16(unsigned(font.internal_leading));
    out.u16(unsigned(font.external_leading));
    out.u8(0); // dfItalic
    out.u8(0); // dfUnderline
    out.u8(0); // dfStrikeOut
    out.u16(unsigned(font.weight));
    out.u8(font.charset);
    out.u16(unsigned(font.pixel_width));
    out.u16(unsigned(font.height));
    out.u8(font.pitch_and_family);
    out.u16(unsigned(font.average_width));
    out.u16(unsigned(font.max_width));
    out.u8(font.first_char);
    out.u8(font.last_char);
    // Stored relative to the first character: 0x7F with a first character of 0x20 becomes 0x5F.
    out.u8(unsigned(font.default_char - font.first_char));
    out.u8(unsigned(font.break_char - font.first_char));
    size_t width_bytes = 0;
    for (const Bitmap& g : font.glyphs)
        width_bytes += size_t(g.width + 7) / 8;
    // Rounds up to even: 95 becomes 96, and 96 stays 96.
    out.u16(unsigned((width_bytes + 1) & ~size_t(1))); // dfWidthBytes, always even
    out.u32(0);                                        // dfDevice: none
    const size_t face_field = out.bytes.size();
    out.u32(0); // dfFace, set below
    out.u32(0); // dfBitsPointer: set by the loader
    const size_t bits_field = out.bytes.size();
    out.u32(0); // dfBitsOffset, set below
    out.u8(0);  // dfReserved
    // Catches a field added, dropped or written in the wrong size, which would shift everything
    // after it.
    if (out.bytes.size() != header_size) throw std::logic_error("FONTINFO header size");

    // The character table; the extra entry, the absolute space, is the space's.
    const size_t table = out.bytes.size();
    // For the 224 characters from 0x20 to 0xFF this reserves 225 entries, 900 bytes, so the
    // bitmaps start at 118 + 900 = 1018.
    out.bytes.resize(table + (count + 1) * 4);
    const size_t bits = out.bytes.size();
    std::vector<size_t> offsets;
    for (const Bitmap& g : font.glyphs) {
        offsets.push_back(out.bytes.size());
        write_glyph(out, g);
    }
    const size_t space = size_t(font.break_char - font.first_char);
    for (size_t i = 0; i <= count; ++i) {
        // The last pass, at i == count, points to the space's own bitmap, so no second copy is
        // stored.
        const size_t from = i < count ? i : space;
        out.put_u16(table + i * 4, unsigned(font.glyphs[from].width));
        out.put_u16(table + i * 4 + 2, unsigned(offsets[from]));
    }
    const size_t face = out.bytes.size();
    for (char c : font.face)
        out.u8(uint8_t(c));
    out.u8(0);

    // Table offsets have 16 bits, and a larger one was cut off above. Such a file is itself longer
    // than 0xFFFF, so it is refused here before it can be returned.
    if (out.bytes.size() > 0xFFFF || font.copyright.size() > copyright_size)
        throw std::runtime_error(font.face + ": does not fit a Windows 2.0 font file");
    // The size field follows the two-byte version, hence offset 2.
    out.put_u32(2, uint32_t(out.bytes.size()));
    out.put_u32(face_field, uint32_t(face));
    out.put_u32(bits_field, uint32_t(bits));
    return std::move(out.bytes);
}

} // namespace fontgen
