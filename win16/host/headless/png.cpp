// Screenshots as PNG files, written with libpng.
#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

#include "host/headless/headless.h"

namespace headless {

// Packs 0x00RRGGBB pixels into three-byte RGB rows and streams them through libpng to a file,
// which is closed on every return path.
const bool writes_png = true;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

bool write_png(const std::string& path, const uint32_t* pixels, int width, int height) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(size_t(width) * 3);
    // An error inside libpng after this point jumps back here and answers false. The row buffer is
    // built earlier, so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = pixels + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            // The cast keeps the low eight bits: 0x00123456 gives 0x12, 0x34, 0x56, and the top
            // byte is dropped.
            row[size_t(x) * 3 + 0] = png_byte(src[x] >> 16);
            row[size_t(x) * 3 + 1] = png_byte(src[x] >> 8);
            row[size_t(x) * 3 + 2] = png_byte(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here lets a failed write of buffered bytes turn the answer false; FileCloser cannot
    // report one.
    return std::fflush(file.get()) == 0;
}

} // namespace headless
