// Icon and cursor objects, and DrawIcon.
#include "gdi/icon.h"

#include "gdi/canvas.h"
#include "gdi/objects.h"

namespace gdi {

HICON create_icon(int width, int height, std::vector<uint32_t> color,
                  const std::vector<uint8_t>& opaque, uintptr_t key) {
    size_t n = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || color.size() != n || opaque.size() != n) return HICON();
    IconObject icon;
    icon.width = width;
    icon.height = height;
    icon.color = std::move(color);
    icon.transparent.resize(n);
    for (size_t i = 0; i < n; ++i)
        icon.transparent[i] = opaque[i] ? 0 : 1;
    icon.key = key;
    return HICON(add_object(std::move(icon), false));
}

template <class T> static uint16_t find_keyed(uintptr_t key) {
    if (key == 0) return 0;
    return find_handle([&](const Object& o) {
        const T* t = std::get_if<T>(&o);
        return t && t->key == key;
    });
}

HICON find_icon(uintptr_t key) {
    return HICON(find_keyed<IconObject>(key));
}

bool destroy_icon(HICON icon) {
    if (!find<IconObject>(icon.value)) return false;
    remove_object(icon.value);
    return true;
}

HCURSOR create_cursor(uintptr_t key) {
    return HCURSOR(add_object(CursorObject{key}, false));
}

HCURSOR find_cursor(uintptr_t key) {
    return HCURSOR(find_keyed<CursorObject>(key));
}

} // namespace gdi

using namespace gdi;

// The icon's mask and colours combine with the screen as Windows combines
// them: the mask keeps the screen where it is transparent, and the colour
// bits are then added by exclusive or. An opaque pixel shows its colour; a
// transparent one (colour black in every icon here) leaves the screen.
BOOL DrawIcon(HDC hdc, int x, int y, HICON hicon) {
    DcObject* dc = find<DcObject>(hdc.value);
    const IconObject* icon = find<IconObject>(hicon.value);
    if (!dc || !icon) return FALSE;
    x = word(x);
    y = word(y);
    Canvas canvas(*dc);
    int bits = canvas.bits_pixel();
    canvas.each(Box{x, y, x + icon->width, y + icon->height}, [&](uint32_t& d, int lx, int ly) {
        size_t i = size_t(ly - y) * size_t(icon->width) + size_t(lx - x);
        uint32_t kept = icon->transparent[i] ? d : 0;
        d = device_pixel(kept ^ device_pixel(icon->color[i], bits), bits);
    });
    return TRUE;
}
