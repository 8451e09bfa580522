// The application icon drawn for small sizes (16 and 24 pixels): each file is what its
// art makes, a one-image icon of its side, a raised tile with black ink on its face, and
// drawn for its size rather than the 32-pixel icon shrunk.
#include "icon_decode.h"

#include "icongen/art.h"
#include "icongen/catalogue.h"
#include "icongen/ico.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace icontest;

namespace {

Bytes ico_file(std::string_view name) {
    return read_bytes(icon_dir() / std::string(name));
}

class SmallIcon : public ::testing::TestWithParam<icongen::SmallIcon> {};

TEST_P(SmallIcon, RegeneratesByteForByteFromItsArt) {
    const auto icon = GetParam();
    const auto art = (icon_dir() / "art" / std::string(icon.art)).string();
    EXPECT_EQ(icongen::encode_ico(icongen::load_art(art, icon.side)), ico_file(icon.ico));
}

TEST_P(SmallIcon, IsOneImageOfItsSide) {
    const int side = GetParam().side;
    const Bytes b = ico_file(GetParam().ico);
    // Rows of 4 bits and of 1 bit a pixel, each padded to a 32-bit word.
    const unsigned long xor_size = (side * 4 + 31) / 32 * 4 * side;
    const unsigned long and_size = (side + 31) / 32 * 4 * side;
    const unsigned long image = 40 + 64 + xor_size + and_size;
    ASSERT_EQ(b.size(), 22 + image);
    EXPECT_EQ(u16(b, 4), 1u);
    EXPECT_EQ(b[6], side);
    EXPECT_EQ(b[7], side);
    EXPECT_EQ(u32(b, 14), image);
    EXPECT_EQ(u32(b, 18), 22u);
    EXPECT_EQ(u32(b, 22 + 4), unsigned(side));
    EXPECT_EQ(u32(b, 22 + 8), unsigned(side * 2));
    EXPECT_EQ(u32(b, 22 + 20), xor_size);
}

TEST_P(SmallIcon, IsARaisedTileWithInkOnItsFace) {
    const SizedPixels p = decode_sized(ico_file(GetParam().ico));
    const int last = p.side - 1;
    int ink = 0;
    for (int i = 0; i < p.side; ++i) {
        EXPECT_EQ(p.at(last, i), Black) << "right column, row " << i;
        EXPECT_EQ(p.at(i, last), Black) << "bottom row, column " << i;
        if (i < last) {
            EXPECT_EQ(p.at(i, 0), White) << "top row, column " << i;
            EXPECT_EQ(p.at(0, i), White) << "left column, row " << i;
        }
    }
    for (int y = 0; y < p.side; ++y)
        for (int x = 0; x < p.side; ++x) {
            const int c = p.at(x, y);
            EXPECT_TRUE(c == Black || c == White || c == LightGrey || c == DarkGrey)
                << x << "," << y;
            if (c == Black && x > 0 && y > 0 && x < last && y < last) ++ink;
        }
    // A letter's worth of black on the face, not a dot.
    EXPECT_GT(ink, p.side * p.side / 8);
}

TEST_P(SmallIcon, IsDrawnForItsSizeNotShrunk) {
    const SizedPixels p = decode_sized(ico_file(GetParam().ico));
    const Pixels big = decode(ico_file("ic_zandorix.ico"));
    int differ = 0;
    for (int y = 0; y < p.side; ++y)
        for (int x = 0; x < p.side; ++x)
            differ += p.at(x, y) != big.at(x * 32 / p.side, y * 32 / p.side);
    EXPECT_GT(differ, p.side * 2);
}

INSTANTIATE_TEST_SUITE_P(SmallIcons, SmallIcon,
                         ::testing::ValuesIn(icongen::small_icons().begin(),
                                             icongen::small_icons().end()),
                         [](const auto& info) { return "side" + std::to_string(info.param.side); });

} // namespace

namespace icongen {
void PrintTo(const SmallIcon& icon, std::ostream* os) {
    *os << icon.ico;
}
} // namespace icongen
