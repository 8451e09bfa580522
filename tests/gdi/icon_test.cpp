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
    EXPECT_FALSE(LoadIcon(HINSTANCE(), IDI_EXCLAMATION)) << "no system icons";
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
