#include "fontgen/raster.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

#include "fontgen/cp1252.h"

namespace fontgen {
namespace {

struct Point {
    int x, y;
};

std::string describe(unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("character 0x") + digits[c >> 4] + digits[c & 15];
}

// Whether emboldening sets pixel x of row y of the source: it widens each
// stroke to the right, but never closes the gap of a single pixel before the
// next stroke, so that quotes, '#' and the like stay open.
bool emboldened(const Bitmap& ink, int x, int y, int embolden) {
    if (ink.at(x, y)) return true;
    for (int e = 1; e <= embolden; ++e)
        if (ink.at(x - e, y) && !ink.at(x + 1, y)) return true;
    return false;
}

// The glyph's pixels in cell coordinates: x from the pen, y from the top.
std::vector<Point> ink_points(const SourceGlyph& g, const Recipe& recipe) {
    std::vector<Point> points;
    for (int y = 0; y < g.ink.height; ++y)
        for (int x = 0; x < g.ink.width + recipe.embolden; ++x)
            if (emboldened(g.ink, x, y, recipe.embolden))
                points.push_back({g.left + x, recipe.ascent - g.top + y});
    return points;
}

Bitmap place(unsigned char c, const SourceGlyph& g, const Recipe& recipe) {
    std::vector<Point> points = ink_points(g, recipe);
    int min_x = INT_MAX, max_x = INT_MIN;
    for (const Point& p : points) {
        if (p.y < 0 || p.y >= recipe.height)
            throw std::runtime_error(describe(c) + " does not fit the cell's height");
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
    }
    int width = recipe.fixed_width;
    int shift = 0;
    if (recipe.fixed_width == 0) {
        width = g.advance + recipe.embolden;
        if (!points.empty()) {
            shift = std::max(0, -min_x);
            width = std::max(width + shift, max_x + shift + 1);
        }
    } else if (!points.empty() && (min_x < 0 || max_x >= recipe.fixed_width)) {
        throw std::runtime_error(describe(c) + " does not fit the fixed width");
    }
    Bitmap cell(width, recipe.height);
    for (const Point& p : points)
        cell.set(p.x + shift, p.y);
    return cell;
}

// A hollow box over the ink of `model`, with its strokes: the default character.
Bitmap box_like(const Bitmap& model, const Recipe& recipe) {
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = 0; y < model.height; ++y)
        for (int x = 0; x < model.width; ++x)
            if (model.at(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (left > right) throw std::runtime_error("'H' has no ink to size the default box");
    Bitmap box(model.width, model.height);
    const int stem = 1 + recipe.embolden;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (y == top || y == bottom || x < left + stem || x > right - stem) box.set(x, y);
    return box;
}

} // namespace

FontImage rasterize(const Recipe& recipe, const SourceFont& source) {
    FontImage font;
    font.face = std::string(recipe.face);
    font.copyright = std::string(recipe.copyright);
    font.height = recipe.height;
    font.ascent = recipe.ascent;
    font.internal_leading = std::max(0, recipe.height - source.pixel_size());
    font.points = (source.pixel_size() * 72 + font.resolution / 2) / font.resolution;
    font.weight = recipe.weight;
    font.pixel_width = recipe.fixed_width;
    font.pitch_and_family = uint8_t(recipe.family | (recipe.fixed_width == 0 ? 1 : 0));

    std::vector<std::optional<Bitmap>> cells;
    for (unsigned c = font.first_char; c <= font.last_char; ++c) {
        const char32_t code = cp1252_to_unicode(static_cast<unsigned char>(c));
        const auto g = code ? source.glyph(code) : std::nullopt;
        cells.push_back(g ? std::optional(place(static_cast<unsigned char>(c), *g, recipe))
                          : std::nullopt);
    }
    const auto& model = cells['H' - font.first_char];
    if (!model) throw std::runtime_error("the source has no 'H'");
    const Bitmap box = box_like(*model, recipe);
    for (auto& cell : cells)
        font.glyphs.push_back(cell ? *cell : box);

    font.average_width = font.glyph('x').width;
    for (const Bitmap& g : font.glyphs)
        font.max_width = std::max(font.max_width, g.width);
    return font;
}

} // namespace fontgen
