// Text: TextOut, DrawText's placement, line breaking and prefixes, and the
// metrics of the selected font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Bounding box of matching pixels. It starts inside out, with left and top beyond the test
// surfaces and right and bottom at -1, so the first match sets all four sides through plain min
// and max. A single match at (3, 4) gives left 3, top 4, right 4, bottom 5.
struct Extent {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // right, bottom exclusive
    // A match at x = 0 already raises right to 1, so a negative right can only mean that nothing
    // matched.
    bool empty() const { return right < 0; }
};

// Where the surface holds `pixel`.
Extent extent_of(const WindowDc& w, int width, int height, uint32_t pixel) {
    Extent e;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (w.at(x, y) == pixel) {
                e.left = std::min(e.left, x);
                e.top = std::min(e.top, y);
                // One past the pixel, so that right - left is the width and the box compares
                // directly with a RECT.
                e.right = std::max(e.right, x + 1);
                e.bottom = std::max(e.bottom, y + 1);
            }
    return e;
}

// GetTextExtent packs the width in the low word and the height in the high word. It measures with
// the font selected in `dc`, so a caller wanting the fixed font has to select it first.
int text_width(HDC dc, const char* s) {
    return LOWORD(GetTextExtent(dc, s, lstrlen(s)));
}

TEST(TextMetrics, FollowTheSelectedFont) {
    WindowDc w(4, 4, black);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(w.hdc(), &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    // The same context is measured again, so the metrics must come from the font selected now and
    // not from the one it opened with.
    SelectObject(w.hdc(), GetStockObject(SYSTEM_FIXED_FONT));
    ASSERT_TRUE(GetTextMetrics(w.hdc(), &tm));
    EXPECT_EQ(tm.tmHeight, 15);
    // Six characters give 48 and three give 24: a cell of 8 pixels for each character, digits and
    // colon alike.
    EXPECT_EQ(GetTextExtent(w.hdc(), "100:00", 6), DWORD(MAKELONG(48, 15)));
    EXPECT_EQ(GetTextExtent(w.hdc(), "100:00", 3), DWORD(MAKELONG(24, 15)));
}

// With DT_SINGLELINE | DT_VCENTER | DT_CENTER the opaque background covers
// exactly the text's cell, centred both ways: a label of the system font in
// a rectangle of its height, and a value of the fixed font, a row shorter.
TEST(DrawText, CentresTheLineInItsRectangle) {
    struct Case {
        const char* text;
        bool fixed;
        RECT r;
    };
    // All rectangles are 56 x 16. "100:00" is 48 wide in the fixed font, so it starts at 8 + (56 -
    // 48) / 2 = 12. Its 15 rows leave one spare, and (16 - 15) / 2 = 0 puts that row below the
    // text.
    const Case cases[] = {
        {"Score", false, {8, 11, 64, 27}},
        {"Points", false, {8, 66, 64, 82}},
        {"00235", true, {8, 29, 64, 45}},
        {"100:00", true, {8, 139, 64, 155}},
    };
    for (const Case& c : cases) {
        WindowDc w(72, 165, blue);
        if (c.fixed) SelectObject(w.hdc(), GetStockObject(SYSTEM_FIXED_FONT));
        // 192 is 0xC0, so the background lands on the surface as light_grey, which differs from
        // both the blue fill and the black ink and can be searched for by itself.
        SetBkColor(w.hdc(), RGB(192, 192, 192));
        RECT r = c.r;
        int height = DrawText(w.hdc(), c.text, -1, &r, 0x25);
        int line = c.fixed ? 15 : 16;
        EXPECT_EQ(height, line) << c.text;
        int width = text_width(w.hdc(), c.text);
        int left = c.r.left + (c.r.right - c.r.left - width) / 2;
        int top = c.r.top + (c.r.bottom - c.r.top - line) / 2;
        // Background and ink together make the cell box.
        Extent bk = extent_of(w, 72, 165, light_grey), ink = extent_of(w, 72, 165, black);
        // Both must be found: min and max with an empty Extent give the other's sides, so missing
        // ink or background would otherwise go unnoticed.
        ASSERT_FALSE(bk.empty() || ink.empty()) << c.text;
        EXPECT_EQ(std::min(bk.left, ink.left), left) << c.text;
        EXPECT_EQ(std::max(bk.right, ink.right), left + width) << c.text;
        EXPECT_EQ(std::min(bk.top, ink.top), top) << c.text;
        EXPECT_EQ(std::max(bk.bottom, ink.bottom), top + line) << c.text;
        EXPECT_EQ(r.left, c.r.left) << "the rectangle is not changed";
    }
}

TEST(DrawText, PlacesTheLineByTheFormatFlags) {
    struct Case {
        const char* what;
        UINT format;
        int left_from_right, top_from_bottom; // the cell's corner, or -1 for the rectangle's
    };
    const RECT r{10, 5, 90, 45}; // 80 x 40
    // The table below needs the width before any case has its surface, so a small context with the
    // same default font measures it.
    WindowDc probe(4, 4, black);
    int width = text_width(probe.hdc(), "Time");
    const Case cases[] = {
        {"left top", DT_SINGLELINE, -1, -1},
        {"right", DT_SINGLELINE | DT_RIGHT, width, -1},
        {"bottom", DT_SINGLELINE | DT_BOTTOM, -1, 16},
        {"vcenter right", DT_SINGLELINE | DT_VCENTER | DT_RIGHT, width, 28},
        {"vcenter needs single line", DT_VCENTER, -1, -1},
    };
    for (const Case& c : cases) {
        WindowDc w(100, 50, blue);
        RECT rr = r;
        DrawText(w.hdc(), "Time", -1, &rr, c.format);
        // No colours are set here, so the text comes out in a new context's defaults, black on
        // white.
        Extent bk = extent_of(w, 100, 50, white), ink = extent_of(w, 100, 50, black);
        int want_left = c.left_from_right < 0 ? r.left : r.right - c.left_from_right;
        int want_top = c.top_from_bottom < 0 ? r.top : r.bottom - c.top_from_bottom;
        EXPECT_EQ(std::min(bk.left, ink.left), want_left) << c.what;
        EXPECT_EQ(std::min(bk.top, ink.top), want_top) << c.what;
    }
}

TEST(DrawText, TransparentModeLeavesTheBackground) {
    WindowDc w(60, 20, blue);
    SetBkMode(w.hdc(), TRANSPARENT);
    RECT r{0, 0, 60, 20};
    DrawText(w.hdc(), "Go", -1, &r, DT_SINGLELINE);
    EXPECT_TRUE(extent_of(w, 60, 20, white).empty());
    EXPECT_FALSE(extent_of(w, 60, 20, black).empty());
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
    WindowDc w(200, 100, blue);
    int one = text_width(w.hdc(), "one"), two = text_width(w.hdc(), "one two");
    // The rectangle starts with no height and more width than the text needs; DT_CALCRECT has to
    // pull the right edge in and push the bottom down.
    RECT r{5, 5, 200, 5};
    EXPECT_EQ(DrawText(w.hdc(), "one two", -1, &r, DT_SINGLELINE | DT_CALCRECT), 16);
    EXPECT_EQ(r.right, 5 + two);
    EXPECT_EQ(r.bottom, 5 + 16);
    // Broken between words to the width; the widest line gives the right edge.
    int widest = std::max({one, text_width(w.hdc(), "two"), text_width(w.hdc(), "three")});
    // One pixel too narrow for "one two", so each word ends up on a line of its own: 3 x 16 = 48.
    RECT narrow{5, 5, int16_t(5 + two - 1), 5};
    EXPECT_EQ(DrawText(w.hdc(), "one two three", -1, &narrow, DT_WORDBREAK | DT_CALCRECT), 48);
    EXPECT_EQ(narrow.right, 5 + widest);
    EXPECT_EQ(narrow.bottom, 5 + 48);
    // Line feeds break lines without DT_WORDBREAK too, and '&' marks take no room.
    RECT lines{0, 0, 10, 0};
    // CR LF counts as one break, giving 2 x 16 = 32. The width of 10 doesn't limit the lines,
    // since without DT_WORDBREAK only the line feed breaks them.
    EXPECT_EQ(DrawText(w.hdc(), "&one\r\ntwo", -1, &lines, DT_CALCRECT), 32);
    EXPECT_EQ(lines.right, std::max(one, text_width(w.hdc(), "two")));
    // All three calls measured on this one surface, so a single look at the end covers them.
    EXPECT_TRUE(extent_of(w, 200, 100, white).empty() && extent_of(w, 200, 100, black).empty())
        << "nothing drawn";
}

TEST(DrawText, WordBreakDrawsLineUnderLine) {
    WindowDc w(200, 100, blue);
    int two = text_width(w.hdc(), "one two");
    // Exactly as wide as "one two": a line that just fits must not be broken, and the blank after
    // it must not count against the width.
    RECT r{0, 0, int16_t(two), 100};
    EXPECT_EQ(DrawText(w.hdc(), "one two three", -1, &r, DT_WORDBREAK), 32);
    // "one two" fills the first line exactly; "three" starts the second.
    WindowDc a(200, 100, blue), b(200, 100, blue);
    RECT ra{0, 0, 200, 100}, rb{0, 16, 200, 100};
    DrawText(a.hdc(), "one two", -1, &ra, 0);
    DrawText(b.hdc(), "three", -1, &rb, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // Rows 0 to 15 must match the first line drawn alone, the rest the second line drawn
            // alone at y = 16. As `b` is still blue below row 31, this also shows that nothing is
            // drawn further down.
            uint32_t want = y < 16 ? a.at(x, y) : b.at(x, y);
            ASSERT_EQ(w.at(x, y), want) << "(" << x << ", " << y << ")";
        }
}

// "&File" looks like "File" with a line under the F; "&&" shows one '&';
// DT_NOPREFIX shows the '&' itself.
TEST(DrawText, AmpersandUnderlinesTheNextCharacter) {
    // Transparent mode leaves only ink on the fill, so the surfaces can be compared without a
    // background between them.
    auto draw = [](WindowDc& w, const char* text, UINT format) {
        RECT r{0, 0, 80, 20};
        SetBkMode(w.hdc(), TRANSPARENT);
        DrawText(w.hdc(), text, -1, &r, DT_SINGLELINE | format);
    };
    WindowDc marked(80, 20, blue), plain(80, 20, blue);
    draw(marked, "&File", 0);
    draw(plain, "File", 0);
    // The line is row 14 of the cell, the one below the baseline (the system
    // font's ascent is 13), under the whole of the F and nothing else.
    int f = text_width(plain.hdc(), "F");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            bool line = y == 14 && x < f;
            // Outside the underline the two must agree pixel for pixel, so the '&' may neither
            // shift the text nor leave a mark of its own.
            ASSERT_EQ(marked.at(x, y), line ? black : plain.at(x, y))
                << "(" << x << ", " << y << ")";
        }

    WindowDc doubled(80, 20, blue), single(80, 20, blue), literal(80, 20, blue);
    draw(doubled, "A&&B", 0);
    draw(single, "A&B", DT_NOPREFIX);
    draw(literal, "A&B", 0);
    EXPECT_EQ(doubled.surface().pixels, single.surface().pixels);
    // Without DT_NOPREFIX the '&' vanishes and underlines the B, so the picture has to differ.
    EXPECT_NE(literal.surface().pixels, single.surface().pixels);
}

TEST(DrawText, ClipsToItsRectangleUnlessNoClip) {
    WindowDc w(100, 30, blue);
    // Only 20 pixels wide, far less than ten W's need, so the text must be cut at the right edge.
    RECT r{10, 5, 30, 21};
    DrawText(w.hdc(), "WWWWWWWWWW", -1, &r, DT_SINGLELINE);
    Extent e = extent_of(w, 100, 30, white);
    EXPECT_EQ(e.left, 10);
    EXPECT_EQ(e.right, 30);
    // A new surface, so that pixels from the clipped call can't be counted for this one.
    WindowDc n(100, 30, blue);
    DrawText(n.hdc(), "WWWWWWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(extent_of(n, 100, 30, white).right, 30);
}

TEST(TextOut, DrawsTheCellAtItsTopLeftCorner) {
    // The origin (3, 2) is added to the logical position (5, 4), hence the 8 and 6 expected below.
    WindowDc w(100, 30, blue, 3, 2);
    // A COLORREF holds red in its low byte, the surface in its high one. Swapped channels would
    // turn this ink blue, like the fill, and it would not be found.
    SetTextColor(w.hdc(), RGB(255, 0, 0));
    SetBkColor(w.hdc(), RGB(0, 255, 0));
    EXPECT_TRUE(TextOut(w.hdc(), 5, 4, "Hi", 2));
    int width = text_width(w.hdc(), "Hi");
    Extent bk = extent_of(w, 100, 30, 0x00FF00), ink = extent_of(w, 100, 30, 0xFF0000);
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(std::min(bk.left, ink.left), 8);
    EXPECT_EQ(std::min(bk.top, ink.top), 6);
    EXPECT_EQ(std::max(bk.right, ink.right), 8 + width);
    EXPECT_EQ(std::max(bk.bottom, ink.bottom), 6 + 16);
    // MoveTo returns the position it replaces, so 0 means that TextOut left it at (0, 0).
    EXPECT_EQ(MoveTo(w.hdc(), 0, 0), DWORD(0)) << "the position stays";
}

} // namespace
