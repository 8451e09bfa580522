// Builds small raster font files for the reader's tests, in either layout,
// with the offsets of the fields a test corrupts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace font_testing {

// The defaults describe a valid font of three characters, 'A' to 'C', and the reader's tests
// expect these very numbers.
struct FntRecipe {
    unsigned version = 0x200; // 0x200 or 0x300
    int height = 10;
    int ascent = 8;
    int internal_leading = 1;
    int external_leading = 2;
    int weight = 700;
    unsigned pitch_and_family = 0x21;
    int average_width = 5;
    int max_width = 17;
    unsigned first = 'A';
    unsigned default_offset = 1; // relative to `first`
    unsigned break_offset = 0;
    std::string face = "Test";
    // Chosen to fill one, two and three byte columns.
    std::vector<int> widths = {3, 12, 17}; // one glyph per character from `first`
    // The pattern of every glyph: whether pixel (x, y) of character `c` is set.
    std::function<bool(unsigned c, int x, int y)> ink = [](unsigned c, int x, int y) {
        // Depends on x, y and the character, so mixed-up rows, columns or glyphs show. For 'A'
        // (65), pixel (0, 0) gives 65 % 5 = 0 and is set; (1, 0) gives 72 % 5 = 2 and is not.
        return (unsigned(x) * 7u + unsigned(y) * 3u + c) % 5u < 2u;
    };
};

// Field offsets in the header.
enum : size_t {
    kVersion = 0,
    kSize = 2,
    kType = 66,
    kAscent = 74,
    kInternalLeading = 76,
    kPixHeight = 88,
    kFirstChar = 95,
    kLastChar = 96,
    kDefaultChar = 97,
    kBreakChar = 98,
    kFace = 105,
};

inline size_t header_size(unsigned version) {
    return version == 0x200 ? 118 : 148;
}
inline size_t entry_size(unsigned version) {
    return version == 0x200 ? 4 : 6;
}
// The offset of character table entry `i` (its width; the offset follows).
inline size_t entry_at(const FntRecipe& s, size_t i) {
    // Entry 2 is at 118 + 2 * 4 = 126 in version 0x200 and at 148 + 2 * 6 = 160 in 0x300.
    return header_size(s.version) + i * entry_size(s.version);
}

// Low byte first. The buffer must already reach past `at` + 1, as nothing is grown here.
inline void put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

inline std::vector<uint8_t> build_fnt(const FntRecipe& s) {
    const size_t count = s.widths.size();
    // One entry more than there are characters: the last has width 0 and points just past the
    // glyphs. The default recipe in version 0x200 takes 118 + 4 * 4 = 134 bytes before the first
    // glyph.
    std::vector<uint8_t> b(header_size(s.version) + (count + 1) * entry_size(s.version), 0);
    put16(b, kVersion, s.version);
    put16(b, 70, 96);
    put16(b, 72, 96);
    put16(b, kAscent, unsigned(s.ascent));
    put16(b, kInternalLeading, unsigned(s.internal_leading));
    put16(b, 78, unsigned(s.external_leading));
    put16(b, 83, unsigned(s.weight));
    put16(b, kPixHeight, unsigned(s.height));
    b[90] = uint8_t(s.pitch_and_family);
    put16(b, 91, unsigned(s.average_width));
    put16(b, 93, unsigned(s.max_width));
    b[kFirstChar] = uint8_t(s.first);
    b[kLastChar] = uint8_t(s.first + count - 1);
    b[kDefaultChar] = uint8_t(s.default_offset);
    b[kBreakChar] = uint8_t(s.break_offset);
    for (size_t i = 0; i <= count; ++i) {
        const int width = i < count ? s.widths[i] : 0;
        // Glyphs are appended, so the current size is where this one starts: 134, 144 and 164 for
        // the default recipe, and 194 for the closing entry.
        const size_t offset = b.size();
        const size_t entry = entry_at(s, i);
        put16(b, entry, unsigned(width));
        if (s.version == 0x200)
            put16(b, entry + 2, unsigned(offset));
        else
            put32(b, entry + 2, uint32_t(offset));
        // A glyph is stored by byte columns, all rows of the first and then all of the next. Width
        // 12 rounds up to two columns, 20 bytes at height 10.
        for (int column = 0; column < (width + 7) / 8; ++column)
            for (int y = 0; y < s.height; ++y) {
                unsigned byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int x = column * 8 + bit;
                    // The leftmost pixel is the highest bit; bits beyond the width stay 0.
                    if (x < width && s.ink(unsigned(s.first + i), x, y)) byte |= 0x80u >> bit;
                }
                b.push_back(uint8_t(byte));
            }
    }
    if (!s.face.empty()) {
        put32(b, kFace, uint32_t(b.size()));
        b.insert(b.end(), s.face.begin(), s.face.end());
        b.push_back(0);
    }
    // Written last, when the length is final: 194 + 5 for "Test" and its zero makes 199.
    put32(b, kSize, uint32_t(b.size()));
    return b;
}

} // namespace font_testing
