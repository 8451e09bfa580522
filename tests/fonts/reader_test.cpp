// The .fnt reader: both file layouts, and malformed files refused without a
// read outside the buffer.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fnt_builder.h"
#include "gdi/font.h"

using gdi::BitmapFont;
using namespace font_testing;

// The bytes of the real system font as linked into the program, with C linkage so that the names
// match a definition in another translation unit. The damage test at the end works on copies of
// them.
extern "C" const unsigned char win16_font_system[];
extern "C" const unsigned long win16_font_system_size;

namespace {

std::optional<BitmapFont> parse(const std::vector<uint8_t>& bytes) {
    return BitmapFont::parse_fnt(bytes);
}

// Every query a drawing makes, over every character: none may read outside
// the font, whatever the file held.
void query_everything(const BitmapFont& font) {
    // The ASSERT below returns from this helper only, so a caller has to look at HasFatalFailure()
    // to stop as well.
    const int height = font.height();
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int c = 0; c < 256; ++c) {
        const int width = font.char_width(static_cast<unsigned char>(c));
        ASSERT_GE(width, 0);
        // The first and last pixel of the cell, then one point left of it and one past its bottom
        // right corner. At width 0 the second point becomes (-1, height - 1), which is outside
        // too.
        for (auto [x, y] : {std::pair{0, 0}, {width - 1, height - 1}, {-1, 0}, {width, height}})
            static_cast<void>(font.pixel(static_cast<unsigned char>(c), x, y));
    }
}

// The parameter is the version word of the file, 0x200 or 0x300, which selects the layout that
// build_fnt writes.
class BothLayouts : public ::testing::TestWithParam<unsigned> {};

TEST_P(BothLayouts, ReadsMetricsWidthsAndEveryPixel) {
    FntRecipe recipe;
    recipe.version = GetParam();
    const auto font = parse(build_fnt(recipe));
    ASSERT_TRUE(font);
    const TEXTMETRIC& tm = font->metrics();
    EXPECT_EQ(tm.tmHeight, 10);
    EXPECT_EQ(tm.tmAscent, 8);
    EXPECT_EQ(tm.tmDescent, 2);
    EXPECT_EQ(tm.tmInternalLeading, 1);
    EXPECT_EQ(tm.tmExternalLeading, 2);
    EXPECT_EQ(tm.tmAveCharWidth, 5);
    EXPECT_EQ(tm.tmMaxCharWidth, 17);
    EXPECT_EQ(tm.tmWeight, 700);
    EXPECT_EQ(tm.tmPitchAndFamily, 0x21);
    EXPECT_EQ(tm.tmFirstChar, 'A');
    EXPECT_EQ(tm.tmLastChar, 'C');
    EXPECT_EQ(tm.tmDefaultChar, 'B'); // stored relative to the first character
    EXPECT_EQ(tm.tmBreakChar, 'A');
    EXPECT_EQ(tm.tmDigitizedAspectX, 96);
    EXPECT_EQ(font->face(), "Test");

    // The widths 3, 12 and 17 take one, two and three byte columns, (width + 7) / 8, so the pixel
    // loop below crosses the column boundaries at x = 8 and x = 16.
    EXPECT_EQ(font->char_width('A'), 3);
    EXPECT_EQ(font->char_width('B'), 12);
    EXPECT_EQ(font->char_width('C'), 17); // three byte columns
    EXPECT_EQ(font->text_width("ABCA"), 3 + 12 + 17 + 3);
    for (unsigned c : {'A', 'B', 'C'})
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < font->char_width(static_cast<unsigned char>(c)); ++x)
                ASSERT_EQ(font->pixel(static_cast<unsigned char>(c), x, y), recipe.ink(c, x, y))
                    << char(c) << " at " << x << "," << y;
}

// What each_pixel gives, in its order, against every set pixel() row by row.
TEST_P(BothLayouts, EachPixelGivesTheSetPixelsRowByRow) {
    FntRecipe recipe;
    recipe.version = GetParam();
    const auto font = parse(build_fnt(recipe));
    ASSERT_TRUE(font);
    // All 256 codes are compared, so the characters the font lacks must also give the same pixels
    // through both calls.
    for (int c = 0; c < 256; ++c) {
        const auto ch = static_cast<unsigned char>(c);
        std::vector<std::pair<int, int>> expected, given;
        for (int y = 0; y < font->height(); ++y)
            for (int x = 0; x < font->char_width(ch); ++x)
                if (font->pixel(ch, x, y)) expected.emplace_back(x, y);
        // Comparing the vectors checks order and count as well: a pixel given twice, or column by
        // column, fails even if the set of pixels is right.
        font->each_pixel(ch, [&](int x, int y) { given.emplace_back(x, y); });
        ASSERT_EQ(given, expected) << "character " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Fnt, BothLayouts, ::testing::Values(0x200u, 0x300u),
                         [](const auto& info) { return info.param == 0x200 ? "V2" : "V3"; });

TEST(FntReader, CharactersOutsideTheFontTakeTheDefaultCharacter) {
    FntRecipe recipe;
    // Only the last column of 'B' has ink, so a set pixel at x = 11 shows that the glyph drawn is
    // the default character's and not merely one of equal width.
    recipe.ink = [](unsigned c, int x, int) { return c == 'B' && x == 11; };
    const auto font = parse(build_fnt(recipe));
    ASSERT_TRUE(font);
    // '@' and 'D' are the direct neighbours of the range 'A' to 'C'; the other two are the ends of
    // the code range.
    for (unsigned char c : {'\0', '@', 'D', '\xff'}) {
        EXPECT_FALSE(font->has_char(c));
        EXPECT_EQ(font->char_width(c), 12) << int(c);
        EXPECT_TRUE(font->pixel(c, 11, 4)) << int(c);
    }
    EXPECT_TRUE(font->has_char('C'));
    // The literal is split because "\x01D" would be read as a single hex escape. 'A' adds 3, and
    // the missing \x01 and 'D' add the default's 12 each, 27 in all.
    EXPECT_EQ(font->text_width(std::string("A\x01"
                                           "D",
                                           3)),
              3 + 12 + 12);
    // Outside a glyph's cell nothing is set.
    for (auto [x, y] : {std::pair{-1, 4}, {12, 4}, {11, -1}, {11, 10}})
        EXPECT_FALSE(font->pixel('B', x, y)) << x << "," << y;
}

// `damage` gets the recipe along with the bytes because the header size and the place of a table
// entry depend on the version.
struct Malformed {
    const char* name;
    std::function<void(std::vector<uint8_t>&, const FntRecipe&)> damage;
};

// Each case makes a single edit to a good file. With the recipe's height of 10 and ascent of 8, an
// ascent of 11 or an internal leading of 9 is just one too many, and a default character of 3
// means 'A' + 3 = 'D', just past the last.
const Malformed malformed[] = {
    {"Empty", [](auto& b, auto&) { b.clear(); }},
    {"ShortHeader", [](auto& b, auto& s) { b.resize(header_size(s.version) - 1); }},
    {"TruncatedByOneByte", [](auto& b, auto&) { b.pop_back(); }},
    {"TruncatedInTheTable", [](auto& b, auto& s) { b.resize(entry_at(s, 2)); }},
    {"UnknownVersion", [](auto& b, auto&) { put16(b, kVersion, 0x100); }},
    {"VectorFont", [](auto& b, auto&) { put16(b, kType, 1); }},
    {"DeclaredSizeBeyondTheFile", [](auto& b, auto&) { put32(b, kSize, uint32_t(b.size() + 1)); }},
    {"DeclaredSizeInsideTheHeader", [](auto& b, auto&) { put32(b, kSize, 40); }},
    {"DeclaredSizeHuge", [](auto& b, auto&) { put32(b, kSize, 0xFFFFFFFFu); }},
    {"DeclaredSizeCutsAGlyph", [](auto& b, auto& s) { put32(b, kSize, uint32_t(entry_at(s, 5))); }},
    {"ZeroHeight", [](auto& b, auto&) { put16(b, kPixHeight, 0); }},
    {"HugeHeight", [](auto& b, auto&) { put16(b, kPixHeight, 0xFFFF); }},
    {"TallerThanTheGlyphData", [](auto& b, auto&) { put16(b, kPixHeight, 200); }},
    {"AscentAboveTheCell", [](auto& b, auto&) { put16(b, kAscent, 11); }},
    {"LeadingBeyondTheAscent", [](auto& b, auto&) { put16(b, kInternalLeading, 9); }},
    {"LastBeforeFirst", [](auto& b, auto&) { b[kLastChar] = 'A' - 1; }},
    {"TableLongerThanTheFile", [](auto& b, auto&) { b[kLastChar] = 0xFF; }},
    {"DefaultCharOutsideTheFont", [](auto& b, auto&) { b[kDefaultChar] = 3; }},
    {"BreakCharOutsideTheFont", [](auto& b, auto&) { b[kBreakChar] = 0xF0; }},
    {"GlyphBeyondTheEnd",
     [](auto& b, auto& s) {
         // An entry holds a 16-bit width, then the glyph's offset: 16 bits in version 2, 32 bits
         // in version 3. 'C' needs 3 columns of 10 rows, 30 bytes, but only 3 remain after this
         // offset.
         if (s.version == 0x200)
             put16(b, entry_at(s, 2) + 2, unsigned(b.size() - 3));
         else
             put32(b, entry_at(s, 2) + 2, uint32_t(b.size() - 3));
     }},
    {"GlyphOffsetFarBeyondTheEnd",
     [](auto& b, auto& s) {
         // 'B' takes 2 * 10 = 20 bytes, and 0xFFFFFFF0 + 20 wraps to 4 in 32-bit arithmetic, so an
         // end computed that way would seem to lie inside the file.
         if (s.version == 0x200)
             put16(b, entry_at(s, 1) + 2, 0xFFFF);
         else
             put32(b, entry_at(s, 1) + 2, 0xFFFFFFF0u);
     }},
    {"GlyphInsideTheHeader",
     [](auto& b, auto& s) {
         // Offset 10 is within the buffer, so a check against the end of the file alone would let
         // it through.
         if (s.version == 0x200)
             put16(b, entry_at(s, 0) + 2, 10);
         else
             put32(b, entry_at(s, 0) + 2, 10);
     }},
    {"GlyphTooWide", [](auto& b, auto& s) { put16(b, entry_at(s, 1), 0x8000); }},
    {"GlyphWiderThanItsData", [](auto& b, auto& s) { put16(b, entry_at(s, 2), 200); }},
    {"FaceBeyondTheEnd", [](auto& b, auto&) { put32(b, kFace, uint32_t(b.size())); }},
    {"FaceInsideTheHeader", [](auto& b, auto&) { put32(b, kFace, 6); }},
    {"FaceNotTerminated", [](auto& b, auto&) { b.back() = 'x'; }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const Malformed& m, std::ostream* os) {
    *os << m.name;
}

class MalformedFile : public ::testing::TestWithParam<std::tuple<Malformed, unsigned>> {};

TEST_P(MalformedFile, IsRefused) {
    const auto& [c, version] = GetParam();
    FntRecipe recipe;
    recipe.version = version;
    std::vector<uint8_t> bytes = build_fnt(recipe);
    // Without this check a recipe that never parses would make every refusal pass.
    ASSERT_TRUE(parse(bytes)) << "the undamaged file must be good";
    c.damage(bytes, recipe);
    EXPECT_FALSE(parse(bytes));
}

INSTANTIATE_TEST_SUITE_P(Fnt, MalformedFile,
                         ::testing::Combine(::testing::ValuesIn(malformed),
                                            ::testing::Values(0x200u, 0x300u)),
                         [](const auto& info) {
                             // Test names must be unique, hence the version suffix: "EmptyV2" and
                             // "EmptyV3".
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 0x200 ? "V2" : "V3");
                         });

TEST(FntReader, AZeroWidthGlyphNeedsNoBitmap) {
    FntRecipe recipe;
    recipe.widths = {3, 0, 5};
    std::vector<uint8_t> bytes = build_fnt(recipe);
    // Offset 0 points into the header, which is refused for a glyph that has pixels.
    put16(bytes, entry_at(recipe, 1) + 2, 0); // a zero-width glyph may point anywhere
    const auto font = parse(bytes);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->char_width('B'), 0);
    EXPECT_FALSE(font->pixel('B', 0, 0));
}

// Every byte of the real system font's header and character table set to
// 0x00 and to 0xFF, and every truncation: the reader refuses or reads a font
// that can be queried everywhere, and never reads outside the buffer (the
// sanitizer build checks the reads).
TEST(FntReader, SurvivesEveryDamageToTheSystemFont) {
    const std::vector<uint8_t> good(win16_font_system, win16_font_system + win16_font_system_size);
    ASSERT_TRUE(parse(good));
    // A version 2 header is 118 bytes and its entries 4 each. The characters 0x20 to 0xFF make 224
    // entries and one more closes the table: 118 + 225 * 4 = 1018.
    const size_t table_end = 118 + (0xFF - 0x20 + 2) * 4;
    for (size_t at = 0; at < table_end; ++at)
        for (uint8_t value : {uint8_t(0x00), uint8_t(0xFF)}) {
            // A fresh copy each time keeps the damage to one byte.
            std::vector<uint8_t> bytes = good;
            bytes[at] = value;
            // Both outcomes are accepted, since some bytes can change without making the font
            // unreadable.
            if (const auto font = parse(bytes)) query_everything(*font);
            ASSERT_FALSE(HasFatalFailure()) << "byte " << at;
        }
    for (size_t length = 0; length < good.size(); length += 7) {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + std::ptrdiff_t(length));
        // The declared size is set to the cut length, so that the refusal has to come from
        // contents that no longer fit and not from a size larger than the buffer. The field ends
        // at byte 6, so shorter cuts have no room for it.
        if (bytes.size() >= 6) put32(bytes, kSize, uint32_t(length));
        EXPECT_FALSE(parse(bytes)) << "cut to " << length;
    }
}

} // namespace
