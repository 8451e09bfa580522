#include "icon_drawings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/sdl2/sdl2.h"
#include "kernel/templates.h"

extern "C" const unsigned char zandorix_icon_32[], zandorix_icon_16[], zandorix_icon_24[];
extern "C" const unsigned long zandorix_icon_32_size, zandorix_icon_16_size, zandorix_icon_24_size;

namespace {

// An icon's pixels as the window system gives them to its host: 0xAARRGGBB,
// opaque or wholly transparent black.
struct Argb {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    host::Pixels view() const { return {pixels.data(), width, height}; }
};

uint32_t little_endian(std::span<const uint8_t> bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint32_t(bytes[at + i]) << (8 * i);
    return value;
}

// The first image of an icon file (a directory of images, then the images,
// each as an icon resource holds it); nothing when the file is not one.
std::optional<Argb> first_image(std::span<const uint8_t> file) {
    constexpr size_t directory = 6, entry = 16;
    if (file.size() < directory + entry || little_endian(file, 2, 2) != 1) return std::nullopt;
    const size_t bytes = little_endian(file, directory + 8, 4);
    const size_t offset = little_endian(file, directory + 12, 4);
    if (offset > file.size() || bytes > file.size() - offset) return std::nullopt;
    auto image = kernel::parse_icon_image(file.subspan(offset, bytes));
    if (!image) return std::nullopt;
    Argb argb{image->width, image->height, {}};
    argb.pixels.reserve(image->color.size());
    for (size_t i = 0; i < image->color.size(); ++i)
        argb.pixels.push_back(image->opaque[i] ? 0xFF000000u | image->color[i] : 0u);
    return argb;
}

} // namespace

void give_icon_drawings() {
    static const auto icon = first_image({zandorix_icon_32, zandorix_icon_32_size});
    if (!icon) return;
    for (std::span<const uint8_t> file :
         {std::span<const uint8_t>(zandorix_icon_16, zandorix_icon_16_size),
          std::span<const uint8_t>(zandorix_icon_24, zandorix_icon_24_size)}) {
        if (auto drawing = first_image(file))
            sdl2host::add_icon_drawing(icon->view(), drawing->view());
    }
}
