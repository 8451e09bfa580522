// Rectangles, single pixels, and what a context may draw on.
#include <algorithm>
#include <utility>

#include <windows.h>

#include "gdi/canvas.h"
#include "gdi/objects.h"

using namespace gdi;

namespace {

Box box_of(const RECT& r) {
    return Box{r.left, r.top, r.right, r.bottom};
}

Box logical_to_surface(const DcObject& dc, const Box& b) {
    return b.offset(dc.origin_x, dc.origin_y);
}

bool any_visible(const DcObject& dc, const Box& logical) {
    if (logical.empty()) return false;
    Box b = logical_to_surface(dc, logical);
    std::vector<Box> clip = clip_boxes(dc);
    return std::any_of(clip.begin(), clip.end(),
                       [&](const Box& c) { return !c.intersect(b).empty(); });
}

} // namespace

// The pen's outline lies inside the rectangle, its right and bottom edges
// excluded as always: a pen w pixels wide covers the outermost w rows and
// columns of [left, right) x [top, bottom), and the brush fills what is
// inside them. For the one-pixel pens that is exactly Windows' figure; for
// wider ones it is the figure of Windows' inside-frame pens, which keeps a
// frame drawn inside a border from spilling over it. Without a pen the brush
// fills [left, right - 1) x [top, bottom - 1), one pixel less each way, as on Windows.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return FALSE;
    left = word(left);
    top = word(top);
    right = word(right);
    bottom = word(bottom);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const PenObject* pen = find<PenObject>(dc->now.pen.value);
    const BrushObject* brush = find<BrushObject>(dc->now.brush.value);
    Canvas canvas(*dc);
    Box inside{left, top, right - 1, bottom - 1};
    if (pen && pen->visible()) {
        int w = pen->thickness();
        uint32_t p = canvas.device(pen->color);
        Box outer{left, top, right, bottom};
        inside = Box{left + w, top + w, right - w, bottom - w};
        if (inside.empty()) {
            canvas.fill(outer, p);
            return TRUE;
        }
        canvas.fill(Box{left, top, right, inside.top}, p);
        canvas.fill(Box{left, inside.bottom, right, bottom}, p);
        canvas.fill(Box{left, inside.top, inside.left, inside.bottom}, p);
        canvas.fill(Box{inside.right, inside.top, right, inside.bottom}, p);
    }
    if (brush && brush->visible()) canvas.fill(inside, canvas.device(brush->color));
    return TRUE;
}

int FillRect(HDC hdc, LPCRECT rect, HBRUSH hbrush) {
    DcObject* dc = find<DcObject>(hdc.value);
    const BrushObject* brush = find<BrushObject>(hbrush.value);
    if (!dc || !rect || !brush) return 0;
    if (brush->visible()) {
        Canvas canvas(*dc);
        canvas.fill(box_of(*rect), canvas.device(brush->color));
    }
    return 1;
}

// A frame one pixel wide along the inside of the rectangle.
int FrameRect(HDC hdc, LPCRECT rect, HBRUSH hbrush) {
    DcObject* dc = find<DcObject>(hdc.value);
    const BrushObject* brush = find<BrushObject>(hbrush.value);
    if (!dc || !rect || !brush) return 0;
    Box b = box_of(*rect);
    if (b.empty() || !brush->visible()) return 1;
    Canvas canvas(*dc);
    uint32_t p = canvas.device(brush->color);
    canvas.fill(Box{b.left, b.top, b.right, b.top + 1}, p);
    canvas.fill(Box{b.left, b.bottom - 1, b.right, b.bottom}, p);
    canvas.fill(Box{b.left, b.top + 1, b.left + 1, b.bottom - 1}, p);
    canvas.fill(Box{b.right - 1, b.top + 1, b.right, b.bottom - 1}, p);
    return 1;
}

// The frame that marks the keyboard focus: one pixel wide along the inside
// of the rectangle, every other pixel inverted in a checkerboard aligned to
// the context's origin, so that the same call again takes it away.
void DrawFocusRect(HDC hdc, LPCRECT rect) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || !rect) return;
    Box b = box_of(*rect);
    if (b.empty()) return;
    Canvas canvas(*dc);
    int bits = canvas.bits_pixel();
    auto invert = [bits](uint32_t& d, int x, int y) {
        if (((x + y) & 1) == 0) d = device_pixel(inverted_pixel(d), bits);
    };
    canvas.each(Box{b.left, b.top, b.right, b.top + 1}, invert);
    if (b.bottom - b.top > 1) canvas.each(Box{b.left, b.bottom - 1, b.right, b.bottom}, invert);
    canvas.each(Box{b.left, b.top + 1, b.left + 1, b.bottom - 1}, invert);
    if (b.right - b.left > 1)
        canvas.each(Box{b.right - 1, b.top + 1, b.right, b.bottom - 1}, invert);
}

// Returns the colour set, which on a bitmap of few colours is the nearest it
// holds; CLR_INVALID where the pixel may not be drawn.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    DcObject* dc = find<DcObject>(hdc.value);
    x = word(x);
    y = word(y);
    if (!dc || !PtVisible(hdc, x, y)) return CLR_INVALID;
    Canvas canvas(*dc);
    uint32_t p = canvas.device(color);
    canvas.plot(x, y, p);
    return colorref_of(p);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    const DcObject* dc = find<DcObject>(hdc.value);
    x = word(x);
    y = word(y);
    if (!dc || !PtVisible(hdc, x, y)) return CLR_INVALID;
    return colorref_of(dc->surface->at(x + dc->origin_x, y + dc->origin_y));
}

BOOL PtVisible(HDC hdc, int x, int y) {
    const DcObject* dc = find<DcObject>(hdc.value);
    x = word(x);
    y = word(y);
    return dc && any_visible(*dc, Box{x, y, x + 1, y + 1});
}

BOOL RectVisible(HDC hdc, LPCRECT rect) {
    const DcObject* dc = find<DcObject>(hdc.value);
    return dc && rect && any_visible(*dc, box_of(*rect));
}
