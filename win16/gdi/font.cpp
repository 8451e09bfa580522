// Reading Windows raster font files (.fnt) and the two built-in fonts.
//
// A .fnt file is a FONTINFO header, a character table and the glyph bitmaps.
// Version 2.0 has a 118-byte header and table entries of a 16-bit width and a
// 16-bit offset; version 3.0 has a 148-byte header and 32-bit offsets. Each
// table has one entry per character from dfFirstChar to dfLastChar and one
// more (the absolute space) at the end. A glyph is stored in columns one byte
// wide: for a glyph w pixels wide, ceil(w / 8) columns of dfPixHeight bytes
// each, top row first, the leftmost pixel in the high bit.
#include "gdi/font.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

extern "C" const unsigned char win16_font_system[];
extern "C" const unsigned long win16_font_system_size;
extern "C" const unsigned char win16_font_fixed[];
extern "C" const unsigned long win16_font_fixed_size;

namespace gdi {
namespace {

// Limits of this reader, well above any screen font; they keep a hostile
// file from asking for huge glyphs.
constexpr int max_glyph_height = 255;
constexpr int max_glyph_width = 255;

constexpr size_t header_size_v2 = 118;
constexpr size_t header_size_v3 = 148;

// Field offsets in the FONTINFO header.
enum : size_t {
    dfVersion = 0,
    dfSize = 2,
    dfType = 66,
    dfVertRes = 70,
    dfHorizRes = 72,
    dfAscent = 74,
    dfInternalLeading = 76,
    dfExternalLeading = 78,
    dfItalic = 80,
    dfUnderline = 81,
    dfStrikeOut = 82,
    dfWeight = 83,
    dfCharSet = 85,
    dfPixHeight = 88,
    dfPitchAndFamily = 90,
    dfAvgWidth = 91,
    dfMaxWidth = 93,
    dfFirstChar = 95,
    dfLastChar = 96,
    dfDefaultChar = 97,
    dfBreakChar = 98,
    dfFace = 105,
};

// Little-endian reads from a buffer whose size the caller has checked.
struct Bytes {
    std::span<const uint8_t> data;
    unsigned u8(size_t at) const { return data[at]; }
    unsigned u16(size_t at) const { return unsigned(data[at]) | unsigned(data[at + 1]) << 8; }
    uint32_t u32(size_t at) const { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; }
    bool holds(size_t at, size_t count) const {
        return at <= data.size() && count <= data.size() - at;
    }
};

BitmapFont embedded(const unsigned char* data, unsigned long size, const char* name) {
    auto font = BitmapFont::parse_fnt(std::span<const uint8_t>(data, size));
    if (!font) {
        // The fonts are part of the program; a broken one is a build fault.
        std::fprintf(stderr, "win16: the embedded %s font is malformed\n", name);
        std::abort();
    }
    return std::move(*font);
}

} // namespace

std::optional<BitmapFont> BitmapFont::parse_fnt(std::span<const uint8_t> bytes) {
    Bytes in{bytes};
    if (!in.holds(0, header_size_v2)) return std::nullopt;
    const unsigned version = in.u16(dfVersion);
    if (version != 0x200 && version != 0x300) return std::nullopt;
    const size_t header_size = version == 0x200 ? header_size_v2 : header_size_v3;
    const size_t entry_size = version == 0x200 ? 4 : 6;

    // Everything must lie within the size the file declares, and the file
    // must hold that much.
    const size_t declared = in.u32(dfSize);
    if (declared > bytes.size() || declared < header_size) return std::nullopt;
    in.data = bytes.first(declared);

    if (in.u16(dfType) & 1) return std::nullopt; // a vector font
    const int height = int(in.u16(dfPixHeight));
    const int ascent = int(in.u16(dfAscent));
    const int internal_leading = int(in.u16(dfInternalLeading));
    const unsigned first = in.u8(dfFirstChar);
    const unsigned last = in.u8(dfLastChar);
    const unsigned default_char = first + in.u8(dfDefaultChar);
    const unsigned break_char = first + in.u8(dfBreakChar);
    if (height < 1 || height > max_glyph_height || ascent > height || internal_leading > ascent ||
        last < first || default_char > last || break_char > last)
        return std::nullopt;

    const size_t count = last - first + 1;
    const size_t table_end = header_size + (count + 1) * entry_size;
    if (!in.holds(header_size, (count + 1) * entry_size)) return std::nullopt;

    BitmapFont font;
    font.glyphs_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t entry = header_size + i * entry_size;
        const int width = int(in.u16(entry));
        const size_t offset = version == 0x200 ? in.u16(entry + 2) : in.u32(entry + 2);
        if (width > max_glyph_width) return std::nullopt;
        Glyph& g = font.glyphs_[i];
        g.width = width;
        if (width == 0) continue; // no bitmap, whatever its offset says
        const size_t columns = (size_t(width) + 7) / 8;
        if (offset < table_end || !in.holds(offset, columns * size_t(height))) return std::nullopt;
        g.offset = offset;
    }
    font.bitmaps_.assign(in.data.begin(), in.data.end());

    const size_t face = in.u32(dfFace);
    if (face != 0) {
        if (face < header_size || face >= declared) return std::nullopt;
        size_t end = face;
        while (end < declared && bytes[end] != 0)
            ++end;
        if (end == declared) return std::nullopt; // not terminated
        font.face_.assign(reinterpret_cast<const char*>(bytes.data() + face), end - face);
    }

    TEXTMETRIC& tm = font.metrics_;
    tm.tmHeight = int16_t(height);
    tm.tmAscent = int16_t(ascent);
    tm.tmDescent = int16_t(height - ascent);
    tm.tmInternalLeading = int16_t(internal_leading);
    tm.tmExternalLeading = int16_t(in.u16(dfExternalLeading));
    tm.tmAveCharWidth = int16_t(in.u16(dfAvgWidth));
    tm.tmMaxCharWidth = int16_t(in.u16(dfMaxWidth));
    tm.tmWeight = int16_t(in.u16(dfWeight));
    tm.tmItalic = BYTE(in.u8(dfItalic));
    tm.tmUnderlined = BYTE(in.u8(dfUnderline));
    tm.tmStruckOut = BYTE(in.u8(dfStrikeOut));
    tm.tmFirstChar = BYTE(first);
    tm.tmLastChar = BYTE(last);
    tm.tmDefaultChar = BYTE(default_char);
    tm.tmBreakChar = BYTE(break_char);
    // As in the file: the low bit set means a variable-pitch font.
    tm.tmPitchAndFamily = BYTE(in.u8(dfPitchAndFamily));
    tm.tmCharSet = BYTE(in.u8(dfCharSet));
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = int16_t(in.u16(dfHorizRes));
    tm.tmDigitizedAspectY = int16_t(in.u16(dfVertRes));
    return font;
}

const BitmapFont::Glyph& BitmapFont::glyph(unsigned char c) const {
    return has_char(c) ? glyphs_[c - metrics_.tmFirstChar]
                       : glyphs_[metrics_.tmDefaultChar - metrics_.tmFirstChar];
}

bool BitmapFont::has_char(unsigned char c) const {
    return c >= metrics_.tmFirstChar && c <= metrics_.tmLastChar;
}

int BitmapFont::char_width(unsigned char c) const {
    return glyph(c).width;
}

int BitmapFont::text_width(std::string_view text) const {
    int width = 0;
    for (char c : text)
        width += char_width(static_cast<unsigned char>(c));
    return width;
}

bool BitmapFont::pixel(unsigned char c, int x, int y) const {
    const Glyph& g = glyph(c);
    const int height = metrics_.tmHeight;
    if (x < 0 || y < 0 || x >= g.width || y >= height) return false;
    const uint8_t byte = bitmaps_[g.offset + size_t(x / 8) * size_t(height) + size_t(y)];
    return (byte >> (7 - x % 8)) & 1;
}

const BitmapFont& system_font() {
    static const BitmapFont font = embedded(win16_font_system, win16_font_system_size, "system");
    return font;
}

const BitmapFont& fixed_font() {
    static const BitmapFont font = embedded(win16_font_fixed, win16_font_fixed_size, "fixed");
    return font;
}

} // namespace gdi
