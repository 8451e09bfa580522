// PatBlt and BitBlt: the brush, a source context and the destination
// combined by a raster operation.
#include <algorithm>
#include <utility>
#include <vector>

#include <windows.h>

#include "gdi/canvas.h"
#include "gdi/objects.h"
#include "gdi/rop.h"

using namespace gdi;

namespace {

// The pixels of a rectangle of the source, copied before the destination
// changes (the two may be the same surface), and the part of the rectangle
// that lies on the source's surface (offsets from its corner): only those
// pixels exist.
struct SourcePixels {
    int width = 0;
    std::vector<uint32_t> pixels;
    Box present;
};

SourcePixels read_source(const DcObject& src, int x, int y, int width, int height) {
    SourcePixels out;
    out.width = width;
    out.pixels.resize(size_t(width) * size_t(height));
    const Surface& s = *src.surface;
    const int sx = x + src.origin_x, sy = y + src.origin_y;
    out.present = Box{0, 0, width, height}.intersect(Box{-sx, -sy, s.width - sx, s.height - sy});
    if (out.present.empty()) return out;
    for (int j = out.present.top; j < out.present.bottom; ++j) {
        const uint32_t* from =
            &s.pixels[size_t(sy + j) * size_t(s.width) + size_t(sx + out.present.left)];
        std::copy(from, from + (out.present.right - out.present.left),
                  &out.pixels[size_t(j) * size_t(width) + size_t(out.present.left)]);
    }
    return out;
}

// Whether a pixel of the source is the destination's own as it is: colour
// kept in full on both sides (neither monochrome nor the 16 colours).
bool same_colours(const DcObject& src, const DcObject& dst) {
    auto full = [](int bits) { return bits != 1 && bits != 4; };
    return full(src.bits_pixel) && full(dst.bits_pixel);
}

// A source pixel as the destination holds it. Between monochrome and colour
// the contexts' colours decide, as on Windows: a monochrome source gives the
// destination's text colour for black and its background colour for white;
// a colour source gives white where it has its own background colour and
// black elsewhere.
uint32_t convert(uint32_t pixel, const DcObject& src, const DcObject& dst) {
    if (src.bits_pixel == 1 && dst.bits_pixel != 1) {
        COLORREF c = pixel == white_pixel ? dst.now.bk_color : dst.now.text_color;
        return device_pixel(pixel_of(c), dst.bits_pixel);
    }
    if (src.bits_pixel != 1 && dst.bits_pixel == 1)
        return pixel == device_pixel(pixel_of(src.now.bk_color), src.bits_pixel) ? white_pixel
                                                                                 : black_pixel;
    return device_pixel(pixel, dst.bits_pixel);
}

} // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    DcObject* dc = find<DcObject>(hdc.value);
    uint8_t index = rop_index(rop);
    if (!dc || rop_uses_source(index)) return FALSE;
    x = word(x);
    y = word(y);
    width = word(width);
    height = word(height);
    // A negative extent reaches back from (x, y).
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    const BrushObject* brush = find<BrushObject>(dc->now.brush.value);
    if (rop_uses_pattern(index) && (!brush || !brush->visible())) return TRUE;
    Canvas canvas(*dc);
    uint32_t p = brush ? canvas.device(brush->color) : 0;
    int bits = canvas.bits_pixel();
    canvas.each(Box{x, y, x + width, y + height},
                [&](uint32_t& d, int, int) { d = device_pixel(rop_apply(index, p, 0, d), bits); });
    return TRUE;
}

// Copies width x height pixels from (xSrc, ySrc) of `src` to (x, y) of
// `dst`, through the destination's clip region. Pixels outside the source's
// surface leave the destination as it is.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
    uint8_t index = rop_index(rop);
    if (!rop_uses_source(index)) return PatBlt(dst, x, y, width, height, rop);
    DcObject* d = find<DcObject>(dst.value);
    const DcObject* s = find<DcObject>(src.value);
    x = word(x);
    y = word(y);
    width = word(width);
    height = word(height);
    xSrc = word(xSrc);
    ySrc = word(ySrc);
    if (!d || !s || width < 0 || height < 0) return FALSE;
    SourcePixels source = read_source(*s, xSrc, ySrc, width, height);
    const BrushObject* brush = find<BrushObject>(d->now.brush.value);
    if (rop_uses_pattern(index) && (!brush || !brush->visible())) return TRUE;
    Canvas canvas(*d);
    uint32_t p = brush ? canvas.device(brush->color) : 0;
    int bits = canvas.bits_pixel();
    if (index == rop_index(SRCCOPY) && same_colours(*s, *d)) {
        // A plain copy: each present pixel as the source has it.
        canvas.each_run(Box{x, y, x + width, y + height},
                        [&](uint32_t* px, int lx, int ly, int count) {
                            const int j = ly - y;
                            if (j < source.present.top || j >= source.present.bottom) return;
                            const int from = std::max(lx - x, source.present.left);
                            const int to = std::min(lx - x + count, source.present.right);
                            const uint32_t* row = &source.pixels[size_t(j) * size_t(width)];
                            for (int i = from; i < to; ++i)
                                px[i - (lx - x)] = row[i] & 0xFFFFFF;
                        });
        return TRUE;
    }
    canvas.each(Box{x, y, x + width, y + height}, [&](uint32_t& px, int lx, int ly) {
        size_t k = size_t(ly - y) * size_t(width) + size_t(lx - x);
        if (!source.present.contains(lx - x, ly - y)) return;
        px = device_pixel(rop_apply(index, p, convert(source.pixels[k], *s, *d), px), bits);
    });
    return TRUE;
}
