// The table of GDI objects: pens, brushes, fonts, bitmaps, device contexts,
// and the icons and cursors that the window system keeps beside them. A
// handle is the 16-bit number of a slot; stock objects have the first slots
// and live as long as their table.
//
// Each run of the program has a table of its own (Session), so that what one
// run leaves behind is gone when it ends; outside a run, GDI works on a table
// that the process keeps for itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include <windows.h>

#include "gdi/font.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace gdi {

struct PenObject {
    UINT style = PS_SOLID;
    int width = 0; // 0 draws one pixel wide
    COLORREF color = 0;
    // Pixels across the line: a width of 0 or 1 draws one.
    int thickness() const { return width > 1 ? width : 1; }
    bool visible() const { return style != PS_NULL; }
};

struct BrushObject {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    bool visible() const { return style != BS_NULL; }
};

struct FontObject {
    bool fixed = false; // the fixed system font, else the system font
    const BitmapFont& face() const { return fixed ? fixed_font() : system_font(); }
};

struct BitmapObject {
    std::shared_ptr<Surface> surface;
    int bits_pixel = 32; // 1, 4 or 32: which pixels the surface may hold
};

// An icon: colour pixels (0x00RRGGBB, rows from the top) and the AND mask,
// 1 where the screen shows through. `key` names the resource it was loaded
// from, so that loading it again gives the same icon; 0 for none.
struct IconBits;

struct IconObject {
    int width = 0, height = 0;
    std::vector<uint32_t> color;
    std::vector<uint8_t> transparent;
    bool opaque = true; // no transparent pixel at all: drawn as a plain copy
    uintptr_t key = 0;
    // For an icon whose pixels are read when first needed, until they are:
    // what reads them (gdi/icon.h), and from what.
    IconBits (*decode)(std::span<const uint8_t> encoded) = nullptr;
    std::span<const uint8_t> encoded;
};

struct CursorObject {
    uintptr_t key = 0;
};

// What SaveDC keeps and RestoreDC brings back.
struct DcAttributes {
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    HBITMAP bitmap; // memory contexts only
    COLORREF text_color = 0x000000;
    COLORREF bk_color = 0xFFFFFF;
    int bk_mode = OPAQUE;
    int map_mode = MM_TEXT;
    int x = 0, y = 0;    // the current position
    bool joined = false; // whether a line ended there, so that the next one joins it
};

struct DcObject {
    bool memory = false;
    std::shared_ptr<Surface> surface; // the window's, or the selected bitmap's
    int bits_pixel = 32;
    int origin_x = 0, origin_y = 0; // surface pixel of logical (0, 0)
    Region clip;                    // surface pixels
    DcAttributes now;
    std::vector<DcAttributes> saved;
};

using Object = std::variant<PenObject, BrushObject, FontObject, BitmapObject, IconObject,
                            CursorObject, DcObject>;

struct Table;

// The objects of one run. While it lives, every GDI call works on its table,
// which starts with the stock objects alone, made in their fixed order (so
// that stock handles are the same in every run); when it goes, every object
// and context still in the table goes with it. One lives at a time.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    std::unique_ptr<Table> table_;
};

// GDI objects alive now in the table in use: pens, brushes, fonts and bitmaps
// that were created and not deleted, and device contexts that are open. Stock
// objects, icons and cursors do not count.
int live_objects();

// Adds an object and returns its handle value; 0 when the table is full.
// Objects that `count` are the ones live_objects() reports.
uint16_t add_object(Object object, bool count);
// Stock objects are made once, in a fixed order, before any other.
uint16_t stock_handle(int index);
uint16_t default_bitmap();
bool is_stock(uint16_t handle);
void remove_object(uint16_t handle);
Object* find_object(uint16_t handle);

template <class T> T* find(uint16_t handle) {
    Object* o = find_object(handle);
    return o ? std::get_if<T>(o) : nullptr;
}

// The first live object that `match` accepts; 0 for none.
uint16_t find_handle(const std::function<bool(const Object&)>& match);

// Whether `handle` is selected into a device context, or held by one of
// its saved states.
bool in_use(uint16_t handle);

} // namespace gdi
