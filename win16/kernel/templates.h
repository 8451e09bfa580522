// The resource formats the window system reads: menu templates, dialog
// templates and icon groups, in their 16-bit layouts, and icon images.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kernel {

// Menu template: a header (version 0, header size 0), then items. An item is
// a 16-bit flags word, a 16-bit id unless MF_POPUP, and a zero-terminated
// text; a popup's items follow it; MF_END marks the last item of a level.
struct MenuItemTemplate {
    uint16_t flags = 0; // as in the template, MF_END included
    uint16_t id = 0;    // 0 for popups and separators
    std::string text;
    std::vector<MenuItemTemplate> items; // of a popup
};
std::optional<std::vector<MenuItemTemplate>> parse_menu(std::span<const uint8_t> bytes);

// Dialog template:
//   style (32), item count (8), x, y, cx, cy (16 each, dialog units),
//   menu (0; or 0xFF + 16-bit number; or a zero-terminated name),
//   class (a zero-terminated name, empty for the standard dialog class),
//   caption (zero-terminated), and with DS_SETFONT a point size (16) and a face name;
// then each item: x, y, cx, cy, id (16 each), style (32), class (one byte
// 0x80 button, 0x81 edit, 0x82 static, 0x83 list box, 0x84 scroll bar, 0x85
// combo box; or a zero-terminated name), text (0xFF + 16-bit number, or
// zero-terminated), and a count byte of creation data with that data.
struct DialogItemTemplate {
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint32_t style = 0;
    std::string class_name; // "button", "edit", "static", ... for the one-byte classes
    std::string text;
    uint16_t text_number = 0; // nonzero when the text is a resource number
    std::vector<uint8_t> creation_data;
};
struct DialogTemplate {
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string menu;
    uint16_t menu_number = 0;
    std::string class_name;
    std::string caption;
    uint16_t point_size = 0; // with DS_SETFONT
    std::string face_name;
    std::vector<DialogItemTemplate> items;
};
std::optional<DialogTemplate> parse_dialog(std::span<const uint8_t> bytes);

// Icon group: reserved 0, type 1, count; then per image width, height,
// colour count, reserved (bytes), planes, bit count (16), size (32), image number (16).
struct IconGroupEntry {
    uint8_t width = 0, height = 0, colors = 0;
    uint16_t planes = 0, bit_count = 0;
    uint32_t bytes = 0;
    uint16_t image = 0;
};
std::optional<std::vector<IconGroupEntry>> parse_icon_group(std::span<const uint8_t> bytes);

// An icon image: a BITMAPINFOHEADER of height twice the icon's, a colour
// table, the colour pixels bottom row first and an AND mask of 1 bit per pixel.
// Decoded to rows from the top: `color` 0x00RRGGBB and `opaque` per pixel.
struct IconImage {
    int width = 0, height = 0;
    std::vector<uint32_t> color;
    std::vector<uint8_t> opaque;
};
std::optional<IconImage> parse_icon_image(std::span<const uint8_t> bytes);
// The size of the icon parse_icon_image would read from `bytes`, nothing
// where it would read none: the pixels themselves can wait until needed.
struct IconSize {
    int width = 0, height = 0;
};
std::optional<IconSize> icon_image_size(std::span<const uint8_t> bytes);

} // namespace kernel
