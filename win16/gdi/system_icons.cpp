/*
 * Draws the icons pixel by pixel on a 32 by 32 grid. Each request starts from a fully transparent
 * Picture, and shapes are painted on it in order, later ones over earlier ones, so a disc has to
 * come before the mark on it. A painted pixel becomes opaque, whatever its colour, and the
 * finished buffers are moved out to the caller.
 */
#include "gdi/system_icons.h"

#include <algorithm>

#include "gdi/font.h"

namespace gdi {

namespace {

constexpr int side = 32;
constexpr uint32_t black = 0x000000, white = 0xFFFFFF, red = 0xFF0000, yellow = 0xFFFF00,
                   blue = 0x0000FF, navy = 0x000080;

class Picture {
  public:
    Picture()
        : pixels_{side, side, std::vector<uint32_t>(side * side),
                  std::vector<uint8_t>(side * side)} {}
    // Pixels outside the icon are dropped, so a glyph too large for it is clipped rather than
    // written out of bounds.
    void set(int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= side || y >= side) return;
        pixels_.color[size_t(y * side + x)] = c;
        pixels_.opaque[size_t(y * side + x)] = 1;
    }
    IconPixels take() { return std::move(pixels_); }

  private:
    IconPixels pixels_;
};

// Squared distance of a pixel's centre from the icon's centre, in quarter pixels.
int distance2(int x, int y) {
    int dx = 2 * x + 1 - side, dy = 2 * y + 1 - side;
    return dx * dx + dy * dy;
}

// A disc filling the icon, with a black rim one pixel wide.
void disc(Picture& p, uint32_t fill) {
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // In row 15, x = 0 gives 962 and stays transparent, x = 1 gives 842 and is rim, x = 2
            // gives 730 and is fill.
            int d = distance2(x, y);
            if (d <= 30 * 30) p.set(x, y, d <= 28 * 28 ? fill : black);
        }
}

// A character of the system font twice its size, centred on its inked part.
void glyph(Picture& p, unsigned char c, uint32_t ink) {
    const BitmapFont& font = system_font();
    int w = font.char_width(c), h = font.height();
    // The box starts inside out, so `right` is still -1 after the scan when the character has no
    // ink.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (font.pixel(c, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return;
    // Ink in columns 1 to 5 is 10 pixels wide when doubled: ox = 11 - 2 = 9, so it covers columns
    // 11 to 20, with 11 free on either side.
    int ox = (side - 2 * (right - left + 1)) / 2 - 2 * left;
    int oy = (side - 2 * (bottom - top + 1)) / 2 - 2 * top;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (font.pixel(c, x, y))
                for (int k = 0; k < 4; ++k)
                    p.set(ox + 2 * x + k % 2, oy + 2 * y + k / 2, ink);
}

void cross(Picture& p, uint32_t ink) {
    for (int y = 9; y < side - 9; ++y)
        for (int x = 9; x < side - 9; ++x) {
            // dx - dy is 2 * (x - y), so a limit of 4 takes in two pixels on either side of the
            // diagonal, five in a row; dx + dy does the same for the other arm.
            int dx = 2 * x + 1 - side, dy = 2 * y + 1 - side;
            if (std::abs(dx - dy) <= 4 || std::abs(dx + dy) <= 4) p.set(x, y, ink);
        }
}

// A window: black frame, navy caption, white inside.
void window(Picture& p) {
    for (int y = 3; y < 29; ++y)
        for (int x = 2; x < 30; ++x) {
            bool edge = x == 2 || x == 29 || y == 3 || y == 28 || y == 9;
            p.set(x, y, edge ? black : y < 9 ? navy : white);
        }
}

} // namespace

std::optional<IconPixels> system_icon(int number) {
    Picture p;
    switch (number) {
    case 32512: window(p); break;
    case 32513:
        disc(p, red);
        cross(p, white);
        break;
    case 32514:
        disc(p, white);
        glyph(p, '?', blue);
        break;
    case 32515:
        disc(p, yellow);
        glyph(p, '!', black);
        break;
    case 32516:
        disc(p, blue);
        glyph(p, 'i', white);
        break;
    default: return std::nullopt;
    }
    return p.take();
}

} // namespace gdi
