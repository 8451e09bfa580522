/*
 * Draws the icons twice into one image, enlarged with gaps at the top and edge to edge on a board
 * below, and can turn that image into PPM bytes. contact_sheet works out the full size and fills
 * the background first; draw then paints each icon pixel as a square through Image::fill.
 */
#include "icongen/sheet.h"

#include <algorithm>

namespace icongen {
namespace {

constexpr int kBigScale = 4;
constexpr int kBoardScale = 2;
constexpr int kGap = 8;
constexpr int kPerRow = 10;
constexpr int kBoardColumns = 11;
constexpr Rgb kBackground{0x30, 0x30, 0x40};
// Not a palette colour, so a transparent pixel cannot be mistaken for a painted one.
constexpr Rgb kClearMark{0xFF, 0x80, 0x00};
constexpr Rgb kBoard{0x00, 0x00, 0x00};

void draw(Image& image, const Picture& picture, int left, int top, int scale, Rgb clear) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Rgb c = picture.clear_at(x, y) ? clear : kPalette[picture.at(x, y)];
            image.fill(left + x * scale, top + y * scale, scale, scale, c);
        }
}

// The rows of the enlarged part: the first four icons, then ten at a time.
std::vector<std::span<const Picture>> big_rows(std::span<const Picture> icons) {
    std::vector<std::span<const Picture>> rows;
    const std::size_t named = std::min<std::size_t>(4, icons.size());
    // Pushed even when there are no icons, so the sheet then keeps one blank row.
    rows.push_back(icons.first(named));
    for (std::size_t i = named; i < icons.size(); i += kPerRow)
        rows.push_back(icons.subspan(i, std::min<std::size_t>(kPerRow, icons.size() - i)));
    return rows;
}

} // namespace

// Clips the rectangle to the image, so parts outside are dropped. `pixels` must already hold width
// * height entries.
void Image::fill(int x, int y, int w, int h, Rgb colour) {
    for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
        for (int col = std::max(x, 0); col < std::min(x + w, width); ++col)
            pixels[static_cast<std::size_t>(row) * width + col] = colour;
}

Image contact_sheet(std::span<const Picture> icons) {
    const int big = kSide * kBigScale;
    const int small = kSide * kBoardScale;
    const auto rows = big_rows(icons);
    // Rounds up, so a part-filled last row counts: 44 icons give 4 rows, 45 give 5.
    const int board_rows = static_cast<int>((icons.size() + kBoardColumns - 1) / kBoardColumns);

    Image image;
    image.width = std::max(kGap + kPerRow * (big + kGap), 2 * kGap + kBoardColumns * small);
    // With 44 icons there are 5 enlarged rows, so the height is 8 + 5 * 136 + 8 + 4 * 64 + 8 =
    // 960. The steps of `top` below must add up to the same layout.
    image.height =
        kGap + static_cast<int>(rows.size()) * (big + kGap) + kGap + board_rows * small + kGap;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, kBackground);

    int top = kGap;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            draw(image, row[i], kGap + static_cast<int>(i) * (big + kGap), top, kBigScale,
                 kClearMark);
        top += big + kGap;
    }
    top += kGap;
    // Painted before the icons, so unused places in the last row stay black too.
    image.fill(kGap, top, kBoardColumns * small, board_rows * small, kBoard);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const int col = static_cast<int>(i) % kBoardColumns;
        const int row = static_cast<int>(i) / kBoardColumns;
        draw(image, icons[i], kGap + col * small, top + row * small, kBoardScale, kBoard);
    }
    return image;
}

std::string to_ppm(const Image& image) {
    // The text header gives width, height and the largest channel value; the raw bytes follow
    // straight after its last newline, three a pixel.
    std::string out =
        "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    out.reserve(out.size() + image.pixels.size() * 3);
    for (const Rgb& p : image.pixels) {
        out.push_back(static_cast<char>(p.r));
        out.push_back(static_cast<char>(p.g));
        out.push_back(static_cast<char>(p.b));
    }
    return out;
}

} // namespace icongen
