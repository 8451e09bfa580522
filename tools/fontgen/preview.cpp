/*
 * Draws the sample texts in each font onto one grey sheet in memory, then writes it enlarged as a
 * PNG. The sheet is measured first and drawn second, and both passes must add up the same widths,
 * heights and margins, because drawing does not check the sheet's bounds. Scaling happens only
 * while the rows are written, so all layout is in unscaled pixels.
 */
#include "fontgen/preview.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <png.h>

namespace fontgen {
namespace {

// The bytes are Windows-1252 codes and select glyphs directly, so each must lie between the font's
// first and last character. 0x7F and 0x81 have no character there and show the default box.
constexpr std::string_view samples[] = {
    "Score  Points  Time  00235  03:07  100:00  50",
    "Enter new dimensions:  Speed (click away)",
    "Zandorix Ten Most Excellent Players !",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz  0123456789",
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8e \x91\x92\x93\x94\x95\x96\x97\x98"
    "\x99\x9a\x9b\x9c\x9e\x9f \x7f\x81",
    "\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf\xb0\xb1\xb2\xb3\xb4\xb5\xb6"
    "\xb7\xb8\xb9\xba\xbb\xbc\xbd\xbe\xbf",
    "\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf\xd0\xd1\xd2\xd3\xd4\xd5"
    "\xd6\xd7\xd8\xd9\xda\xdb\xdc\xdd\xde\xdf",
    "\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef\xf0\xf1\xf2\xf3\xf4\xf5"
    "\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff",
};

constexpr int margin = 4;
constexpr uint8_t paper = 0xC0; // the info panel's light grey
constexpr uint8_t rule = 0xFF;  // a white line between the fonts

int text_width(const FontImage& font, std::string_view text) {
    int width = 0;
    for (char c : text)
        width += font.glyph(static_cast<unsigned char>(c)).width;
    return width;
}

struct Sheet {
    int width, height;
    std::vector<uint8_t> gray;
    // Sets only the ink, so the paper shows through elsewhere. The pen moves by the full cell
    // width, the same amount that text_width adds up.
    void draw(const FontImage& font, std::string_view text, int x, int y) {
        for (char ch : text) {
            const Bitmap& g = font.glyph(static_cast<unsigned char>(ch));
            for (int gy = 0; gy < g.height; ++gy)
                for (int gx = 0; gx < g.width; ++gx)
                    if (g.at(gx, gy)) gray[size_t(y + gy) * size_t(width) + size_t(x + gx)] = 0;
            x += g.width;
        }
    }
};

// Lets unique_ptr close the file on every way out of write_png, exceptions included.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void write_png(const std::string& path, const Sheet& sheet, int scale) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) throw std::runtime_error(path + ": cannot be written");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero. The null
    // test comes first, so png_jmpbuf is not reached when either struct could not be created.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(path + ": cannot be written as PNG");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(sheet.width * scale), png_uint_32(sheet.height * scale), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(sheet.width * scale));
    for (int y = 0; y < sheet.height * scale; ++y) {
        // Every sheet pixel becomes a square of scale by scale: at scale 4, output columns 4 to 7
        // all read sheet column 1, and each sheet row is written four times.
        for (int x = 0; x < sheet.width * scale; ++x)
            row[size_t(x)] =
                sheet.gray[size_t(y / scale) * size_t(sheet.width) + size_t(x / scale)];
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
}

} // namespace

void write_preview(const std::string& path, std::span<const FontImage> fonts, int scale) {
    int width = 0, height = margin;
    for (const FontImage& font : fonts) {
        for (std::string_view text : samples)
            width = std::max(width, text_width(font, text));
        // Must match the steps of y below. With ten samples, a font 16 pixels high adds 160 + 8 =
        // 168 rows, so two such fonts make a sheet of 4 + 336 = 340.
        height += int(std::size(samples)) * font.height + 2 * margin;
    }
    Sheet sheet{width + 2 * margin, height, {}};
    sheet.gray.assign(size_t(sheet.width) * size_t(sheet.height), paper);
    int y = margin;
    for (const FontImage& font : fonts) {
        for (std::string_view text : samples) {
            sheet.draw(font, text, margin, y);
            y += font.height;
        }
        // The rule lies between two margins and also follows the last font. In the example above
        // the rules are in rows 168 and 336, and y ends at 340, exactly the sheet's height.
        y += margin;
        for (int x = 0; x < sheet.width; ++x)
            sheet.gray[size_t(y) * size_t(sheet.width) + size_t(x)] = rule;
        y += margin;
    }
    write_png(path, sheet, scale);
}

} // namespace fontgen
