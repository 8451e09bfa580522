// The two bitmap fonts of the system, read from Windows font files (.fnt):
// the system font, which every device context starts with, and the fixed
// system font. Both are drawn pixel for pixel, never smoothed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace gdi {

class BitmapFont {
  public:
    // Reads a Windows 2.0 or 3.0 raster font file; nothing when malformed.
    static std::optional<BitmapFont> parse_fnt(std::span<const uint8_t> bytes);

    const TEXTMETRIC& metrics() const { return metrics_; }
    int height() const { return metrics_.tmHeight; }
    int ascent() const { return metrics_.tmAscent; }
    // The row of the cell that underlines a marked character (a mnemonic):
    // the one just below the baseline, and never below the cell.
    int underline_row() const { return std::min(ascent() + 1, height() - 1); }
    // The face name stored in the file ("System", "Fixedsys"); empty when it has none.
    const std::string& face() const { return face_; }
    // Whether `c` lies in the font's range, tmFirstChar to tmLastChar; a character
    // outside it is measured and drawn as the default character.
    bool has_char(unsigned char c) const;
    // Advance width of a character; characters outside the font take the default character's.
    int char_width(unsigned char c) const;
    int text_width(std::string_view text) const;
    // Whether pixel (x, y) of the glyph of `c` is set; y from the top of the cell.
    // Outside the glyph's cell every pixel is clear.
    bool pixel(unsigned char c, int x, int y) const;
    // Calls f(x, y) for each set pixel of the glyph of `c`, row by row from
    // the top and left to right in a row: the pixels pixel() finds, in that
    // order, without a look-up each.
    template <class F> void each_pixel(unsigned char c, F&& f) const {
        const Glyph& g = glyph(c);
        const int h = height();
        const uint8_t* first = bitmaps_.data() + g.offset;
        for (int y = 0; y < h; ++y)
            for (int left = 0; left < g.width; left += 8) {
                const unsigned byte = first[size_t(left / 8) * size_t(h) + size_t(y)];
                if (byte == 0) continue;
                const int span = std::min(8, g.width - left);
                for (int x = 0; x < span; ++x)
                    if ((byte >> (7 - x)) & 1) f(left + x, y);
            }
    }

  private:
    TEXTMETRIC metrics_{};
    std::string face_;
    struct Glyph {
        int width = 0;
        size_t offset = 0; // of its first column in bitmaps_
    };
    std::vector<Glyph> glyphs_; // tmFirstChar to tmLastChar
    // The glyphs' bitmaps as the file stores them (columns one byte wide,
    // top row first, the leftmost pixel in the high bit), read in place.
    std::vector<uint8_t> bitmaps_;
    const Glyph& glyph(unsigned char c) const;
};

const BitmapFont& system_font();
const BitmapFont& fixed_font();

} // namespace gdi
