// A source font read through FreeType: a bitmap font (BDF, PCF, also gzipped)
// or an outline font rendered in black and white at a chosen pixel size.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "fontgen/bitmap.h"

namespace fontgen {

// One glyph as the source draws it: `ink` is placed with its top-left pixel
// `left` pixels right of the pen and `top` pixels above the baseline.
struct SourceGlyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    Bitmap ink;
};

class SourceFont {
  public:
    // Opens `path`; for an outline font, at `pixel_size` pixels to the em.
    // Throws std::runtime_error when the file cannot be read as a font.
    SourceFont(const std::string& path, int pixel_size);
    ~SourceFont();
    SourceFont(const SourceFont&) = delete;
    SourceFont& operator=(const SourceFont&) = delete;

    // The glyph of a Unicode character; nothing when the font has none.
    std::optional<SourceGlyph> glyph(char32_t code) const;
    // Pixels to the em: the size of a bitmap font, the chosen size otherwise.
    int pixel_size() const { return pixel_size_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }

  private:
    struct Library;
    std::unique_ptr<Library> library_;
    int pixel_size_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
};

} // namespace fontgen
