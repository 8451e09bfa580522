// PatBlt and BitBlt: the brush, a source context and the destination
// combined by a raster operation.
#include <utility>
#include <vector>

#include <windows.h>

#include "gdi/canvas.h"
#include "gdi/objects.h"
#include "gdi/rop.h"

using namespace gdi;

namespace {

// The pixels of a rectangle of the source, copied before the destination
// changes (the two may be the same surface), with whether each exists.
struct SourcePixels {
    int width = 0;
    std::vector<uint32_t> pixels;
    std::vector<bool> present;
};

SourcePixels read_source(const DcObject& src, int x, int y, int width, int height) {
    SourcePixels out;
    out.width = width;
    out.pixels.resize(size_t(width) * size_t(height));
    out.present.resize(out.pixels.size());
    const Surface& s = *src.surface;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            int sx = x + i + src.origin_x, sy = y + j + src.origin_y;
            if (sx < 0 || sy < 0 || sx >= s.width || sy >= s.height) continue;
            size_t k = size_t(j) * size_t(width) + size_t(i);
            out.pixels[k] = s.at(sx, sy);
            out.present[k] = true;
        }
    return out;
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
    canvas.each(Box{x, y, x + width, y + height}, [&](uint32_t& px, int lx, int ly) {
        size_t k = size_t(ly - y) * size_t(width) + size_t(lx - x);
        if (!source.present[k]) return;
        px = device_pixel(rop_apply(index, p, convert(source.pixels[k], *s, *d), px), bits);
    });
    return TRUE;
}
