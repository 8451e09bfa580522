// zandorix-iconpng ICON SIDE OUT.png [--maskable]: the image of a Windows
// icon file resized to SIDE x SIDE pixels without smoothing (each pixel of
// the result takes the nearest pixel of the icon), as an RGBA PNG for the
// desktop's icon theme. With --maskable, the icon enlarged by the largest
// whole factor at which it lies inside the middle circle of 80 % of the
// side (what a launcher that crops icons to its own shape always shows),
// centred on the desktop's teal.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "ico.h"

namespace {

iconpng::Image resized(const iconpng::Image& from, int side) {
    iconpng::Image to{side, side, std::vector<uint32_t>(size_t(side) * size_t(side))};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            to.pixels[size_t(y) * size_t(side) + size_t(x)] =
                from.at(x * from.width / side, y * from.height / side);
    return to;
}

// The desktop's colour, which fills a maskable icon around the icon.
constexpr uint32_t kTeal = 0xFF008080;

iconpng::Image maskable(const iconpng::Image& icon, int side) {
    // The icon's square fits the circle when its diagonal does: a side of
    // 0.8 * side / sqrt(2).
    const int factor =
        std::max(1, int(0.8 * side / std::sqrt(2.0)) / std::max(icon.width, icon.height));
    iconpng::Image to{side, side, std::vector<uint32_t>(size_t(side) * size_t(side), kTeal)};
    const int left = (side - icon.width * factor) / 2, top = (side - icon.height * factor) / 2;
    for (int y = 0; y < icon.height * factor; ++y)
        for (int x = 0; x < icon.width * factor; ++x) {
            const uint32_t p = icon.at(x / factor, y / factor);
            if (p >> 24) to.pixels[size_t(top + y) * size_t(side) + size_t(left + x)] = p;
        }
    return to;
}

bool write_png(const std::string& path, const iconpng::Image& image) {
    std::vector<uint8_t> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (uint32_t p : image.pixels)
        for (int shift : {16, 8, 0, 24})
            rgba.push_back(uint8_t(p >> shift));
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool is_maskable = argc == 5 && std::string(argv[4]) == "--maskable";
    if (argc != 4 && !is_maskable) {
        std::fprintf(stderr, "usage: zandorix-iconpng ICON SIDE OUT.png [--maskable]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int side = std::atoi(argv[2]);
    iconpng::Image icon;
    std::string problem = "cannot be read";
    if (!in.is_open() || in.bad() || !iconpng::read_ico(bytes, icon, problem)) {
        std::fprintf(stderr, "zandorix-iconpng: %s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    if (side < 1 || side > 1024) {
        std::fprintf(stderr, "zandorix-iconpng: %s is not a side from 1 to 1024\n", argv[2]);
        return 2;
    }
    if (!write_png(argv[3], is_maskable ? maskable(icon, side) : resized(icon, side))) {
        std::fprintf(stderr, "zandorix-iconpng: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
