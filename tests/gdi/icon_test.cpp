// Icons: DrawIcon through the mask, and LoadIcon, LoadCursor and DestroyIcon
// over the program's resources.
#include <gtest/gtest.h>

#include <vector>

#include "gdi/icon.h"
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Any instance other than NULL names the program's resources.
const HINSTANCE program{uint16_t(1)};

// A 3 x 2 icon: red, green, and a transparent corner over black; below,
// a transparent pixel with colour bits and two opaque ones.
HICON small_icon() {
    std::vector<uint32_t> color = {0xFF0000, 0x00FF00, 0x000000, 0x0000FF, 0xFFFFFF, 0x000000};
    std::vector<uint8_t> opaque = {1, 1, 0, 0, 1, 1};
    return gdi::create_icon(3, 2, color, opaque);
}

TEST(DrawIcon, OpaquePixelsShowTheirColourAndTransparentOnesTheScreen) {
    WindowDc w(6, 4, 0x808080);
    HICON icon = small_icon();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(DrawIcon(w.hdc(), 2, 1, icon));
    EXPECT_EQ(w.at(2, 1), 0xFF0000u);
    EXPECT_EQ(w.at(3, 1), 0x00FF00u);
    EXPECT_EQ(w.at(4, 1), 0x808080u) << "transparent over black: the screen stays";
    // Transparent with colour bits: the screen shows through, inverted by them, as on Windows.
    EXPECT_EQ(w.at(2, 2), 0x808080u ^ 0x0000FFu);
    EXPECT_EQ(w.at(3, 2), 0xFFFFFFu);
    EXPECT_EQ(w.at(4, 2), 0x000000u);
    EXPECT_EQ(w.at(1, 1), 0x808080u);
    EXPECT_EQ(w.at(5, 1), 0x808080u);
    EXPECT_EQ(w.at(2, 3), 0x808080u);
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST(DrawIcon, KeepsToTheClipRegion) {
    WindowDc w(6, 4, 0x808080, 0, 0, gdi::Region(gdi::Box{0, 0, 3, 4}));
    HICON icon = small_icon();
    DrawIcon(w.hdc(), 2, 1, icon);
    EXPECT_EQ(w.at(2, 1), 0xFF0000u);
    EXPECT_EQ(w.at(3, 1), 0x808080u);
    EXPECT_EQ(w.at(4, 2), 0x808080u);
    DestroyIcon(icon);
}

// An icon made with a decoder reads its pixels once, when first drawn, from
// what it was given, and draws them as an icon made from them at once;
// pixels of another size than the icon's leave it transparent.
int decoded = 0;
gdi::IconBits small_icon_bits(std::span<const uint8_t> encoded) {
    ++decoded;
    if (encoded.size() != 1) return {};
    return {{0xFF0000, 0x00FF00, 0x000000, 0x0000FF, 0xFFFFFF, 0x000000}, {1, 1, 0, 0, 1, 1}};
}

TEST(DrawIcon, AnIconWithADecoderReadsItsPixelsWhenFirstDrawn) {
    static const uint8_t sound[1] = {0}, unsound[2] = {0, 0};
    decoded = 0;
    HICON icon = gdi::create_icon(3, 2, small_icon_bits, sound, 0);
    ASSERT_TRUE(icon);
    EXPECT_EQ(decoded, 0);
    WindowDc lazy(6, 4, 0x808080), at_once(6, 4, 0x808080);
    HICON plain = small_icon();
    EXPECT_TRUE(DrawIcon(lazy.hdc(), 2, 1, icon));
    EXPECT_TRUE(DrawIcon(lazy.hdc(), 2, 1, icon));
    DrawIcon(at_once.hdc(), 2, 1, plain);
    DrawIcon(at_once.hdc(), 2, 1, plain);
    EXPECT_EQ(decoded, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(lazy.at(x, y), at_once.at(x, y)) << "(" << x << ", " << y << ")";

    HICON wrong = gdi::create_icon(3, 2, small_icon_bits, unsound, 0);
    WindowDc w(6, 4, 0x808080);
    EXPECT_TRUE(DrawIcon(w.hdc(), 2, 1, wrong));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(w.at(x, y), 0x808080u) << "(" << x << ", " << y << ")";
    DestroyIcon(icon);
    DestroyIcon(plain);
    DestroyIcon(wrong);
}

TEST(DrawIcon, RefusesWhatIsNoIcon) {
    WindowDc w(4, 4, black);
    HICON icon = small_icon();
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(w.hdc(), 0, 0, icon));
    EXPECT_FALSE(gdi::create_icon(2, 2, {0, 0, 0}, {1, 1, 1, 1})) << "sizes disagree";
}

TEST(LoadIcon, FindsIconsByNameAndNumberAndGivesTheSameHandleAgain) {
    HICON covered = LoadIcon(program, "IC_COVERED");
    ASSERT_TRUE(covered);
    EXPECT_EQ(LoadIcon(program, "ic_covered"), covered) << "names are case-insensitive";
    HICON first_shape = LoadIcon(program, MAKEINTRESOURCE(301));
    ASSERT_TRUE(first_shape);
    EXPECT_NE(first_shape, covered);
    EXPECT_EQ(LoadIcon(program, MAKEINTRESOURCE(301)), first_shape);
    EXPECT_FALSE(LoadIcon(program, "IC_NOTHING"));
    EXPECT_FALSE(LoadIcon(program, MAKEINTRESOURCE(999)));
}

// The system's icons for message boxes: a shape on a transparent ground.
TEST(LoadIcon, TheSystemsIconsAreShapesOnATransparentGround) {
    struct Case {
        LPCSTR name;
        uint32_t ground; // the colour just inside the top of the shape
    };
    const Case cases[] = {{IDI_HAND, 0xFF0000},
                          {IDI_QUESTION, white},
                          {IDI_EXCLAMATION, 0xFFFF00},
                          {IDI_ASTERISK, 0x0000FF},
                          {IDI_APPLICATION, 0x000080}};
    std::vector<HICON> seen;
    for (const Case& c : cases) {
        HICON icon = LoadIcon(HINSTANCE(), c.name);
        ASSERT_TRUE(icon);
        EXPECT_EQ(LoadIcon(HINSTANCE(), c.name), icon);
        for (HICON other : seen)
            EXPECT_NE(icon, other);
        seen.push_back(icon);
        WindowDc w(32, 32, 0x808080);
        DrawIcon(w.hdc(), 0, 0, icon);
        EXPECT_EQ(w.at(0, 0), 0x808080u) << "the corner shows the screen";
        EXPECT_EQ(w.at(16, 5), c.ground);
        int marks = 0; // the symbol in the middle
        for (int y = 8; y < 24; ++y)
            for (int x = 8; x < 24; ++x)
                marks += w.at(x, y) != c.ground;
        EXPECT_GT(marks, 10);
    }
    EXPECT_FALSE(LoadIcon(HINSTANCE(), MAKEINTRESOURCE(32517)));
    EXPECT_FALSE(LoadIcon(HINSTANCE(), "IC_COVERED")) << "the system has no icons of the program's";
}

// The back of a tile: white highlight top and left, black outermost row and
// column at the bottom and right, light grey face.
TEST(LoadIcon, TheCoveredTileDrawsAsARaisedGreyTile) {
    WindowDc w(40, 40, blue, 4, 4);
    ASSERT_TRUE(DrawIcon(w.hdc(), 0, 0, LoadIcon(program, "IC_COVERED")));
    EXPECT_EQ(w.at(4 + 10, 4 + 0), white);
    EXPECT_EQ(w.at(4 + 0, 4 + 10), white);
    EXPECT_EQ(w.at(4 + 10, 4 + 31), black);
    EXPECT_EQ(w.at(4 + 31, 4 + 10), black);
    EXPECT_EQ(w.at(4 + 16, 4 + 16), light_grey);
    EXPECT_EQ(w.at(3, 3), blue);
    EXPECT_EQ(w.at(36, 36), blue);
}

TEST(LoadCursor, TheArrowAndOtherSystemCursorsHaveHandles) {
    HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), arrow);
    HCURSOR beam = LoadCursor(HINSTANCE(), IDC_IBEAM);
    EXPECT_TRUE(beam);
    EXPECT_NE(beam, arrow);
    EXPECT_FALSE(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(5)));
    EXPECT_FALSE(LoadCursor(HINSTANCE(), "ARROW"));
    EXPECT_FALSE(LoadCursor(program, "NO_SUCH_CURSOR"));
}

} // namespace
