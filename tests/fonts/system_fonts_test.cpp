// The two fonts the program draws with: the metrics its layout is computed
// from, the texts it writes with them, and the committed files against their
// generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "gdi/font.h"
#include "process.h"

using gdi::BitmapFont;

namespace {

constexpr BYTE variable_pitch = 0x01; // tmPitchAndFamily: low bit set means variable pitch

TEST(SystemFont, HasTheMetricsTheLayoutIsBuiltOn) {
    const TEXTMETRIC& tm = gdi::system_font().metrics();
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(gdi::system_font().char_width('x'), tm.tmAveCharWidth);
    EXPECT_EQ(tm.tmAscent, 13);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(tm.tmInternalLeading, 4);
    EXPECT_EQ(tm.tmWeight, 700);
    EXPECT_EQ(tm.tmPitchAndFamily & variable_pitch, variable_pitch);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, 0x20); // FF_SWISS
    EXPECT_EQ(gdi::system_font().face(), "System");
}

TEST(SystemFont, IsProportionalAndItsWidestCharacterIsItsMaximum) {
    const BitmapFont& font = gdi::system_font();
    EXPECT_LT(font.char_width('i'), font.char_width('x'));
    EXPECT_GT(font.char_width('W'), font.char_width('x'));
    int widest = 0;
    for (int c = 0; c < 256; ++c)
        widest = std::max(widest, font.char_width(static_cast<unsigned char>(c)));
    EXPECT_EQ(widest, font.metrics().tmMaxCharWidth);
}

TEST(FixedFont, IsMonospaceEightPixelsWide) {
    const BitmapFont& font = gdi::fixed_font();
    const TEXTMETRIC& tm = font.metrics();
    EXPECT_EQ(tm.tmHeight, 15);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 8);
    EXPECT_EQ(tm.tmMaxCharWidth, 8);
    EXPECT_EQ(tm.tmPitchAndFamily & variable_pitch, 0);
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, 0x30); // FF_MODERN
    EXPECT_EQ(font.face(), "Fixedsys");
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(font.char_width(static_cast<unsigned char>(c)), 8) << c;
}

TEST(BothFonts, CoverTheAnsiCodePageWithTheSpaceAsBreakCharacter) {
    for (const BitmapFont* font : {&gdi::system_font(), &gdi::fixed_font()}) {
        const TEXTMETRIC& tm = font->metrics();
        EXPECT_EQ(tm.tmFirstChar, 0x20);
        EXPECT_EQ(tm.tmLastChar, 0xFF);
        EXPECT_EQ(tm.tmBreakChar, ' ');
        EXPECT_EQ(tm.tmCharSet, 0); // ANSI_CHARSET
        EXPECT_EQ(tm.tmDescent, tm.tmHeight - tm.tmAscent);
    }
}

// The panel draws its labels in the system font and its values in the fixed
// font, each centred in a rectangle eight average characters (56 pixels) wide.
struct PanelText {
    const char* text;
    bool fixed;
    int width;
};

void PrintTo(const PanelText& t, std::ostream* os) {
    *os << '"' << t.text << '"';
}

class PanelTexts : public ::testing::TestWithParam<PanelText> {};

TEST_P(PanelTexts, HaveTheirWidthAndFitTheirRectangle) {
    const PanelText& t = GetParam();
    const BitmapFont& font = t.fixed ? gdi::fixed_font() : gdi::system_font();
    const int x_text = 8 * gdi::system_font().metrics().tmAveCharWidth;
    EXPECT_EQ(font.text_width(t.text), t.width);
    EXPECT_LE(font.text_width(t.text), x_text);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, PanelTexts,
    ::testing::Values(PanelText{"Score", false, 33}, PanelText{"Points", false, 36},
                      PanelText{"Time", false, 28}, PanelText{"00235", true, 40},
                      PanelText{"-32768", true, 48}, PanelText{"100:00", true, 48}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.text))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The dialogs were laid out for the VGA system font: each text must fit its
// control with room left for the control's own margins. The pixel widths
// come from the controls' sizes in dialog units (4 units to the average
// character width of 7 pixels): a check box's text shares its width with the
// 12-pixel box and the gap after it, a push button's with its frame.
struct DialogText {
    const char* text;
    int room; // pixels the control leaves for the text
};

void PrintTo(const DialogText& t, std::ostream* os) {
    *os << '"' << t.text << '"';
}

class DialogTexts : public ::testing::TestWithParam<DialogText> {};

TEST_P(DialogTexts, FitTheirControls) {
    EXPECT_LE(gdi::system_font().text_width(GetParam().text), GetParam().room);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogTexts,
    ::testing::Values(DialogText{"Enter time for tile display:", 150}, // static, 88 units
                      DialogText{"Speed (click away)", 110},           // check box, 74 units
                      DialogText{"Enter new dimensions:", 134},        // static, 77 units
                      DialogText{"Zandorix Ten Most Excellent Players  !", 264}, // 151 units
                      DialogText{"Excellent Quote!", 126},                       // static, 72 units
                      DialogText{"View Pictures", 111},                          // button, 68 units
                      DialogText{"View Shapes", 97},                             // button, 60 units
                      DialogText{"Clear Scores", 123}),                          // button, 75 units
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.text))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The VGA system font's advances: most lowercase letters 7 pixels, the
// narrow ones 3, the wide ones up to 11, the space 4 or 5, the digits all
// alike so that columns of numbers line up.
TEST(SystemFont, HasTheAdvancesOfTheVgaSystemFont) {
    const BitmapFont& font = gdi::system_font();
    int sevens = 0;
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_GE(font.char_width(static_cast<unsigned char>(c)), 3) << c;
        EXPECT_LE(font.char_width(static_cast<unsigned char>(c)), 11) << c;
        if (font.char_width(static_cast<unsigned char>(c)) == 7) ++sevens;
    }
    EXPECT_GE(sevens, 13);
    for (unsigned char c : std::string("ijl"))
        EXPECT_EQ(font.char_width(c), 3) << c;
    for (unsigned char c : std::string("mw"))
        EXPECT_GE(font.char_width(c), 9) << c;
    EXPECT_GE(font.char_width(' '), 4);
    EXPECT_LE(font.char_width(' '), 5);
    for (unsigned char c = '1'; c <= '9'; ++c)
        EXPECT_EQ(font.char_width(c), font.char_width('0')) << c;
}

// A bold face: the stems of the narrow letters are two pixels wide.
TEST(SystemFont, DrawsStemsTwoPixelsWide) {
    const BitmapFont& font = gdi::system_font();
    for (unsigned char c : std::string("lI|")) {
        for (int y = 0; y < font.height(); ++y) {
            int ink = 0;
            for (int x = 0; x < font.char_width(c); ++x)
                ink += font.pixel(c, x, y) ? 1 : 0;
            EXPECT_TRUE(ink == 0 || ink == 2) << c << " row " << y;
        }
    }
}

// Every glyph has a blank column before its ink, so that no two characters
// written side by side run into each other.
TEST(SystemFont, KeepsABlankColumnBeforeEveryGlyph) {
    const BitmapFont& font = gdi::system_font();
    for (int c = 0x21; c <= 0xFF; ++c)
        for (int y = 0; y < font.height(); ++y)
            EXPECT_FALSE(font.pixel(static_cast<unsigned char>(c), 0, y)) << c << " row " << y;
}

// Letters stand on the baseline: capitals and digits wholly above it,
// descenders of g, p, q, y below it, the space blank.
TEST(BothFonts, StandTheirLettersOnTheBaseline) {
    for (const BitmapFont* font : {&gdi::system_font(), &gdi::fixed_font()}) {
        const int baseline = font->ascent();
        auto rows_with_ink = [&](unsigned char c) {
            std::pair<int, int> rows{font->height(), -1};
            for (int y = 0; y < font->height(); ++y)
                for (int x = 0; x < font->char_width(c); ++x)
                    if (font->pixel(c, x, y)) {
                        rows.first = std::min(rows.first, y);
                        rows.second = std::max(rows.second, y);
                    }
            return rows;
        };
        for (unsigned char c : std::string("AHMXZ08")) {
            const auto [top, bottom] = rows_with_ink(c);
            EXPECT_EQ(bottom, baseline - 1) << font->face() << " " << c;
            EXPECT_GT(top, 0) << font->face() << " " << c;
        }
        for (unsigned char c : std::string("gpqy")) {
            const auto [top, bottom] = rows_with_ink(c);
            EXPECT_GE(bottom, baseline) << font->face() << " " << c;
            EXPECT_LT(top, baseline) << font->face() << " " << c;
        }
        EXPECT_EQ(rows_with_ink(' ').second, -1) << font->face();
    }
}

// Characters without a glyph of their own (control codes, DEL, and the codes
// the ANSI code page leaves unassigned) draw the default character, a box;
// the printable characters of 0x80 to 0x9F have glyphs of their own.
TEST(BothFonts, DrawTheDefaultBoxForCharactersTheyLack) {
    for (const BitmapFont* font : {&gdi::system_font(), &gdi::fixed_font()}) {
        const unsigned char box = font->metrics().tmDefaultChar;
        auto same_glyph = [&](unsigned char a, unsigned char b) {
            if (font->char_width(a) != font->char_width(b)) return false;
            for (int y = 0; y < font->height(); ++y)
                for (int x = 0; x < font->char_width(a); ++x)
                    if (font->pixel(a, x, y) != font->pixel(b, x, y)) return false;
            return true;
        };
        for (unsigned char c : {0x00, 0x09, 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
            EXPECT_TRUE(same_glyph(c, box)) << font->face() << " " << int(c);
        for (unsigned char c : {0x80, 0x91, 0x92, 0x96, 0xE9, 0x48})
            EXPECT_FALSE(same_glyph(c, box)) << font->face() << " " << int(c);
    }
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Fonts, CommittedFilesRegenerateIdentically) {
#ifndef ZANDORIX_FONTGEN
    GTEST_SKIP() << "the font generator was not built (FreeType missing)";
#else
    const char* sources[] = {"/usr/share/fonts/X11/75dpi/helvR12.pcf.gz",
                             "/usr/share/fonts/X11/misc/8x13B.pcf.gz"};
    for (const char* source : sources)
        if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is not installed";
    testing_support::TempDir tmp;
    const std::string& out = tmp.path();
    const auto run = testing_support::run_process(ZANDORIX_FONTGEN, {out}, "", out);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const char* name : {"system.fnt", "fixed.fnt"}) {
        const std::string committed =
            read_file(std::string(ZANDORIX_SOURCE_DIR) + "/win16/fonts/" + name);
        ASSERT_FALSE(committed.empty()) << name;
        EXPECT_TRUE(read_file(out + "/" + name) == committed) << name << " differs";
    }
#endif
}

} // namespace
