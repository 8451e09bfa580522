/*
 * Opens a font with FreeType, selects its Unicode map and size, and hands out single glyphs as
 * black-and-white bitmaps. The constructor must finish both choices first, because glyph() looks
 * characters up in that map and renders at that size. Calls to glyph() share the one FreeType
 * face.
 */
#include "fontgen/source.h"

#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontgen {

// Owns both handles. If the constructor throws halfway, this member is already built and still
// gets destroyed, hence the null tests; the face goes before the library it belongs to.
struct SourceFont::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

SourceFont::SourceFont(const std::string& path, int pixel_size)
    : library_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&library_->library))
        throw std::runtime_error("FreeType cannot be initialised");
    if (FT_New_Face(library_->library, path.c_str(), 0, &library_->face))
        throw std::runtime_error(path + ": not a font FreeType can read");
    FT_Face face = library_->face;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE))
        throw std::runtime_error(path + ": has no Unicode character map");
    if (FT_IS_SCALABLE(face)) {
        if (pixel_size <= 0 || FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel_size)))
            throw std::runtime_error(path + ": cannot be set to the pixel size");
        pixel_size_ = pixel_size;
    } else {
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0))
            throw std::runtime_error(path + ": has no bitmap strike");
        // FreeType gives sizes in 64ths of a pixel; adding 32 rounds to nearest, so 768 becomes
        // 12.
        pixel_size_ = int((face->available_sizes[0].y_ppem + 32) >> 6);
    }
    ascent_ = int(face->size->metrics.ascender >> 6);
    // The descender is negative below the baseline: -192 becomes -3, kept as 3.
    descent_ = int(-(face->size->metrics.descender >> 6));
}

SourceFont::~SourceFont() = default;

std::optional<SourceGlyph> SourceFont::glyph(char32_t code) const {
    FT_Face face = library_->face;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
    // Index 0 means the map has no glyph for the character.
    if (index == 0) return std::nullopt;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME))
        return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    SourceGlyph g;
    g.advance = int((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.ink = Bitmap(int(bitmap.width), int(bitmap.rows));
    for (int y = 0; y < g.ink.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < g.ink.width; ++x) {
            // Monochrome rows hold eight pixels a byte, leftmost in the top bit: x = 10 reads byte
            // 1, shifted right by 5.
            const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                ? (row[x / 8] >> (7 - x % 8)) & 1
                                : row[x] >= 128;
            if (on) g.ink.set(x, y);
        }
    }
    return g;
}

} // namespace fontgen
