// The committed icon files: their bytes, their frames and their pictures.
#include "icon_decode.h"

#include "icongen/art.h"
#include "icongen/catalogue.h"
#include "icongen/ico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>

using namespace icontest;
namespace fs = std::filesystem;

namespace {

std::string ico_name(const icongen::IconSource& icon) {
    return std::string(icon.ico);
}

// A file that cannot be opened reads as empty bytes. The layout test then stops at its size check,
// and decode throws from its bounds-checked reads.
Bytes ico_file(std::string_view name) {
    return read_bytes(icon_dir() / std::string(name));
}

// Holds no state of its own. Each TEST_P on it runs once for every catalogue entry, fed by the
// INSTANTIATE_TEST_SUITE_P below.
class IconFile : public ::testing::TestWithParam<icongen::IconSource> {};

// Compares whole files, so a change to the art or to encode_ico fails here until the committed
// icon is generated again.
TEST_P(IconFile, RegeneratesByteForByteFromItsArt) {
    const auto icon = GetParam();
    const auto picture = icongen::load_art((icon_dir() / "art" / std::string(icon.art)).string());
    EXPECT_EQ(icongen::encode_ico(picture), ico_file(icon.ico));
}

TEST_P(IconFile, HasTheOneImageIconLayout) {
    const Bytes b = ico_file(GetParam().ico);
    // 6 bytes of directory, 16 of entry, 40 of header, 64 of colours, 512 of colour pixels and 128
    // of mask make 766. It must be an ASSERT, because the b[6] to b[9] reads below are not
    // bounds-checked.
    ASSERT_EQ(b.size(), 766u);
    // Icon directory and its one entry.
    EXPECT_EQ(u16(b, 0), 0u);
    EXPECT_EQ(u16(b, 2), 1u);
    EXPECT_EQ(u16(b, 4), 1u);
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    EXPECT_EQ(b[8], 16);
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(u16(b, 10), 4u);
    EXPECT_EQ(u16(b, 12), 1u);
    // The image's length is the file less the 22 bytes of directory and entry: 766 - 22 = 744. The
    // next field is its offset, those same 22 bytes.
    EXPECT_EQ(u32(b, 14), 744u);
    EXPECT_EQ(u32(b, 18), 22u);
    // Bitmap information header.
    const std::array<unsigned long, 11> header{40, 32, 64, 1, 4, 0, 512, 0, 0, 0, 0};
    // Offsets within the header, paired by index with the values above. The height is 64 for a
    // 32-pixel icon because it counts the colour rows and the mask rows together, while the 512 at
    // offset 20 is the colour pixels alone.
    const std::array<std::size_t, 11> at{0, 4, 8, 12, 14, 16, 20, 24, 28, 32, 36};
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Planes and bits per pixel are 16-bit fields side by side; read as 32 bits, the first
        // would take in the second.
        const bool word = at[i] == 12 || at[i] == 14;
        EXPECT_EQ(word ? u16(b, 22 + at[i]) : u32(b, 22 + at[i]), header[i]) << "at " << at[i];
    }
    // The standard 16 colours, stored blue, green, red, 0.
    const std::array<unsigned long, 16> rgb{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // The colours start at 22 + 40 = 62. Read low byte first, blue, green, red, 0 becomes
    // 0x00RRGGBB, so the bytes 00 00 80 00 are 0x800000, dark red.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        EXPECT_EQ(u32(b, 62 + 4 * i), rgb[i]) << "colour " << i;
}

// Reads the file with the tests' own decode rather than encode_ico, so a mistake in the encoder
// cannot agree with itself here.
TEST_P(IconFile, PixelsAreThoseOfItsArt) {
    const auto icon = GetParam();
    const auto art = icongen::load_art((icon_dir() / "art" / std::string(icon.art)).string());
    const Pixels file = decode(ico_file(icon.ico));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int expected = art.clear_at(x, y) ? -1 : art.at(x, y);
            ASSERT_EQ(file.at(x, y), expected) << "pixel " << x << "," << y;
        }
}

// The edge each kind of tile must have; -1 where the picture or face is free.
int raised_edge(int x, int y) {
    if (x == 31 || y == 31) return Black;
    const int highlight = std::min(x, y);        // distance into the top or left band
    const int shadow = std::min(30 - x, 30 - y); // distance into the bottom or right band
    // Leaves the square from 2 to 28 free in both directions; the bands around it are two pixels
    // wide.
    if (highlight >= 2 && shadow >= 2) return -1;
    // The nearer edge wins and a tie goes to the highlight. At (1,30) the distances are 1 and 0,
    // giving dark grey; at (1,29) they are 1 and 1, giving white.
    return highlight <= shadow ? White : DarkGrey;
}

// The black line is tested first, so it also takes the ends of the grey bands, as at (0,31).
int sunken_edge(int x, int y) {
    if (x == 31 || y == 31) return Black;
    if (x < 2 || y < 2) return DarkGrey;
    return -1;
}

// The order settles the corners: (30,0) and (0,30) are white, not light grey. The square from 1 to
// 29 is left free.
int face_edge(int x, int y) {
    if (x == 31 || y == 31) return Black;
    if (x == 0 || y == 0) return White;
    if (x == 30 || y == 30) return LightGrey;
    return -1;
}

TEST_P(IconFile, FrameFollowsItsKindOfTile) {
    const auto icon = GetParam();
    const Pixels p = decode(ico_file(icon.ico));
    // Any frame other than Raised or Sunken is checked as a Face.
    const auto edge = icon.frame == icongen::Frame::Raised   ? raised_edge
                      : icon.frame == icongen::Frame::Sunken ? sunken_edge
                                                             : face_edge;
    // Black is 0, so the test for a required colour is >= 0; a plain truth test would skip the
    // black line.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (edge(x, y) >= 0) {
                ASSERT_EQ(p.at(x, y), edge(x, y)) << "pixel " << x << "," << y;
            }
    // face_edge returns -1 at these four points, so the loop above has not checked them.
    if (icon.frame == icongen::Frame::Face) {
        // The picture sits on a dark-grey face, which shows in the corners.
        for (const auto& [x, y] : {std::pair{1, 1}, {29, 1}, {1, 29}, {29, 29}})
            EXPECT_EQ(p.at(x, y), DarkGrey) << "corner " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(AllIcons, IconFile,
                         ::testing::ValuesIn(icongen::catalogue().begin(),
                                             icongen::catalogue().end()),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in these names, so
                             // the extension has to go. ic_covered.ico becomes iconiccovered and
                             // 301.ico becomes icon301. Two files whose names differ by
                             // underscores alone would clash.
                             std::string name = ico_name(info.param);
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '_');
                             return "icon" + name;
                         });

TEST(IconSet, FilesAreTheFortyFourTheResourceScriptNames) {
    std::set<std::string> expected{"ic_1.ico", "ic_covered.ico", "ic_zandorix.ico",
                                   "ic_pressed.ico"};
    for (int n = 301; n <= 320; ++n)
        expected.insert(std::to_string(n) + ".ico");
    for (int n = 401; n <= 420; ++n)
        expected.insert(std::to_string(n) + ".ico");

    // Sets, so art shared by several icons counts once.
    std::set<std::string> catalogued, on_disk, arts_used, arts_on_disk;
    for (const auto& icon : icongen::catalogue()) {
        catalogued.insert(std::string(icon.ico));
        arts_used.insert(std::string(icon.art));
    }
    // Beside them, the small icons of the desktop and the site (small_icons_test.cpp).
    std::set<std::string> small;
    for (const auto& icon : icongen::small_icons()) {
        small.insert(std::string(icon.ico));
        arts_used.insert(std::string(icon.art));
    }
    // The iterator does not go into subdirectories, so the art folder needs its own loop.
    for (const auto& entry : fs::directory_iterator(icon_dir()))
        if (entry.path().extension() == ".ico") on_disk.insert(entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator(icon_dir() / "art"))
        if (entry.path().extension() == ".txt")
            arts_on_disk.insert(entry.path().filename().string());

    EXPECT_EQ(catalogued, expected);
    EXPECT_EQ(icongen::catalogue().size(), expected.size()); // no icon listed twice
    std::set<std::string> all = expected;
    all.insert(small.begin(), small.end());
    // Equality works both ways: a listed icon missing from the folder fails, and so does a stray
    // .ico that nothing lists.
    EXPECT_EQ(on_disk, all);
    EXPECT_EQ(arts_on_disk, arts_used); // no art left behind under an old name
}

TEST(IconSet, OnlyTheCaterpillarHasTransparentPixelsAndJustTwo) {
    for (const auto& icon : icongen::catalogue()) {
        const Pixels p = decode(ico_file(icon.ico));
        // decode gives -1 for a pixel the mask makes transparent.
        const auto clear = std::count(p.px.begin(), p.px.end(), -1);
        EXPECT_EQ(clear, icon.ico == "406.ico" ? 2 : 0) << icon.ico;
    }
}

TEST(IconSet, AppIconOneIsTheApplicationIcon) {
    EXPECT_EQ(ico_file("ic_1.ico"), ico_file("ic_zandorix.ico"));
}

TEST(IconSet, ApplicationIconIsTheCoveredTileLetteredInBlack) {
    const Pixels covered = decode(ico_file("ic_covered.ico"));
    const Pixels app = decode(ico_file("ic_zandorix.ico"));
    int lettering = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (app.at(x, y) == covered.at(x, y)) continue;
            ++lettering;
            EXPECT_EQ(app.at(x, y), Black) << x << "," << y;
            // This is the square raised_edge leaves free, so the lettering may not touch the
            // frame.
            EXPECT_TRUE(x >= 2 && x <= 28 && y >= 2 && y <= 28)
                << "off the face: " << x << "," << y;
        }
    // Without this, two identical files would pass, since the loop skips every equal pixel.
    EXPECT_GT(lettering, 60); // eight letters' worth of black
}

TEST(IconSet, BlankTilesHavePlainLightGreyFaces) {
    for (const auto* name : {"ic_covered.ico", "ic_pressed.ico"}) {
        const Pixels p = decode(ico_file(name));
        for (int y = 2; y <= 28; ++y)
            for (int x = 2; x <= 28; ++x)
                ASSERT_EQ(p.at(x, y), LightGrey) << name << " " << x << "," << y;
    }
}

TEST(IconSet, EveryTilePictureIsDifferent) {
    std::set<Bytes> seen;
    for (const auto& icon : icongen::catalogue()) {
        if (icon.frame != icongen::Frame::Face) continue;
        const Pixels p = decode(ico_file(icon.ico));
        Bytes picture;
        int painted = 0;
        // Leaves out the frame, which face tiles have in common.
        for (int y = 1; y <= 29; ++y)
            for (int x = 1; x <= 29; ++x) {
                // Adding 1 moves the range -1 to 15 up to 0 to 16, so a transparent pixel fits an
                // unsigned byte and stays distinct from black.
                picture.push_back(static_cast<std::uint8_t>(p.at(x, y) + 1));
                painted += p.at(x, y) != DarkGrey;
            }
        EXPECT_GT(painted, 100) << icon.ico << " hardly has a picture";
        EXPECT_TRUE(seen.insert(picture).second) << icon.ico << " repeats another picture";
    }
}

} // namespace

namespace icongen {
// Names the icon in test output instead of dumping its bytes.
void PrintTo(const IconSource& icon, std::ostream* os) {
    *os << icon.ico;
}
} // namespace icongen
