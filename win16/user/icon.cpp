// LoadIcon, LoadCursor and DestroyIcon: icons from the program's resources,
// and the system's cursors by name.
#include <windows.h>

#include "gdi/icon.h"
#include "gdi/system_icons.h"
#include "kernel/resources.h"
#include "kernel/templates.h"

namespace {

// The image of a group to show at 32 x 32: the one of that size with the
// most colours, else the first.
const kernel::IconGroupEntry* best_image(const std::vector<kernel::IconGroupEntry>& group) {
    const kernel::IconGroupEntry* best = nullptr;
    for (const kernel::IconGroupEntry& e : group) {
        if (e.width != 32 || e.height != 32) continue;
        if (!best || e.bit_count > best->bit_count) best = &e;
    }
    return best ? best : group.empty() ? nullptr : &group.front();
}

// The pixels of an icon image that icon_image_size has found sound; the
// program's resources last as long as the program.
gdi::IconBits decode_image(std::span<const uint8_t> data) {
    auto image = kernel::parse_icon_image(data);
    if (!image) return {};
    return {std::move(image->color), std::move(image->opaque)};
}

HICON load_group(const kernel::Resource& group_resource) {
    auto key = reinterpret_cast<uintptr_t>(&group_resource);
    if (HICON known = gdi::find_icon(key)) return known;
    auto group = kernel::parse_icon_group(group_resource.data);
    if (!group) return HICON();
    const kernel::IconGroupEntry* entry = best_image(*group);
    if (!entry) return HICON();
    const kernel::Resource* image_resource =
        kernel::program_resources().find_number(kernel::RT_ICON, entry->image);
    if (!image_resource) return HICON();
    // The image is checked now and decoded when the icon is first drawn: a
    // program loads many icons at its start and shows few of them then.
    auto size = kernel::icon_image_size(image_resource->data);
    if (!size) return HICON();
    return gdi::create_icon(size->width, size->height, decode_image, image_resource->data, key);
}

// The system's icons are keyed by their numbers, which no resource's address can be.
HICON load_system_icon(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return HICON();
    auto number = reinterpret_cast<uintptr_t>(name);
    if (HICON known = gdi::find_icon(number)) return known;
    auto image = gdi::system_icon(int(number));
    if (!image) return HICON();
    return gdi::create_icon(image->width, image->height, std::move(image->color), image->opaque,
                            number);
}

bool is_system_cursor(uintptr_t number) {
    return (number >= 32512 && number <= 32516) || (number >= 32640 && number <= 32645);
}

} // namespace

// Icons come from the program's resources, by name or by number, and with a
// NULL instance from the system's own (IDI_*); loading one again gives the
// same handle, as the 16-bit system shares a loaded resource.
HICON LoadIcon(HINSTANCE hInstance, LPCSTR name) {
    if (!name) return HICON();
    if (!hInstance) return load_system_icon(name);
    const kernel::Resource* group = kernel::program_resources().find(kernel::RT_GROUP_ICON, name);
    return group ? load_group(*group) : HICON();
}

// The system's cursors (a NULL instance, IDC_*) and the program's cursor
// resources give a handle each; the hosts show their own pointer, so no
// cursor image is read.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR name) {
    if (!name) return HCURSOR();
    uintptr_t key;
    if (!hInstance) {
        if (!IS_INTRESOURCE(name) || !is_system_cursor(reinterpret_cast<uintptr_t>(name)))
            return HCURSOR();
        key = reinterpret_cast<uintptr_t>(name);
    } else {
        const kernel::Resource* r = kernel::program_resources().find(kernel::RT_GROUP_CURSOR, name);
        if (!r) return HCURSOR();
        key = reinterpret_cast<uintptr_t>(r);
    }
    if (HCURSOR known = gdi::find_cursor(key)) return known;
    return gdi::create_cursor(key);
}

BOOL DestroyIcon(HICON icon) {
    return gdi::destroy_icon(icon) ? TRUE : FALSE;
}
