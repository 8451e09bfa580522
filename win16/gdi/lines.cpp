// Lines from the current position, with the context's pen.
#include <cstdlib>

#include <windows.h>

#include "gdi/canvas.h"
#include "gdi/objects.h"

using namespace gdi;

namespace {

// The pixels from (x0, y0) towards (x1, y1) by Bresenham's rule, the last one
// left out, as Windows leaves it for the next line to draw. A pen w pixels
// wide covers, at each of them, w pixels across the line's main direction
// (a column of w for a line that runs more across than down, a row of w
// otherwise), starting (w - 1) / 2 pixels before the line: a 2-pixel pen
// covers the line's own pixels and those below it or to its right. Where a
// line starts at the end of the one before, a w x w square at the joint
// fills the corner between the two.
void draw_line(Canvas& canvas, int x0, int y0, int x1, int y1, int w, bool joined, uint32_t p) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int before = (w - 1) / 2;
    if (joined && w > 1)
        canvas.fill(Box{x0 - before, y0 - before, x0 - before + w, y0 - before + w}, p);
    if (dx >= dy) {
        int err = 2 * dy - dx;
        for (int i = 0, x = x0, y = y0; i < dx; ++i, x += sx) {
            canvas.fill(Box{x, y - before, x + 1, y - before + w}, p);
            if (err > 0) {
                y += sy;
                err -= 2 * dx;
            }
            err += 2 * dy;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0, x = x0, y = y0; i < dy; ++i, y += sy) {
            canvas.fill(Box{x - before, y, x - before + w, y + 1}, p);
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
        }
    }
}

} // namespace

DWORD MoveTo(HDC hdc, int x, int y) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return 0;
    DWORD old = DWORD(MAKELONG(dc->now.x, dc->now.y));
    dc->now.x = word(x);
    dc->now.y = word(y);
    dc->now.joined = false;
    return old;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return FALSE;
    x = word(x);
    y = word(y);
    const PenObject* pen = find<PenObject>(dc->now.pen.value);
    if (pen && pen->visible()) {
        Canvas canvas(*dc);
        draw_line(canvas, dc->now.x, dc->now.y, x, y, pen->thickness(), dc->now.joined,
                  canvas.device(pen->color));
    }
    dc->now.x = x;
    dc->now.y = y;
    dc->now.joined = true;
    return TRUE;
}
