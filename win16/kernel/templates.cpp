#include "kernel/templates.h"

#include <algorithm>
#include <iterator>

#include "kernel/byte_reader.h"

namespace kernel {

namespace {

constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_END = 0x0080;
constexpr uint32_t DS_SETFONT = 0x40;
// Deeper nesting than any menu bar needs is taken as malformed, which also
// bounds the recursion on hostile input.
constexpr int max_menu_depth = 16;

// The items of one menu level, up to and including the one marked MF_END.
bool parse_menu_level(ByteReader& in, std::vector<MenuItemTemplate>& items, int depth) {
    // The outermost level has depth 0, so depths 0 to 15 are read and a sixteenth nested popup
    // fails.
    if (depth >= max_menu_depth) return false;
    for (;;) {
        MenuItemTemplate item;
        item.flags = in.u16();
        // A popup stores no id: its text follows the flags at once, and its own items follow the
        // text.
        if (!(item.flags & MF_POPUP)) item.id = in.u16();
        item.text = in.text();
        if (!in.ok()) return false;
        // The nested call reads from the same reader, so it must consume the popup's items before
        // the next sibling can be read.
        if ((item.flags & MF_POPUP) && !parse_menu_level(in, item.items, depth + 1)) return false;
        // MF_END on a popup ends the level that holds the popup; its items end at a mark of their
        // own.
        bool last = item.flags & MF_END;
        items.push_back(std::move(item));
        if (last) return true;
    }
}

// 0xFF and a nonzero 16-bit number, or a zero-terminated text.
bool read_number_or_text(ByteReader& in, uint16_t& number, std::string& text) {
    if (in.peek() == 0xFF) {
        in.u8();
        number = in.u16();
        return in.ok() && number != 0;
    }
    text = in.text();
    return in.ok();
}

bool read_control_class(ByteReader& in, std::string& name) {
    static const char* const standard[] = {"button",  "edit",      "static",
                                           "listbox", "scrollbar", "combobox"};
    uint8_t first = in.peek();
    // A set high bit marks a code, not a text: 0x80 is "button", 0x82 gives index 2, "static", and
    // 0x86 or above is rejected.
    if (first & 0x80) {
        in.u8();
        size_t index = first - 0x80u;
        if (index >= std::size(standard)) return false;
        name = standard[index];
        return in.ok();
    }
    name = in.text();
    return in.ok() && !name.empty();
}

bool parse_dialog_item(ByteReader& in, DialogItemTemplate& item) {
    // Positions are signed: a stored 0xFFFF becomes -1.
    item.x = int16_t(in.u16());
    item.y = int16_t(in.u16());
    item.cx = int16_t(in.u16());
    item.cy = int16_t(in.u16());
    item.id = in.u16();
    item.style = in.u32();
    if (!in.ok() || !read_control_class(in, item.class_name)) return false;
    if (!read_number_or_text(in, item.text_number, item.text)) return false;
    // A single byte gives the length, so an item carries at most 255 bytes of creation data; 0
    // leaves it empty.
    uint8_t extra = in.u8();
    std::span<const uint8_t> data = in.take(extra);
    item.creation_data.assign(data.begin(), data.end());
    return in.ok();
}

// Palette-based images of 1, 4 or 8 bits per pixel, as icons of the 16-bit
// system are; each side at most 256 pixels.
constexpr int max_icon_side = 256;

// One row of an image of `Bits` bits a pixel through its palette, the
// leftmost pixel in the high bits; false when an index lies past a short palette.
template <unsigned Bits>
bool color_row(const uint8_t* row, size_t width, const std::vector<uint32_t>& palette,
               uint32_t* out) {
    constexpr unsigned per_byte = 8 / Bits, mask = (1u << Bits) - 1;
    const bool full_palette = palette.size() == size_t(mask) + 1;
    for (size_t x = 0; x < width; x += per_byte) {
        const unsigned byte = row[x / per_byte];
        const size_t count = std::min<size_t>(per_byte, width - x);
        for (size_t k = 0; k < count; ++k) {
            const unsigned index = (byte >> (8 - Bits * (k + 1))) & mask;
            if (!full_palette && index >= palette.size()) return false;
            out[x + k] = palette[index];
        }
    }
    return true;
}

} // namespace

std::optional<std::vector<MenuItemTemplate>> parse_menu(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    uint16_t version = in.u16();
    uint16_t header_size = in.u16();
    if (!in.ok() || version != 0) return std::nullopt;
    in.take(header_size);
    std::vector<MenuItemTemplate> items;
    if (!parse_menu_level(in, items, 0)) return std::nullopt;
    return items;
}

std::optional<DialogTemplate> parse_dialog(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    DialogTemplate dlg;
    dlg.style = in.u32();
    // The count is stored ahead of the position, but the items themselves come last, so it is kept
    // until then.
    uint8_t count = in.u8();
    dlg.x = int16_t(in.u16());
    dlg.y = int16_t(in.u16());
    dlg.cx = int16_t(in.u16());
    dlg.cy = int16_t(in.u16());
    if (!in.ok()) return std::nullopt;
    if (in.peek() == 0) {
        in.u8(); // no menu
    } else if (!read_number_or_text(in, dlg.menu_number, dlg.menu)) {
        return std::nullopt;
    }
    dlg.class_name = in.text();
    dlg.caption = in.text();
    // The font fields are stored only under this style bit; reading them without it would eat the
    // start of the first item.
    if (dlg.style & DS_SETFONT) {
        dlg.point_size = in.u16();
        dlg.face_name = in.text();
    }
    if (!in.ok()) return std::nullopt;
    dlg.items.resize(count);
    for (DialogItemTemplate& item : dlg.items)
        if (!parse_dialog_item(in, item)) return std::nullopt;
    return dlg;
}

std::optional<std::vector<IconGroupEntry>> parse_icon_group(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    uint16_t reserved = in.u16();
    uint16_t type = in.u16();
    uint16_t count = in.u16();
    if (!in.ok() || reserved != 0 || type != 1 || count == 0) return std::nullopt;
    std::vector<IconGroupEntry> entries(count);
    for (IconGroupEntry& e : entries) {
        e.width = in.u8();
        e.height = in.u8();
        e.colors = in.u8();
        in.u8(); // reserved
        e.planes = in.u16();
        e.bit_count = in.u16();
        e.bytes = in.u32();
        e.image = in.u16();
    }
    if (!in.ok()) return std::nullopt;
    return entries;
}

namespace {

// What an icon image's header says and where its rows lie, once checked.
struct IconLayout {
    int width = 0, height = 0;
    unsigned bits = 0;
    std::vector<uint32_t> palette;
    size_t color_stride = 0, mask_stride = 0;
    std::span<const uint8_t> color_rows, mask_rows;
    // Every index that fits in `bits` names a colour.
    bool full_palette() const { return palette.size() == (size_t(1) << bits); }
};

std::optional<IconLayout> read_icon_layout(std::span<const uint8_t> bytes) {
    ByteReader in(bytes);
    uint32_t header_size = in.u32();
    int32_t width = int32_t(in.u32());
    int32_t height = int32_t(in.u32());
    uint16_t planes = in.u16();
    uint16_t bits = in.u16();
    uint32_t compression = in.u32();
    in.u32(); // image size
    in.u32(); // pixels per metre, x
    in.u32(); // and y
    uint32_t colors_used = in.u32();
    in.u32(); // important colours
    if (!in.ok() || header_size < 40 || planes != 1 || compression != 0) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8) return std::nullopt;
    // The stored height counts the colour image and the mask.
    if (width <= 0 || width > max_icon_side || height <= 0 || height % 2 != 0 ||
        height / 2 > max_icon_side)
        return std::nullopt;
    uint32_t palette_size = 1u << bits;
    if (colors_used > palette_size) return std::nullopt;
    if (colors_used != 0) palette_size = colors_used;
    in.take(header_size - 40);

    IconLayout layout;
    layout.palette.resize(palette_size);
    for (uint32_t& c : layout.palette)
        c = in.u32() & 0x00FFFFFF; // stored blue, green, red, 0: read as 0x00RRGGBB
    layout.width = width;
    layout.height = height / 2;
    layout.bits = bits;
    const size_t w = size_t(layout.width), h = size_t(layout.height);
    layout.color_stride = (w * bits + 31) / 32 * 4;
    layout.mask_stride = (w + 31) / 32 * 4;
    layout.color_rows = in.take(layout.color_stride * h);
    layout.mask_rows = in.take(layout.mask_stride * h);
    if (!in.ok()) return std::nullopt;
    return layout;
}

std::optional<IconImage> decode_icon(const IconLayout& layout) {
    IconImage icon;
    icon.width = layout.width;
    icon.height = layout.height;
    const size_t w = size_t(icon.width), h = size_t(icon.height);
    icon.color.resize(w * h);
    icon.opaque.resize(w * h);
    for (size_t row = 0; row < h; ++row) {
        // Rows are stored bottom first.
        const uint8_t* c = layout.color_rows.data() + (h - 1 - row) * layout.color_stride;
        const uint8_t* m = layout.mask_rows.data() + (h - 1 - row) * layout.mask_stride;
        uint32_t* color = icon.color.data() + row * w;
        const bool named = layout.bits == 1   ? color_row<1>(c, w, layout.palette, color)
                           : layout.bits == 4 ? color_row<4>(c, w, layout.palette, color)
                                              : color_row<8>(c, w, layout.palette, color);
        if (!named) return std::nullopt;
        uint8_t* opaque = icon.opaque.data() + row * w;
        for (size_t x = 0; x < w; x += 8) {
            const unsigned byte = m[x / 8];
            const size_t count = std::min<size_t>(8, w - x);
            for (size_t k = 0; k < count; ++k)
                opaque[x + k] = ((byte >> (7 - k)) & 1) ? 0 : 1;
        }
    }
    return icon;
}

} // namespace

std::optional<IconImage> parse_icon_image(std::span<const uint8_t> bytes) {
    std::optional<IconLayout> layout = read_icon_layout(bytes);
    if (!layout) return std::nullopt;
    return decode_icon(*layout);
}

std::optional<IconSize> icon_image_size(std::span<const uint8_t> bytes) {
    std::optional<IconLayout> layout = read_icon_layout(bytes);
    if (!layout) return std::nullopt;
    // Only a short palette can refuse a pixel; then the pixels must be read.
    if (!layout->full_palette() && !decode_icon(*layout)) return std::nullopt;
    return IconSize{layout->width, layout->height};
}

} // namespace kernel
