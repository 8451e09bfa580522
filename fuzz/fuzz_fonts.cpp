// Arbitrary bytes as a Windows raster font file: the reader refuses them or
// gives a font every query of which stays inside what it read.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "gdi/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto font = gdi::BitmapFont::parse_fnt(std::span<const uint8_t>(data, size));
    if (!font) return 0;
    const TEXTMETRIC& tm = font->metrics();
    if (tm.tmHeight < 1 || tm.tmAscent + tm.tmDescent != tm.tmHeight ||
        tm.tmFirstChar > tm.tmLastChar || !font->has_char(tm.tmDefaultChar))
        std::abort();
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<unsigned char>(c);
        const int width = font->char_width(ch);
        if (width < 0) std::abort();
        for (int y = -1; y <= tm.tmHeight; ++y)
            for (int x = -1; x <= width; ++x)
                if (font->pixel(ch, x, y) && (x < 0 || y < 0 || x == width || y == tm.tmHeight))
                    std::abort(); // a pixel outside the glyph's cell
    }
    return 0;
}
