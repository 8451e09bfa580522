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

// The columns the source glyph's ink spans, from the pen; empty when it has none.
struct Span {
    int first = INT_MAX, last = INT_MIN;
    bool empty() const { return first > last; }
};

Span ink_span(const SourceGlyph& g) {
    Span span;
    for (int y = 0; y < g.ink.height; ++y)
        for (int x = 0; x < g.ink.width; ++x)
            if (g.ink.at(x, y)) {
                span.first = std::min(span.first, g.left + x);
                span.last = std::max(span.last, g.left + x);
            }
    return span;
}

// The glyph's pixels in cell coordinates, x from the pen and y from the top,
// each stroke widened by `embolden` columns: to the right, or for a column
// that `toward_left` picks, to the left. A widening never closes the gap of
// a single pixel before the next stroke, so that quotes, '#' and the like
// stay open. Widened pixels stay in the columns from `lo` to before `hi`.
template <typename TowardLeft>
std::vector<Point> widened(const SourceGlyph& g, const Recipe& recipe, TowardLeft toward_left,
                           int lo = INT_MIN, int hi = INT_MAX) {
    const Bitmap& ink = g.ink;
    Bitmap out(ink.width + 2 * recipe.embolden, ink.height);
    const int pad = recipe.embolden;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            if (!ink.at(x, y)) continue;
            out.set(x + pad, y);
            const int step = toward_left(g.left + x) ? -1 : 1;
            for (int e = 1; e <= recipe.embolden; ++e) {
                const int to = x + e * step;
                if (ink.at(to + step, y) || g.left + to < lo || g.left + to >= hi) break;
                out.set(to + pad, y);
            }
        }
    std::vector<Point> points;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (out.at(x, y)) points.push_back({g.left + x - pad, recipe.ascent - g.top + y});
    return points;
}

// Widening that adds to the advance: every stroke grows to the right.
std::vector<Point> widened_beyond_advance(const SourceGlyph& g, const Recipe& recipe) {
    return widened(g, recipe, [](int) { return false; });
}

// Whether widening kept every distinction between the source's rows: two
// rows that differ in the source still differ in `points`, so that no serif,
// hook or bar has merged into the stem beside it.
bool keeps_rows_apart(const SourceGlyph& g, const Recipe& recipe,
                      const std::vector<Point>& points) {
    std::vector<std::vector<int>> rows(size_t(g.ink.height));
    for (const Point& p : points)
        rows[size_t(p.y - (recipe.ascent - g.top))].push_back(p.x);
    for (auto& row : rows)
        std::sort(row.begin(), row.end());
    auto same_source_row = [&](int a, int b) {
        for (int x = 0; x < g.ink.width; ++x)
            if (g.ink.at(x, a) != g.ink.at(x, b)) return false;
        return true;
    };
    for (int a = 0; a < g.ink.height; ++a)
        for (int b = a + 1; b < g.ink.height; ++b)
            if (rows[size_t(a)] == rows[size_t(b)] && !same_source_row(a, b)) return false;
    return true;
}

// Widening that keeps the advance where the glyph leaves room for it. A
// glyph with blank columns before its ink widens its strokes to the right,
// as far as its advance. A glyph whose ink starts at the pen but leaves a
// blank column after it widens them to the left, as far as the pen, and
// moves right by the widening, so that it too has a blank column before it;
// one of these that the recipe names widens them toward its middle instead.
// Where that would merge two rows that differ, or the ink fills the advance
// edge to edge, the strokes widen to the right and the cell grows.
std::vector<Point> widened_within_advance(unsigned char c, const SourceGlyph& g,
                                          const Recipe& recipe) {
    const Span span = ink_span(g);
    if (span.empty()) return {};
    const auto rightward = [](int) { return false; };
    if (span.first > 0) {
        auto points = widened(g, recipe, rightward, INT_MIN, g.advance);
        if (keeps_rows_apart(g, recipe, points)) return points;
        return widened(g, recipe, rightward);
    }
    std::vector<Point> points;
    if (recipe.inward.find(char(c)) != std::string_view::npos)
        points = widened(g, recipe, [&](int x) { return 2 * x > span.first + span.last; });
    else if (span.last + 1 < g.advance)
        points = widened(
            g, recipe, [](int) { return true; }, span.first);
    if (points.empty() || !keeps_rows_apart(g, recipe, points))
        points = widened(g, recipe, rightward);
    for (Point& p : points)
        p.x += recipe.embolden - span.first;
    return points;
}

Bitmap place(unsigned char c, const SourceGlyph& g, const Recipe& recipe) {
    const std::vector<Point> points = recipe.keep_advance ? widened_within_advance(c, g, recipe)
                                                          : widened_beyond_advance(g, recipe);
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
        width = g.advance + (recipe.keep_advance ? 0 : recipe.embolden);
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
