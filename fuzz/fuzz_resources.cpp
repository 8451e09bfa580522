// Arbitrary bytes through the resource readers: as a whole resource image,
// each resource it holds through every template reader, and the bytes
// themselves through every template reader. A reader refuses its input or
// gives a result that agrees with the bytes it read.
//
// Seeds in fuzz/corpus/resources/:
//   program.res  the program's image: cp build/zandorix.res fuzz/corpus/resources/program.res
//   named.res    build/zandorix-rc named.rc -o fuzz/corpus/resources/named.res, where
//                named.rc holds these three lines:
//     1 NAMETABLE { MENU 2, MU_A }
//     MU_A MENU { POPUP "a" { POPUP "b" { MENUITEM "c", 1, CHECKED } } }
//     Loose DIALOG 0, 0, 10, 10 CLASS "x" { CONTROL 5, 1, "edit", 0, 1, 2, 3, 4 }
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kernel/resources.h"
#include "kernel/templates.h"

namespace {

// Every level ends with MF_END and only there; popups, and only popups, hold items.
void check_menu_level(const std::vector<kernel::MenuItemTemplate>& items) {
    if (items.empty()) std::abort();
    for (size_t i = 0; i < items.size(); ++i) {
        const kernel::MenuItemTemplate& item = items[i];
        if (bool(item.flags & MF_END) != (i + 1 == items.size())) std::abort();
        if (bool(item.flags & MF_POPUP) == item.items.empty()) std::abort();
        if ((item.flags & MF_POPUP) && item.id != 0) std::abort();
        if (!item.items.empty()) check_menu_level(item.items);
    }
}

void check_templates(std::span<const uint8_t> data) {
    if (auto menu = kernel::parse_menu(data)) check_menu_level(*menu);
    if (auto dialog = kernel::parse_dialog(data)) {
        if (data.size() < 5 || dialog->items.size() != data[4]) std::abort();
        for (const kernel::DialogItemTemplate& item : dialog->items)
            if (item.class_name.empty() || item.creation_data.size() > 255) std::abort();
    }
    if (auto group = kernel::parse_icon_group(data)) {
        if (group->empty() || group->size() != size_t(data[4] | data[5] << 8)) std::abort();
        if (6 + group->size() * 14 > data.size()) std::abort();
    }
    if (auto icon = kernel::parse_icon_image(data)) {
        if (icon->width < 1 || icon->width > 256 || icon->height < 1 || icon->height > 256)
            std::abort();
        size_t pixels = size_t(icon->width) * size_t(icon->height);
        if (icon->color.size() != pixels || icon->opaque.size() != pixels) std::abort();
        for (size_t i = 0; i < pixels; ++i)
            if (icon->opaque[i] > 1 || icon->color[i] > 0xFFFFFF) std::abort();
    }
}

bool inside(std::span<const uint8_t> part, std::span<const uint8_t> whole) {
    return part.empty() || (part.data() >= whole.data() &&
                            part.data() + part.size() <= whole.data() + whole.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    check_templates(bytes);
    const auto image = kernel::ResourceImage::parse(bytes);
    if (!image) return 0;
    for (const kernel::Resource& r : image->resources()) {
        if (!inside(r.data, bytes)) std::abort();
        if (!r.type.is_number() && r.type.text.empty()) std::abort();
        if (!r.name.is_number() && r.name.text.empty()) std::abort();
        check_templates(r.data);
    }
    const LPCSTR names[] = {"DL_ABOUT", "ic_zandorix",     "MU_A", "Loose", "#1",
                            "#",        MAKEINTRESOURCE(1)};
    for (uint16_t type : {kernel::RT_GROUP_ICON, kernel::RT_MENU, kernel::RT_DIALOG}) {
        for (LPCSTR name : names) {
            const kernel::Resource* found = image->find(type, name);
            if (found && (found < image->resources().data() ||
                          found >= image->resources().data() + image->resources().size() ||
                          found->type.number != type))
                std::abort();
        }
    }
    return 0;
}
