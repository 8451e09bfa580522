// Icons and cursors as the window system keeps them: icons are drawn by
// DrawIcon; cursors are only named, since the hosts show their own pointer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <windows.h>

namespace gdi {

// An icon of `width` x `height` pixels: `color` 0x00RRGGBB and `opaque` (1
// or 0) for each pixel, rows from the top. `key` names what it was made from
// (a resource), so that find_icon gives it again; 0 for none. NULL when the
// sizes disagree or the table is full.
HICON create_icon(int width, int height, std::vector<uint32_t> color,
                  const std::vector<uint8_t>& opaque, uintptr_t key = 0);
// An icon of `width` x `height` pixels whose pixels `decode` reads from
// `encoded` when the icon is first drawn or read, so that an icon loaded and
// never shown costs no decoding; `encoded` must last as long as the icon.
// Pixels of another size than the icon's leave it transparent.
struct IconBits {
    std::vector<uint32_t> color;
    std::vector<uint8_t> opaque;
};
using IconDecoder = IconBits (*)(std::span<const uint8_t> encoded);
HICON create_icon(int width, int height, IconDecoder decode, std::span<const uint8_t> encoded,
                  uintptr_t key);
HICON find_icon(uintptr_t key);
bool destroy_icon(HICON icon);

// An icon's pixels as 0xAARRGGBB, alpha 0xFF where it is opaque and 0 (with
// black) where it is transparent; empty for a handle that names no icon.
struct IconImage {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};
IconImage icon_pixels(HICON icon);

HCURSOR create_cursor(uintptr_t key);
HCURSOR find_cursor(uintptr_t key);

} // namespace gdi
