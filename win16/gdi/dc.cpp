// Device contexts: window contexts for the window manager, memory contexts
// for the program, and the objects selected into them.
#include "gdi/dc.h"

#include <windows.h>

#include "gdi/objects.h"

namespace gdi {

// Every context starts with the black pen, the white brush, the system
// font, black text on a white opaque background and its position at (0, 0).
static DcAttributes default_attributes(bool memory) {
    DcAttributes a;
    a.pen = HPEN(stock_handle(BLACK_PEN));
    a.brush = HBRUSH(stock_handle(WHITE_BRUSH));
    a.font = HFONT(stock_handle(SYSTEM_FONT));
    if (memory) a.bitmap = HBITMAP(default_bitmap());
    return a;
}

HDC open_window_dc(std::shared_ptr<Surface> surface, int origin_x, int origin_y,
                   const Region& clip) {
    DcObject dc;
    dc.memory = false;
    dc.surface = std::move(surface);
    dc.bits_pixel = 32;
    dc.origin_x = origin_x;
    dc.origin_y = origin_y;
    dc.clip = clip;
    dc.now = default_attributes(false);
    return HDC(add_object(std::move(dc), true));
}

void close_window_dc(HDC hdc) {
    const DcObject* dc = find<DcObject>(hdc.value);
    if (dc && !dc->memory) remove_object(hdc.value);
}

// A memory context draws on its bitmap: all of it, from its top-left corner.
static void draw_on(DcObject& dc, const BitmapObject& bitmap) {
    dc.surface = bitmap.surface;
    dc.bits_pixel = bitmap.bits_pixel;
    dc.origin_x = dc.origin_y = 0;
    dc.clip = Region(Box{0, 0, bitmap.surface->width, bitmap.surface->height});
}

} // namespace gdi

using namespace gdi;

// The new context starts with the stock 1 x 1 monochrome bitmap, so that a
// bitmap made compatible with it before another is selected is monochrome,
// as on Windows. NULL asks for a context compatible with the display.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !find<DcObject>(hdc.value)) return HDC();
    DcObject dc;
    dc.memory = true;
    dc.now = default_attributes(true);
    draw_on(dc, *find<BitmapObject>(default_bitmap()));
    return HDC(add_object(std::move(dc), true));
}

// Only memory contexts are deleted; a window's context is released through
// the window manager. The objects selected stay alive and may be deleted now.
BOOL DeleteDC(HDC hdc) {
    const DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || !dc->memory) return FALSE;
    remove_object(hdc.value);
    return TRUE;
}

template <class H> static HGDIOBJ swap_in(H& slot, HGDIOBJ object) {
    H old = slot;
    slot = H(object);
    return old;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    DcObject* dc = find<DcObject>(hdc.value);
    Object* o = find_object(object.value);
    if (!dc || !o) return HGDIOBJ();
    if (std::holds_alternative<PenObject>(*o)) return swap_in(dc->now.pen, object);
    if (std::holds_alternative<BrushObject>(*o)) return swap_in(dc->now.brush, object);
    if (std::holds_alternative<FontObject>(*o)) return swap_in(dc->now.font, object);
    if (const auto* bitmap = std::get_if<BitmapObject>(o)) {
        // A bitmap goes into a memory context, and into one context at a time.
        if (!dc->memory) return HGDIOBJ();
        if (dc->now.bitmap == HBITMAP(object)) return object;
        if (!is_stock(object.value) && in_use(object.value)) return HGDIOBJ();
        draw_on(*dc, *bitmap);
        return swap_in(dc->now.bitmap, object);
    }
    return HGDIOBJ();
}

int SaveDC(HDC hdc) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return 0;
    dc->saved.push_back(dc->now);
    return int(dc->saved.size());
}

// `saved` is a level SaveDC returned, or -n for the n-th most recent; the
// levels after it are dropped.
BOOL RestoreDC(HDC hdc, int saved) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return FALSE;
    int count = int(dc->saved.size());
    int level = saved < 0 ? count + saved + 1 : saved;
    if (level < 1 || level > count) return FALSE;
    dc->now = dc->saved[size_t(level - 1)];
    dc->saved.resize(size_t(level - 1));
    if (dc->memory) draw_on(*dc, *find<BitmapObject>(dc->now.bitmap.value));
    return TRUE;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->now.bk_color;
    dc->now.bk_color = color;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    const DcObject* dc = find<DcObject>(hdc.value);
    return dc ? dc->now.bk_color : CLR_INVALID;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->now.text_color;
    dc->now.text_color = color;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    const DcObject* dc = find<DcObject>(hdc.value);
    return dc ? dc->now.text_color : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int old = dc->now.bk_mode;
    dc->now.bk_mode = mode;
    return old;
}

int GetBkMode(HDC hdc) {
    const DcObject* dc = find<DcObject>(hdc.value);
    return dc ? dc->now.bk_mode : 0;
}

// Drawing is in device pixels only, so MM_TEXT is the one mapping mode taken;
// any other is refused (0) rather than stored and then not honoured.
int SetMapMode(HDC hdc, int mode) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || mode != MM_TEXT) return 0;
    int old = dc->now.map_mode;
    dc->now.map_mode = mode;
    return old;
}

int GetMapMode(HDC hdc) {
    const DcObject* dc = find<DcObject>(hdc.value);
    return dc ? dc->now.map_mode : 0;
}

// In MM_TEXT a logical unit is a device pixel: the points stay as they are.
BOOL DPtoLP(HDC hdc, LPPOINT, int count) {
    return find<DcObject>(hdc.value) && count >= 0;
}
BOOL LPtoDP(HDC hdc, LPPOINT, int count) {
    return find<DcObject>(hdc.value) && count >= 0;
}
