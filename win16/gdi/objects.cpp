/*
 * Keeps GDI objects in numbered slots and resolves the 16-bit handles that callers pass around.
 * Lookups and changes go through table(), which picks the live Session's table or else the
 * process's own, so a handle has meaning only in the table that issued it. add fills a slot;
 * remove_object empties it and queues it for reuse, without asking in_use, so that check belongs
 * to the caller.
 */
#include "gdi/objects.h"

#include <array>
#include <cassert>
#include <deque>
#include <optional>

namespace gdi {

namespace {

struct Slot {
    // Empty while the slot waits in free_slots; slot() then answers null for its handle.
    std::optional<Object> object;
    bool stock = false;
    // Remembers that add raised live for this object, so that remove_object lowers it exactly
    // once.
    bool counted = false;
};

} // namespace

struct Table {
    std::deque<Slot> slots;          // slot i has handle i + 1; a deque keeps references stable
    std::deque<uint16_t> free_slots; // reused oldest first, so a stale handle stays stale longer
    int live = 0;
    std::array<uint16_t, SYSTEM_FIXED_FONT + 1> stock{};
    uint16_t default_bitmap = 0;
};

namespace {

// The last index, 0xFFFE, gives handle 0xFFFF; one slot more would wrap the 16-bit handle to 0,
// which means none.
constexpr size_t max_slots = 0xFFFF;

uint16_t add(Table& t, Object object, bool stock, bool count) {
    size_t index;
    if (!t.free_slots.empty()) {
        index = t.free_slots.front();
        t.free_slots.pop_front();
    } else {
        if (t.slots.size() >= max_slots) return 0;
        index = t.slots.size();
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.object = std::move(object);
    s.stock = stock;
    s.counted = count && !stock;
    if (s.counted) ++t.live;
    return uint16_t(index + 1);
}

// The stock objects of the system, in the order of their indexes. The fonts
// of other names map to the two fonts there are: the fixed ones to the fixed
// system font, the others to the system font.
Table make_table() {
    // Objects go straight into t, not through table(), whose own static is initialised by this
    // function. With no free slots yet, handles follow the order of the calls: WHITE_BRUSH gets 1,
    // SYSTEM_FIXED_FONT 15 and the default bitmap 16, so reordering the calls renumbers them.
    Table t;
    auto stock = [&](int index, Object o) {
        t.stock[size_t(index)] = add(t, std::move(o), true, false);
    };
    stock(WHITE_BRUSH, BrushObject{BS_SOLID, RGB(255, 255, 255)});
    stock(LTGRAY_BRUSH, BrushObject{BS_SOLID, RGB(192, 192, 192)});
    stock(GRAY_BRUSH, BrushObject{BS_SOLID, RGB(128, 128, 128)});
    stock(DKGRAY_BRUSH, BrushObject{BS_SOLID, RGB(64, 64, 64)});
    stock(BLACK_BRUSH, BrushObject{BS_SOLID, RGB(0, 0, 0)});
    stock(NULL_BRUSH, BrushObject{BS_NULL, 0});
    stock(WHITE_PEN, PenObject{PS_SOLID, 0, RGB(255, 255, 255)});
    stock(BLACK_PEN, PenObject{PS_SOLID, 0, RGB(0, 0, 0)});
    stock(NULL_PEN, PenObject{PS_NULL, 0, 0});
    stock(OEM_FIXED_FONT, FontObject{true});
    stock(ANSI_FIXED_FONT, FontObject{true});
    stock(ANSI_VAR_FONT, FontObject{false});
    stock(SYSTEM_FONT, FontObject{false});
    stock(DEVICE_DEFAULT_FONT, FontObject{false});
    stock(SYSTEM_FIXED_FONT, FontObject{true});
    // The 1 x 1 monochrome bitmap that every memory context starts with.
    t.default_bitmap = add(t, BitmapObject{std::make_shared<Surface>(1, 1, 0), 1}, true, false);
    return t;
}

// The table of the run that lives now, if any.
Table*& run_table() {
    static Table* table = nullptr;
    return table;
}

Table& table() {
    if (Table* t = run_table()) return *t;
    static Table process_table = make_table();
    return process_table;
}

Slot* slot(uint16_t handle) {
    Table& t = table();
    if (handle == 0 || handle > t.slots.size()) return nullptr;
    Slot& s = t.slots[handle - 1u];
    return s.object ? &s : nullptr;
}

bool holds(const DcAttributes& a, uint16_t h) {
    return a.pen.value == h || a.brush.value == h || a.font.value == h || a.bitmap.value == h;
}

} // namespace

uint16_t add_object(Object object, bool count) {
    return add(table(), std::move(object), false, count);
}

uint16_t stock_handle(int index) {
    if (index < 0 || size_t(index) >= table().stock.size()) return 0;
    return table().stock[size_t(index)];
}

uint16_t default_bitmap() {
    return table().default_bitmap;
}

bool is_stock(uint16_t handle) {
    Slot* s = slot(handle);
    return s && s->stock;
}

// Stock objects stay. A second call before the slot is reused finds it empty and stops, so one
// index is not queued twice and later shared by two objects.
void remove_object(uint16_t handle) {
    Slot* s = slot(handle);
    if (!s || s->stock) return;
    if (s->counted) --table().live;
    s->object.reset();
    s->counted = false;
    table().free_slots.push_back(uint16_t(handle - 1));
}

Object* find_object(uint16_t handle) {
    Slot* s = slot(handle);
    return s ? &*s->object : nullptr;
}

// Searches in handle order, which is not creation order once freed slots have been reused; stock
// objects are offered to match too.
uint16_t find_handle(const std::function<bool(const Object&)>& match) {
    Table& t = table();
    for (size_t i = 0; i < t.slots.size(); ++i)
        if (t.slots[i].object && match(*t.slots[i].object)) return uint16_t(i + 1);
    return 0;
}

bool in_use(uint16_t handle) {
    for (Slot& s : table().slots) {
        const DcObject* dc = s.object ? std::get_if<DcObject>(&*s.object) : nullptr;
        if (!dc) continue;
        if (holds(dc->now, handle)) return true;
        for (const DcAttributes& a : dc->saved)
            if (holds(a, handle)) return true;
    }
    return false;
}

Session::Session() : table_(std::make_unique<Table>(make_table())) {
    assert(!run_table() && "one run's GDI objects at a time");
    run_table() = table_.get();
}

Session::~Session() {
    // Detach first: table_ is destroyed after this body, and table() must not hand out a table
    // that is going away.
    run_table() = nullptr;
}

int live_objects() {
    return table().live;
}

} // namespace gdi
