// Icon and cursor objects, and DrawIcon.
#include "gdi/icon.h"

#include <algorithm>
#include <utility>

#include "gdi/canvas.h"
#include "gdi/objects.h"

namespace gdi {

namespace {

void set_pixels(IconObject& icon, std::vector<uint32_t> color, const std::vector<uint8_t>& opaque) {
    const size_t n = size_t(icon.width) * size_t(icon.height);
    icon.color = std::move(color);
    icon.transparent.resize(n);
    uint8_t all_opaque = 1;
    for (size_t i = 0; i < n; ++i) {
        icon.transparent[i] = opaque[i] ? 0 : 1;
        all_opaque &= opaque[i] ? 1 : 0;
    }
    icon.opaque = all_opaque != 0;
}

// The pixels of an icon read when first needed, of the icon's size or else
// none at all.
void read_pixels(IconObject& icon) {
    IconBits bits = std::exchange(icon.decode, nullptr)(icon.encoded);
    icon.encoded = {};
    const size_t n = size_t(icon.width) * size_t(icon.height);
    if (bits.color.size() != n || bits.opaque.size() != n)
        bits = {std::vector<uint32_t>(n, 0), std::vector<uint8_t>(n, 0)};
    set_pixels(icon, std::move(bits.color), bits.opaque);
}

// The icon of a handle with its pixels made.
IconObject* ready_icon(HICON hicon) {
    IconObject* icon = find<IconObject>(hicon.value);
    if (icon && icon->decode) read_pixels(*icon);
    return icon;
}

} // namespace

HICON create_icon(int width, int height, std::vector<uint32_t> color,
                  const std::vector<uint8_t>& opaque, uintptr_t key) {
    size_t n = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || color.size() != n || opaque.size() != n) return HICON();
    IconObject icon;
    icon.width = width;
    icon.height = height;
    set_pixels(icon, std::move(color), opaque);
    icon.key = key;
    return HICON(add_object(std::move(icon), false));
}

HICON create_icon(int width, int height, IconDecoder decode, std::span<const uint8_t> encoded,
                  uintptr_t key) {
    if (width <= 0 || height <= 0 || !decode) return HICON();
    IconObject icon;
    icon.width = width;
    icon.height = height;
    icon.key = key;
    icon.decode = decode;
    icon.encoded = encoded;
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

IconImage icon_pixels(HICON hicon) {
    const IconObject* icon = ready_icon(hicon);
    if (!icon) return {};
    IconImage out{icon->width, icon->height, {}};
    out.argb.resize(icon->color.size());
    for (size_t i = 0; i < out.argb.size(); ++i)
        out.argb[i] = icon->transparent[i] ? 0 : 0xFF000000 | (icon->color[i] & 0xFFFFFF);
    return out;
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
    const IconObject* icon = ready_icon(hicon);
    if (!dc || !icon) return FALSE;
    x = word(x);
    y = word(y);
    Canvas canvas(*dc);
    int bits = canvas.bits_pixel();
    Box box{x, y, x + icon->width, y + icon->height};
    canvas.each_run(box, [&](uint32_t* d, int lx, int ly, int count) {
        size_t i = size_t(ly - y) * size_t(icon->width) + size_t(lx - x);
        const uint32_t* color = &icon->color[i];
        const uint8_t* transparent = &icon->transparent[i];
        if (bits == 32 && icon->opaque) { // the display's own pixels: the colours as they are
            std::copy(color, color + count, d);
            return;
        }
        if (bits == 32) {
            for (int k = 0; k < count; ++k)
                d[k] = ((transparent[k] ? d[k] : 0) ^ color[k]) & 0xFFFFFF;
            return;
        }
        for (int k = 0; k < count; ++k) {
            uint32_t kept = transparent[k] ? d[k] : 0;
            d[k] = device_pixel(kept ^ device_pixel(color[k], bits), bits);
        }
    });
    return TRUE;
}
