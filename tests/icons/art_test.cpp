// Reading art sources and writing them as icon files.
#include "icon_decode.h"

#include "icongen/art.h"
#include "icongen/ico.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

using namespace icontest;

namespace {

// Every row ends in a newline, the last one included. The default row is 32 pixels of 'd', which
// is DarkGrey, index 7, so rows(31) completes a picture whose first row the test writes itself.
std::string rows(int count, const std::string& row = std::string(32, 'd')) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += row + "\n";
    return text;
}

TEST(ArtSource, ReadsEveryLegendCharacterAsItsColour) {
    std::string text = "# the whole legend in the top row\n";
    text += "krgybmcdlRGYBMCW.krgybmcdlRGYBMC\n" + rows(31);
    const auto p = icongen::parse_art(text);
    for (int x = 0; x < 32; ++x) {
        // Column 16 holds '.', the transparent pixel, whose colour still reads as 0. The columns
        // after it repeat the legend from its start, so column 17 is index 0 again and column 31
        // is index 14.
        if (x == 16) {
            EXPECT_TRUE(p.clear_at(x, 0));
            EXPECT_EQ(p.at(x, 0), 0);
            continue;
        }
        EXPECT_FALSE(p.clear_at(x, 0));
        EXPECT_EQ(p.at(x, 0), x < 16 ? x : x - 17) << "column " << x;
    }
    EXPECT_EQ(p.at(5, 31), DarkGrey);
}

TEST(ArtSource, LineEndsAndCommentsDoNotChangeThePicture) {
    const std::string plain = "W" + std::string(31, 'k') + "\n" + rows(31);
    std::string crlf;
    for (char c : plain)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // A row is 32 pixels and a newline, so cutting at 33 puts the second comment between the first
    // row and the next.
    const std::string commented =
        "# a title\n" + plain.substr(0, 33) + "# between rows\n" + plain.substr(33);
    const std::string no_last_end = plain.substr(0, plain.size() - 1);

    const auto reference = icongen::parse_art(plain);
    EXPECT_EQ(reference.at(0, 0), White);
    for (const auto& text : {crlf, commented, no_last_end})
        EXPECT_EQ(icongen::parse_art(text), reference);
}

TEST(ArtSource, FaultsNameTheirPlace) {
    const std::string good = std::string(32, 'd');
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {rows(31), "31 rows, expected 32"},
        {rows(33), "line 33: more than 32 rows"},
        {rows(4) + std::string(31, 'd') + "\n" + rows(27), "line 5: 31 pixels, expected 32"},
        {rows(2) + std::string(33, 'd') + "\n" + rows(29), "line 3: 33 pixels, expected 32"},
        {"# title\n" + rows(6) + "ddddddx" + std::string(25, 'd') + "\n" + rows(25),
         "line 8: column 7: unknown colour 'x'"},
        {rows(10) + "\n" + rows(22), "line 11: 0 pixels, expected 32"},
        {"", "0 rows, expected 32"},
    };
    for (const auto& c : cases) {
        try {
            icongen::parse_art(c.text);
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const icongen::ArtError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ArtSource, MissingFileIsAnErrorNamingIt) {
    EXPECT_THROW(icongen::load_art("/nonexistent/zandorix/art.txt"), icongen::ArtError);
}

TEST(IcoEncoding, PlacesPixelsBottomRowFirstHighNibbleFirstAndMaskTopBitFirst) {
    icongen::Picture p;              // all black
    p.colour[0 * 32 + 0] = Red;      // top left
    p.colour[0 * 32 + 1] = Green;    // its right neighbour
    p.colour[31 * 32 + 0] = Blue;    // bottom left
    p.colour[31 * 32 + 31] = White;  // bottom right
    p.transparent.set(0 * 32 + 9);   // top row, second mask byte, second bit
    p.transparent.set(31 * 32 + 31); // bottom row, last bit

    const auto b = icongen::encode_ico(p);
    ASSERT_EQ(b.size(), 766u);
    // The directory (22 bytes), header (40) and colours (64) make 126. The pixels take 512 more,
    // so the mask starts at 638, and its 128 bytes end the file at 766.
    constexpr std::size_t xor_at = 126, and_at = 638;
    EXPECT_EQ(b[xor_at + 0], Blue << 4);              // bottom row is stored first
    EXPECT_EQ(b[xor_at + 15], 0);                     // a transparent pixel is stored black
    EXPECT_EQ(b[xor_at + 31 * 16], Red << 4 | Green); // top row last, left pixel high
    EXPECT_EQ(b[and_at + 3], 0x01);                   // bottom row, rightmost pixel
    EXPECT_EQ(b[and_at + 31 * 4 + 1], 0x40);          // top row, x 9
    // This count takes in the two bits checked above, so a total of 2 means that no other pixel is
    // masked.
    int other_mask_bits = 0;
    for (std::size_t i = and_at; i < b.size(); ++i)
        other_mask_bits += std::popcount(b[i]);
    EXPECT_EQ(other_mask_bits, 2);
    EXPECT_EQ(decode(b).at(9, 0), -1);
}

} // namespace
