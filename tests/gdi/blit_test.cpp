// BitBlt and PatBlt: copies between contexts, raster operations, and the
// conversions between monochrome and colour.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// A memory context with a bitmap of its own, compatible with `like`.
class MemoryDc {
  public:
    // A new memory context starts with a one-pixel monochrome bitmap selected, so the colour
    // bitmap is made compatible with `like` and not with hdc_, which would give a monochrome one.
    // Any depth other than 32 goes to CreateBitmap with one plane and no starting pixels.
    MemoryDc(HDC like, int w, int h, int bits = 32)
        : hdc_(CreateCompatibleDC(like)),
          bitmap_(bits == 32 ? CreateCompatibleBitmap(like, w, h)
                             : CreateBitmap(w, h, 1, UINT(bits), nullptr)) {
        // The bitmap returned here is the one the context came with; the destructor needs it to
        // free bitmap_ from the context.
        old_ = SelectObject(hdc_, bitmap_);
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a context, so
    // the old one goes back first.
    ~MemoryDc() {
        SelectObject(hdc_, old_);
        DeleteDC(hdc_);
        DeleteObject(bitmap_);
    }
    // A copy would hold the same handles and delete them a second time.
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    HDC hdc() const { return hdc_; }

  private:
    HDC hdc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

TEST(BitBlt, CopiesARectangleAndNothingElse) {
    WindowDc w(20, 20, blue);
    MemoryDc src(w.hdc(), 6, 5);
    // Each source pixel encodes its own coordinates, so a copy that is off by one shows up as a
    // wrong colour. The largest values, 5 * 40 and 4 * 50, still fit in a byte.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            SetPixel(src.hdc(), x, y, RGB(x * 40, y * 50, 7));
    EXPECT_TRUE(BitBlt(w.hdc(), 10, 12, 4, 3, src.hdc(), 1, 2, SRCCOPY));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool in = x >= 10 && x < 14 && y >= 12 && y < 15;
            // Destination (10, 12) must hold source (1, 2), which is RGB(40, 100, 7).
            COLORREF want = in ? RGB((x - 10 + 1) * 40, (y - 12 + 2) * 50, 7) : RGB(0, 0, 255);
            ASSERT_EQ(GetPixel(w.hdc(), x, y), want) << "(" << x << ", " << y << ")";
        }
}

TEST(BitBlt, KeepsToTheDestinationsClipAndTheSourcesEdges) {
    WindowDc w(20, 10, blue, 0, 0, gdi::Region(gdi::Box{0, 0, 5, 10}));
    MemoryDc src(w.hdc(), 4, 4);
    PatBlt(src.hdc(), 0, 0, 4, 4, WHITENESS);
    // Destination 3..11 x 0..8; the source has pixels for 3..7 x 0..4 only,
    // and the clip lets through x < 5.
    BitBlt(w.hdc(), 3, 0, 8, 8, src.hdc(), 0, 0, SRCCOPY);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            // Either limit alone is enough to keep a pixel blue: (6, 2) has a source pixel but
            // lies outside the clip, and (4, 5) lies inside the clip but below the source's four
            // rows.
            bool copied = x >= 3 && x < 5 && y < 4;
            ASSERT_EQ(w.at(x, y), copied ? white : blue) << "(" << x << ", " << y << ")";
        }
}

// A source rectangle reaching past every edge of its surface: only the pixels
// the surface has are combined, by a plain copy and by any other operation.
TEST(BitBlt, TakesOnlyTheSourcesOwnPixelsPastEachOfItsEdges) {
    for (DWORD rop : {SRCCOPY, SRCINVERT}) {
        WindowDc w(12, 12, blue);
        MemoryDc src(w.hdc(), 4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                SetPixel(src.hdc(), x, y, RGB(x * 60 + 10, y * 70 + 20, 7));
        // Source -2..6 x -1..4 to destination 1..9 x 2..7.
        BitBlt(w.hdc(), 1, 2, 8, 5, src.hdc(), -2, -1, rop);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Subtracting the destination corner and adding the source corner (-2, -1) maps a
                // pixel back: (3, 3) comes from source (0, 0), while (1, 2) would come from (-2,
                // -1), which does not exist.
                const int sx = x - 1 - 2, sy = y - 2 - 1;
                const bool in =
                    x >= 1 && x < 9 && y >= 2 && y < 7 && sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                COLORREF want = RGB(0, 0, 255);
                if (in) {
                    const COLORREF from = RGB(sx * 60 + 10, sy * 70 + 20, 7);
                    // Over blue, the xor changes only the blue channel: 7 ^ 255 is 248, and red
                    // and green pass through.
                    want = rop == SRCCOPY ? from : (from ^ RGB(0, 0, 255));
                }
                ASSERT_EQ(GetPixel(w.hdc(), x, y), want)
                    << "rop " << rop << " at (" << x << ", " << y << ")";
            }
    }
}

// Source 0..5 and destination 1..6 share five pixels. Copying in place from left to right would
// spread pixel 0 over the whole run, so the old values must be read before they are overwritten.
// Pixels 0 and 7 lie outside the destination and keep their values.
TEST(BitBlt, OverlappingCopyWithinOneSurfaceMovesThePixels) {
    WindowDc w(8, 1, black);
    for (int x = 0; x < 8; ++x)
        SetPixel(w.hdc(), x, 0, RGB(x, 0, 0));
    BitBlt(w.hdc(), 1, 0, 6, 1, w.hdc(), 0, 0, SRCCOPY);
    const int want[] = {0, 0, 1, 2, 3, 4, 5, 7};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(GetPixel(w.hdc(), x, 0), RGB(want[x], 0, 0)) << x;
}

TEST(RasterOperations, CombinePatternSourceAndDestination) {
    // In the red channel, 0xF0, 0xCC and 0xAA together hold all eight combinations of a pattern,
    // source and destination bit, so a wrong entry in an operation's truth table changes the
    // result.
    const COLORREF P = RGB(0xF0, 0x0F, 0x33), S = RGB(0xCC, 0xAA, 0x55), D = RGB(0xAA, 0x99, 0x0F);
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF want;
    };
    // Works out the expected colour one channel at a time. The literals repeat the bytes of P, S
    // and D and must change along with them. The mask drops the high bits that ~ sets in an int:
    // for SRCERASE, red is 0xCC & ~0xAA, or 0x44.
    auto bits = [](auto f) {
        return RGB(f(0xF0, 0xCC, 0xAA) & 0xFF, f(0x0F, 0xAA, 0x99) & 0xFF,
                   f(0x33, 0x55, 0x0F) & 0xFF);
    };
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, S},
        {"SRCPAINT", SRCPAINT, bits([](int, int s, int d) { return s | d; })},
        {"SRCAND", SRCAND, bits([](int, int s, int d) { return s & d; })},
        {"SRCINVERT", SRCINVERT, bits([](int, int s, int d) { return s ^ d; })},
        {"SRCERASE", SRCERASE, bits([](int, int s, int d) { return s & ~d; })},
        {"NOTSRCCOPY", NOTSRCCOPY, bits([](int, int s, int) { return ~s; })},
        {"MERGECOPY", MERGECOPY, bits([](int p, int s, int) { return p & s; })},
        {"PATCOPY", PATCOPY, P},
        {"PATINVERT", PATINVERT, bits([](int p, int, int d) { return p ^ d; })},
        {"DSTINVERT", DSTINVERT, bits([](int, int, int d) { return ~d; })},
        {"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
        {"WHITENESS", WHITENESS, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // Every case gets a new surface because the blit overwrites the destination value that it
        // reads.
        WindowDc w(1, 1, black);
        MemoryDc src(w.hdc(), 1, 1);
        SetPixel(src.hdc(), 0, 0, S);
        SetPixel(w.hdc(), 0, 0, D);
        HBRUSH brush = CreateSolidBrush(P);
        // BitBlt takes the pattern operand from the brush selected into the destination context.
        SelectObject(w.hdc(), brush);
        EXPECT_TRUE(BitBlt(w.hdc(), 0, 0, 1, 1, src.hdc(), 0, 0, c.rop)) << c.name;
        EXPECT_EQ(GetPixel(w.hdc(), 0, 0), c.want) << c.name;
        // Selecting a stock brush releases ours, so that it can be deleted.
        SelectObject(w.hdc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

// From monochrome, black takes the destination's text colour and white its
// background colour; to monochrome, the source's background colour becomes
// white and every other colour black.
TEST(BitBlt, ConvertsBetweenMonochromeAndColourByTheContextsColours) {
    WindowDc w(2, 1, black);
    MemoryDc mono(w.hdc(), 2, 1, 1);
    SetPixel(mono.hdc(), 0, 0, RGB(0, 0, 0));
    SetPixel(mono.hdc(), 1, 0, RGB(255, 255, 255));
    SetTextColor(w.hdc(), RGB(200, 0, 0));
    SetBkColor(w.hdc(), RGB(0, 0, 200));
    BitBlt(w.hdc(), 0, 0, 2, 1, mono.hdc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(w.hdc(), 0, 0), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(w.hdc(), 1, 0), RGB(0, 0, 200));

    MemoryDc colour(w.hdc(), 2, 1);
    SetPixel(colour.hdc(), 0, 0, RGB(10, 20, 30));
    SetPixel(colour.hdc(), 1, 0, RGB(250, 250, 250));
    // The background colour is set on the source context, since that is the one consulted on the
    // way to monochrome. The match is by colour and not by brightness: dark (10, 20, 30) turns
    // white, and the nearly white pixel turns black.
    SetBkColor(colour.hdc(), RGB(10, 20, 30));
    BitBlt(mono.hdc(), 0, 0, 2, 1, colour.hdc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(mono.hdc(), 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(mono.hdc(), 1, 0), RGB(0, 0, 0));
}

TEST(PatBlt, FillsWithTheBrushAndTakesNegativeExtents) {
    WindowDc w(10, 10, blue);
    SelectObject(w.hdc(), GetStockObject(LTGRAY_BRUSH));
    // Negative extents reach left and up from (6, 7), which is itself left out: the fill covers x
    // 2..5 and y 4..6.
    EXPECT_TRUE(PatBlt(w.hdc(), 6, 7, -4, -3, PATCOPY));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(w.at(x, y), x >= 2 && x < 6 && y >= 4 && y < 7 ? light_grey : blue)
                << "(" << x << ", " << y << ")";
    SelectObject(w.hdc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(w.hdc(), 0, 0, 10, 10, PATCOPY));
    EXPECT_EQ(w.at(0, 0), blue) << "a null brush paints nothing";
    EXPECT_FALSE(PatBlt(w.hdc(), 0, 0, 10, 10, SRCCOPY)) << "PatBlt has no source";
    EXPECT_TRUE(PatBlt(w.hdc(), 0, 0, 1, 1, DSTINVERT));
    // The pixel was still blue, 0x0000FF, after the null brush and the refused SRCCOPY, so
    // inverting it gives 0xFFFF00.
    EXPECT_EQ(w.at(0, 0), 0xFFFF00u);
}

} // namespace
