// Rectangles, lines and pixels, and the clipping of every drawing call.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

using Points = std::set<std::pair<int, int>>;

// The pixels of the surface that are not `background`.
Points drawn(const WindowDc& w, int width, int height, uint32_t background) {
    // Drawing in the background colour itself leaves no trace here, so callers must draw in some
    // other colour.
    Points p;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (w.at(x, y) != background) p.insert({x, y});
    return p;
}

// Right and bottom are excluded, as in a RECT: box(2, 1, 4, 2) is (2, 1) and (3, 1). If right <=
// left or bottom <= top, the set is empty.
Points box(int left, int top, int right, int bottom) {
    Points p;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            p.insert({x, y});
    return p;
}

TEST(Rectangle, OnePixelPenOutlinesAndBrushFillsTheInside) {
    WindowDc w(12, 10, blue);
    SelectObject(w.hdc(), GetStockObject(LTGRAY_BRUSH));
    EXPECT_TRUE(Rectangle(w.hdc(), 2, 1, 9, 7));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            bool inside = x >= 2 && x < 9 && y >= 1 && y < 7;
            // With corners (2, 1) and (9, 7), the last column drawn is 8 and the last row is 6. No
            // pen is selected, so the outline comes from the context's default black pen.
            bool edge = inside && (x == 2 || x == 8 || y == 1 || y == 6);
            uint32_t want = !inside ? blue : edge ? black : light_grey;
            ASSERT_EQ(w.at(x, y), want) << "(" << x << ", " << y << ")";
        }
}

TEST(Rectangle, PensAndBrushesOfEveryKind) {
    struct Case {
        const char* what;
        int pen_width; // -1 for the null pen
        bool null_brush;
        Points edge, inside;
    };
    // Rectangle(1, 1, 8, 7) on a 10 x 9 surface.
    const Case cases[] = {
        {"wide pen keeps inside", 2, false,
         [] {
             // Taking the inner box out leaves a ring two pixels thick: columns 1, 2, 6, 7 and
             // rows 1, 2, 5, 6. The wide pen grows inwards and never past the rectangle's own
             // edges.
             Points p = box(1, 1, 8, 7);
             for (auto q : box(3, 3, 6, 5))
                 p.erase(q);
             return p;
         }(),
         box(3, 3, 6, 5)},
        {"null pen fills one less each way", -1, false, {}, box(1, 1, 7, 6)},
        {"null brush leaves the inside",
         1,
         true,
         [] {
             // The same ring for a pen one pixel wide. With the null brush, the inside must stay
             // blue, which is why its expected set is empty.
             Points p = box(1, 1, 8, 7);
             for (auto q : box(2, 2, 7, 6))
                 p.erase(q);
             return p;
         }(),
         {}},
        {"pen wider than half fills all", 4, false, box(1, 1, 8, 7), {}},
    };
    for (const Case& c : cases) {
        WindowDc w(10, 9, blue);
        // The pen is white and the brush black, so the colour of a pixel tells which of the two
        // painted it.
        HPEN pen = c.pen_width < 0 ? HPEN(GetStockObject(NULL_PEN))
                                   : CreatePen(PS_SOLID, c.pen_width, RGB(255, 255, 255));
        SelectObject(w.hdc(), pen);
        SelectObject(w.hdc(), GetStockObject(c.null_brush ? NULL_BRUSH : BLACK_BRUSH));
        Rectangle(w.hdc(), 1, 1, 8, 7);
        // Everything that is no longer blue is sorted into white or not white, so a stray third
        // colour would land in blacks and fail the comparison there.
        Points whites, blacks;
        for (auto [x, y] : drawn(w, 10, 9, blue))
            (w.at(x, y) == white ? whites : blacks).insert({x, y});
        EXPECT_EQ(whites, c.edge) << c.what;
        EXPECT_EQ(blacks, c.inside) << c.what;
        // The pen must leave the context before it is deleted. In the null pen case the handle is
        // a stock object, which DeleteObject leaves alone.
        SelectObject(w.hdc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(Rectangle, CornersInEitherOrderDrawTheSame) {
    WindowDc a(10, 10, blue), b(10, 10, blue);
    Rectangle(a.hdc(), 2, 3, 8, 9);
    Rectangle(b.hdc(), 8, 9, 2, 3);
    EXPECT_EQ(drawn(a, 10, 10, blue), drawn(b, 10, 10, blue));
    // Two blank surfaces would also compare equal, so this makes sure that something was drawn.
    EXPECT_FALSE(drawn(a, 10, 10, blue).empty());
}

// One polyline and the exact pixels it should leave. The path needs at least its starting point,
// which goes to MoveTo.
struct LineCase {
    const char* what;
    int width;
    std::vector<std::pair<int, int>> path; // MoveTo the first, LineTo the others
    Points want;
};

// Set union, so pixels shared by two parts count once and the parts may overlap.
Points join(std::initializer_list<Points> parts) {
    Points all;
    for (const Points& p : parts)
        all.insert(p.begin(), p.end());
    return all;
}

TEST(Lines, LastPointLeftOutAndWidePensAcrossTheLine) {
    // The end point is left out in whichever direction the line runs: from 6 to 1 it covers 6 down
    // to 2. An even width puts its extra pixel below or to the right. In the corner case the
    // upright part reaches down to row 7, one row more than a lone line starting at y = 6 would,
    // and that fills the corner.
    const LineCase cases[] = {
        {"right", 1, {{1, 2}, {6, 2}}, box(1, 2, 6, 3)},
        {"left", 1, {{6, 2}, {1, 2}}, box(2, 2, 7, 3)},
        {"down", 1, {{3, 1}, {3, 5}}, box(3, 1, 4, 5)},
        {"diagonal", 1, {{0, 0}, {3, 3}}, {{0, 0}, {1, 1}, {2, 2}}},
        {"zero length", 2, {{4, 4}, {4, 4}}, {}},
        {"2 wide right covers the row below", 2, {{1, 2}, {6, 2}}, box(1, 2, 6, 4)},
        {"2 wide up covers the column to the right", 2, {{3, 6}, {3, 1}}, box(3, 2, 5, 7)},
        {"3 wide is centred", 3, {{1, 4}, {6, 4}}, box(1, 3, 6, 6)},
        {"2 wide corner is filled",
         2,
         {{1, 6}, {6, 6}, {6, 1}},
         join({box(1, 6, 6, 8), box(6, 2, 8, 8)})},
        {"1 wide polyline",
         1,
         {{1, 1}, {5, 1}, {5, 4}, {1, 4}},
         [] {
             // Each segment leaves out its end point and the next one draws it as its start, so
             // only the last point, (1, 4), stays blue.
             Points p = join({box(1, 1, 5, 2), box(5, 1, 6, 4), box(2, 4, 6, 5)});
             return p;
         }()},
    };
    for (const LineCase& c : cases) {
        WindowDc w(10, 10, blue);
        HPEN pen = CreatePen(PS_SOLID, c.width, RGB(255, 255, 255));
        SelectObject(w.hdc(), pen);
        // MoveTo returns the previous position, with x in the low word and y in the high word; the
        // check after the loop uses this to read the current position back.
        MoveTo(w.hdc(), c.path[0].first, c.path[0].second);
        for (size_t i = 1; i < c.path.size(); ++i)
            EXPECT_TRUE(LineTo(w.hdc(), c.path[i].first, c.path[i].second));
        EXPECT_EQ(drawn(w, 10, 10, blue), c.want) << c.what;
        // LineTo leaves the position at its end point.
        EXPECT_EQ(MoveTo(w.hdc(), 0, 0), DWORD(MAKELONG(c.path.back().first, c.path.back().second)))
            << c.what;
        SelectObject(w.hdc(), GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

TEST(Lines, NullPenDrawsNothingButMoves) {
    WindowDc w(8, 8, blue);
    SelectObject(w.hdc(), GetStockObject(NULL_PEN));
    MoveTo(w.hdc(), 1, 1);
    EXPECT_TRUE(LineTo(w.hdc(), 6, 6));
    EXPECT_TRUE(drawn(w, 8, 8, blue).empty());
    // Even without drawing, LineTo must move the position, or the next line would start in the
    // wrong place.
    EXPECT_EQ(MoveTo(w.hdc(), 0, 0), DWORD(MAKELONG(6, 6)));
}

TEST(FillAndFrame, CoverTheRectangleWithoutItsRightAndBottomEdges) {
    WindowDc w(10, 10, blue);
    RECT r{2, 3, 7, 9};
    EXPECT_TRUE(FillRect(w.hdc(), &r, HBRUSH(GetStockObject(WHITE_BRUSH))));
    EXPECT_EQ(drawn(w, 10, 10, blue), box(2, 3, 7, 9));
    WindowDc f(10, 10, blue);
    EXPECT_TRUE(FrameRect(f.hdc(), &r, HBRUSH(GetStockObject(WHITE_BRUSH))));
    Points frame = box(2, 3, 7, 9);
    // FrameRect draws a border one pixel thick with the brush, so the expected frame is the filled
    // box without columns 3..5 of rows 4..7.
    for (auto q : box(3, 4, 6, 8))
        frame.erase(q);
    EXPECT_EQ(drawn(f, 10, 10, blue), frame);
    // An empty rectangle counts as success but paints nothing. Column 5 runs through the blue
    // inside of the frame, so a stray black pixel would show up there.
    RECT empty{5, 5, 5, 9};
    EXPECT_TRUE(FillRect(f.hdc(), &empty, HBRUSH(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(drawn(f, 10, 10, blue), frame);
    // A null brush handle makes the call fail, unlike the stock NULL_BRUSH, which is a valid
    // object.
    EXPECT_FALSE(FillRect(f.hdc(), &r, HBRUSH()));
}

TEST(FocusRect, InvertsEveryOtherPixelOfTheFrameAndTakesItselfAway) {
    struct Case {
        const char* what;
        RECT rect;
        int ox, oy; // the logical origin on the surface
    };
    // In the second case only the origin differs, to show that the pattern moves with the logical
    // coordinates and is not fixed to the surface.
    const Case cases[] = {
        {"at the origin", {1, 2, 8, 9}, 0, 0},
        {"origin moved by one", {1, 2, 8, 9}, 1, 0},
        {"one pixel high", {2, 3, 9, 4}, 0, 0},
        {"one pixel wide", {2, 3, 3, 9}, 0, 0},
    };
    for (const Case& c : cases) {
        WindowDc w(12, 12, blue, c.ox, c.oy);
        DrawFocusRect(w.hdc(), &c.rect);
        // The checkerboard counts logical pixels: (x + y) even is inverted.
        Points want;
        for (auto [x, y] : box(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom)) {
            bool edge = x == c.rect.left || x == c.rect.right - 1 || y == c.rect.top ||
                        y == c.rect.bottom - 1;
            // Parity is taken from the logical coordinates before the origin is added. In the
            // first case (1, 3) sums to 4 and is inverted, while (1, 2) sums to 3 and is not; with
            // the origin moved by one, (1, 3) appears at surface (2, 3).
            if (edge && (x + y) % 2 == 0) want.insert({x + c.ox, y + c.oy});
        }
        EXPECT_EQ(drawn(w, 12, 12, blue), want) << c.what;
        // Blue 0x0000FF becomes 0x808000, not the full inverse 0xFFFF00.
        for (auto [x, y] : want)
            ASSERT_EQ(w.at(x, y), 0x808000u) << c.what << " (" << x << ", " << y << ")";
        // Drawing the same rectangle again must restore every pixel; this is how a focus rectangle
        // is removed.
        DrawFocusRect(w.hdc(), &c.rect);
        EXPECT_TRUE(drawn(w, 12, 12, blue).empty()) << c.what << ": drawn twice";
    }
    WindowDc w(12, 12, blue);
    RECT empty{4, 4, 4, 9};
    DrawFocusRect(w.hdc(), &empty);
    EXPECT_TRUE(drawn(w, 12, 12, blue).empty());
}

TEST(Pixels, SetAndGetInTheProgramsColours) {
    WindowDc w(4, 4, black, 1, 1);
    EXPECT_EQ(SetPixel(w.hdc(), 2, 0, RGB(10, 20, 30)), RGB(10, 20, 30));
    // The surface stores red in the high byte, while a COLORREF keeps it in the low byte, so the
    // channels change order between SetPixel and at().
    EXPECT_EQ(w.at(3, 1), 0x0A141Eu) << "logical (2, 0) is surface (3, 1)";
    EXPECT_EQ(GetPixel(w.hdc(), 2, 0), RGB(10, 20, 30));
    // Logical 3 is surface column 4, one past the last. On the other side, logical -1 would still
    // be column 0, which is why the next check uses -2.
    EXPECT_EQ(GetPixel(w.hdc(), 3, 0), CLR_INVALID) << "off the surface";
    EXPECT_EQ(SetPixel(w.hdc(), -2, 0, RGB(1, 1, 1)), CLR_INVALID);
}

TEST(Pixels, AMonochromeBitmapHoldsBlackOrWhite) {
    WindowDc w(4, 4, black);
    HDC mem = CreateCompatibleDC(w.hdc());
    HBITMAP mono = CreateBitmap(8, 1, 1, 1, nullptr);
    SelectObject(mem, mono);
    // SetPixel returns the colour that was stored, not the one asked for: light grey 192 becomes
    // white and the darker 100 becomes black.
    EXPECT_EQ(SetPixel(mem, 0, 0, RGB(192, 192, 192)), RGB(255, 255, 255));
    EXPECT_EQ(SetPixel(mem, 1, 0, RGB(100, 100, 100)), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    DeleteDC(mem);
    DeleteObject(mono);
}

TEST(Bitmaps, CreateBitmapReadsWordAlignedRowsFromTheTop) {
    WindowDc w(4, 4, black);
    HDC mem = CreateCompatibleDC(w.hdc());
    // Monochrome 3 x 2: rows of one 16-bit word; 1 is white.
    const unsigned char mono_bits[] = {0xA0, 0x00, 0x40, 0x00};
    // The leftmost pixel is the highest bit. 0xA0 begins 101, giving white, black, white; 0x40
    // begins 010, giving only the middle pixel white. The second byte of each row is padding up to
    // the word.
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, mono_bits);
    SelectObject(mem, mono);
    const COLORREF W = RGB(255, 255, 255), B = RGB(0, 0, 0);
    EXPECT_EQ(GetPixel(mem, 0, 0), W);
    EXPECT_EQ(GetPixel(mem, 1, 0), B);
    EXPECT_EQ(GetPixel(mem, 2, 0), W);
    EXPECT_EQ(GetPixel(mem, 1, 1), W);
    EXPECT_EQ(GetPixel(mem, 0, 1), B);
    // Sixteen colours 2 x 1: high nibble first; 9 is red, 7 light grey.
    const unsigned char vga_bits[] = {0x97, 0x00};
    HBITMAP vga = CreateBitmap(2, 1, 1, 4, vga_bits);
    // Selecting this bitmap also releases the monochrome one, since a context holds one bitmap at
    // a time.
    SelectObject(mem, vga);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(mem, 1, 0), RGB(192, 192, 192));
    // Drawing on it keeps to its colours.
    EXPECT_EQ(SetPixel(mem, 0, 0, RGB(250, 10, 10)), RGB(255, 0, 0));
    // 32 bits: blue, green, red, unused.
    const unsigned char true_bits[] = {0x30, 0x20, 0x10, 0x00};
    HBITMAP truecolor = CreateBitmap(1, 1, 1, 32, true_bits);
    SelectObject(mem, truecolor);
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(0x10, 0x20, 0x30));
    // Deleting the context releases the last bitmap selected; the other two were released when
    // their successors were selected. Only then can all three deletions succeed.
    DeleteDC(mem);
    for (HBITMAP b : {mono, vga, truecolor})
        EXPECT_TRUE(DeleteObject(b));
}

// A window context draws only within its clip region; each call is tried
// on its own surface.
TEST(Clipping, NoCallDrawsOutsideTheClipRegion) {
    // The region is two separate boxes with columns 6..9 between them. Clipping to the bounding
    // box alone would let (8, 2) through, and the test would catch it.
    gdi::Region clip(gdi::Box{2, 2, 6, 6});
    clip.add(gdi::Box{10, 1, 14, 4});
    using Draw = std::function<void(HDC)>;
    const std::pair<const char*, Draw> calls[] = {
        {"FillRect",
         [](HDC dc) {
             RECT r{-5, -5, 30, 30};
             FillRect(dc, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
         }},
        {"Rectangle", [](HDC dc) { Rectangle(dc, -3, -3, 20, 20); }},
        {"Rectangle outline",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(WHITE_PEN));
             // On the surface this spans x 2..13 and y 2..5. The top edge crosses both boxes and
             // the gap between them, so one edge has to be split.
             Rectangle(dc, 1, 1, 13, 5);
         }},
        {"LineTo",
         [](HDC dc) {
             SelectObject(dc, GetStockObject(WHITE_PEN));
             MoveTo(dc, -4, 2);
             // The line lies on surface row 3, which both boxes contain, so it must be drawn in
             // two pieces with the gap left blue.
             LineTo(dc, 30, 2);
         }},
        {"PatBlt", [](HDC dc) { PatBlt(dc, -2, -2, 40, 40, WHITENESS); }},
        {"SetPixel",
         [](HDC dc) {
             // The loops also run past the right and bottom of the 18 x 9 surface, so pixels off
             // the surface are tried as well as clipped ones.
             for (int y = -1; y < 12; ++y)
                 for (int x = -1; x < 20; ++x)
                     SetPixel(dc, x, y, RGB(255, 255, 255));
         }},
        {"TextOut", [](HDC dc) { TextOut(dc, -3, -3, "WWWWWWWW", 8); }},
        {"DrawFocusRect",
         [](HDC dc) {
             // The top and left edges fall outside the clip. The bottom edge, surface row 4,
             // crosses the first box, and the right edge, column 13, crosses the second.
             RECT r{-1, -1, 13, 4};
             DrawFocusRect(dc, &r);
         }},
        {"DrawText",
         [](HDC dc) {
             // DT_NOCLIP only stops DrawText from clipping to its own rectangle; the context's
             // clip region must still hold.
             RECT r{-10, -10, 40, 40};
             DrawText(dc, "WWWWWWWW", -1, &r, DT_NOCLIP);
         }},
    };
    for (const auto& [name, draw] : calls) {
        // Logical (0, 0) at surface (1, 1).
        WindowDc w(18, 9, blue, 1, 1, clip);
        draw(w.hdc());
        // Without this flag, a call that drew nothing would pass, as the loop would have no pixels
        // to check.
        bool inside = false;
        for (auto [x, y] : drawn(w, 18, 9, blue)) {
            ASSERT_TRUE(clip.contains(x, y)) << name << " drew at (" << x << ", " << y << ")";
            inside = true;
        }
        EXPECT_TRUE(inside) << name << " drew nothing";
    }
}

TEST(Clipping, VisibilityIsTestedAgainstTheClipRegion) {
    gdi::Region clip(gdi::Box{10, 10, 20, 20});
    WindowDc w(40, 40, blue, 5, 5, clip); // logical (5, 5) to (15, 15) is visible
    struct Case {
        RECT r;
        bool visible;
    };
    // Edges are half-open: a rectangle ending at 5 stops at pixel 4 and misses the clip, while one
    // ending at 6 touches it at (5, 5). An empty rectangle is not visible even inside the clip.
    // The last case has both ends outside and still counts, because any overlap is enough.
    const Case rects[] = {
        {{0, 0, 5, 5}, false},    {{0, 0, 6, 6}, true},   {{14, 14, 30, 30}, true},
        {{15, 0, 30, 30}, false}, {{7, 7, 7, 12}, false}, {{-20, 7, 40, 8}, true},
    };
    for (const Case& c : rects)
        EXPECT_EQ(bool(RectVisible(w.hdc(), &c.r)), c.visible)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    EXPECT_TRUE(PtVisible(w.hdc(), 5, 5));
    EXPECT_TRUE(PtVisible(w.hdc(), 14, 14));
    // Logical 14 is surface 19, the last column inside the clip; 15 is already outside.
    EXPECT_FALSE(PtVisible(w.hdc(), 15, 14));
    EXPECT_FALSE(PtVisible(w.hdc(), 4, 10));
}

TEST(Clipping, DrawingOnAWindowMarksWhatChanged) {
    WindowDc w(50, 40, blue, 10, 10);
    // Clearing first means that only the fill below can account for what is marked.
    w.surface().dirty.clear();
    RECT r{2, 3, 6, 8};
    FillRect(w.hdc(), &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // The dirty region is in surface coordinates: the logical rectangle (2, 3) to (6, 8) shifted
    // by the origin (10, 10).
    EXPECT_EQ(w.surface().dirty.bounds(), (gdi::Box{12, 13, 16, 18}));
    // With the origin added, this starts at (110, 110), beyond the 50 x 40 surface. A fill that
    // changes no pixel must mark nothing.
    RECT outside{100, 100, 120, 120};
    w.surface().dirty.clear();
    FillRect(w.hdc(), &outside, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(w.surface().dirty.empty());
}

} // namespace
