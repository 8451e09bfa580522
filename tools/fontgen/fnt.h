// Writing a raster font as a Windows 2.0 font file (.fnt).
#pragma once

#include <cstdint>
#include <vector>

#include "fontgen/font_image.h"

namespace fontgen {

// The file: the 118-byte FONTINFO header, the character table (a 16-bit
// width and a 16-bit file offset per character, and one more entry for the
// absolute space), the glyph bitmaps in byte-wide columns, and the face name.
// Throws std::runtime_error when the font does not fit the format's 64 KB.
std::vector<uint8_t> write_fnt(const FontImage& font);

} // namespace fontgen
