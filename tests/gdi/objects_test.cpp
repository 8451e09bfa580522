// GDI objects: the stock set, creation and deletion, selection, what
// GetObject reports, and the count of live objects.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Exercises the handle-based object model from outside: tests make pens, brushes, bitmaps and
// contexts, pass the handles through SelectObject, GetObject and DeleteObject, and judge the
// results by return values and filled-in records. gdi::live_objects() is compared with a baseline
// taken earlier in the same test, so only the difference matters. Clean-up has an order: an object
// selected into a context, or held by a saved state, cannot be deleted, so it is first swapped out
// or its context is deleted. The index, style and colour of a StockBrush row serve for the stock
// pens too.
struct StockBrush {
    int index;
    UINT style;
    COLORREF color;
};

TEST(StockObjects, BrushesAndPensDescribeThemselves) {
    const StockBrush brushes[] = {
        {WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192)},
        {GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64)},
        {BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0)},       {NULL_BRUSH, BS_NULL, 0},
    };
    for (const StockBrush& b : brushes) {
        LOGBRUSH lb{};
        // The returned size is asserted before the fields are read: BS_SOLID and black are both
        // zero, so a zeroed record that was never filled in would pass for BLACK_BRUSH.
        ASSERT_EQ(GetObject(GetStockObject(b.index), sizeof lb, &lb), int(sizeof lb)) << b.index;
        EXPECT_EQ(lb.lbStyle, b.style) << b.index;
        EXPECT_EQ(COLORREF(lb.lbColor), b.color) << b.index;
    }
    const StockBrush pens[] = {{WHITE_PEN, PS_SOLID, RGB(255, 255, 255)},
                               {BLACK_PEN, PS_SOLID, RGB(0, 0, 0)},
                               {NULL_PEN, PS_NULL, 0}};
    for (const StockBrush& p : pens) {
        LOGPEN lp{};
        ASSERT_EQ(GetObject(GetStockObject(p.index), sizeof lp, &lp), int(sizeof lp)) << p.index;
        EXPECT_EQ(lp.lopnStyle, p.style) << p.index;
        EXPECT_EQ(COLORREF(lp.lopnColor), p.color) << p.index;
    }
}

TEST(StockObjects, FontsAreTheSystemFontsAndUnknownIndexesGiveNothing) {
    struct Case {
        int index;
        int height;
    };
    // The fixed fonts are the fixed system font (15 rows), the others the system font (16).
    const Case fonts[] = {{SYSTEM_FONT, 16},       {DEVICE_DEFAULT_FONT, 16}, {ANSI_VAR_FONT, 16},
                          {SYSTEM_FIXED_FONT, 15}, {ANSI_FIXED_FONT, 15},     {OEM_FIXED_FONT, 15}};
    for (const Case& c : fonts) {
        LOGFONT lf{};
        ASSERT_EQ(GetObject(GetStockObject(c.index), sizeof lf, &lf), int(sizeof lf)) << c.index;
        EXPECT_EQ(lf.lfHeight, c.height) << c.index;
    }
    // 9 is the gap between NULL_PEN (8) and OEM_FIXED_FONT (10), and 17 lies just past
    // SYSTEM_FIXED_FONT (16). The palette has a name but gets no handle either.
    for (int index : {-1, 9, DEFAULT_PALETTE, 17, 1000})
        EXPECT_FALSE(GetStockObject(index)) << index;
}

TEST(StockObjects, AreNeitherDeletedNorCounted) {
    int before = gdi::live_objects();
    for (int index : {WHITE_BRUSH, NULL_BRUSH, BLACK_PEN, SYSTEM_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ h = GetStockObject(index);
        // Deleting a stock object reports success and does nothing, so callers need not know
        // whether a handle is stock.
        EXPECT_TRUE(DeleteObject(h)) << index;
        EXPECT_EQ(GetStockObject(index), h) << index;
        // With no buffer GetObject returns the record's size, which makes one check of existence
        // fit brushes, pens and fonts alike.
        EXPECT_GT(GetObject(h, 0, nullptr), 0) << index << " is gone";
    }
    EXPECT_EQ(gdi::live_objects(), before);
}

TEST(LiveObjects, CountEveryCreatedObjectAndContextWhileItLives) {
    WindowDc window(8, 8, black);
    // Taken after the window is open, so its context is already part of the baseline.
    int before = gdi::live_objects();
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HBITMAP bitmap = CreateCompatibleBitmap(window.hdc(), 4, 4);
    HDC mem = CreateCompatibleDC(window.hdc());
    ASSERT_TRUE(pen && brush && bitmap && mem);
    // Pen, brush, bitmap and memory context make four. The bitmap that the memory context starts
    // with adds nothing to the count.
    EXPECT_EQ(gdi::live_objects(), before + 4);
    {
        // The fifth object is this window's context; it goes at the closing brace, which brings
        // the count back to four more than the baseline.
        WindowDc other(2, 2, black);
        EXPECT_EQ(gdi::live_objects(), before + 5);
    }
    EXPECT_EQ(gdi::live_objects(), before + 4);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(gdi::live_objects(), before);
    // A deleted handle is no object any more.
    EXPECT_FALSE(DeleteObject(pen));
    // A stale handle gives 0 even for a bare size query, and SelectObject returns null for it.
    EXPECT_EQ(GetObject(brush, sizeof(LOGBRUSH), nullptr), 0);
    EXPECT_FALSE(SelectObject(window.hdc(), brush));
}

TEST(Contexts, StartWithTheDefaultObjectsAndColours) {
    WindowDc window(4, 4, black);
    HDC mem = CreateCompatibleDC(window.hdc());
    // Both kinds of context must start alike. The pen and brush are made anew in each pass because
    // the pass deletes them at its end.
    for (HDC dc : {window.hdc(), mem}) {
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        HBRUSH brush = CreateSolidBrush(0);
        // SelectObject returns the object it replaced, so the first selection of each kind reveals
        // what the context started with.
        EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
        EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT)), GetStockObject(SYSTEM_FONT));
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(GetMapMode(dc), MM_TEXT);
        // MoveTo returns the previous position with x in the low word and y in the high one. The
        // first call shows the start at (0, 0), the second shows the (3, 2) just set.
        EXPECT_EQ(MoveTo(dc, 3, 2), DWORD(MAKELONG(0, 0)));
        EXPECT_EQ(MoveTo(dc, 0, 0), DWORD(MAKELONG(3, 2)));
        // SelectObject gives back what it replaced.
        EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), HGDIOBJ(pen));
        EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), HGDIOBJ(brush));
        // These deletions succeed only because the two selections above took the pen and brush out
        // of the context.
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(DeleteObject(brush));
    }
    DeleteDC(mem);
}

TEST(Contexts, AnObjectInUseIsNotDeleted) {
    WindowDc window(4, 4, black);
    // Taken before the memory context exists, so context, pen and bitmap together add three.
    int before = gdi::live_objects();
    HDC mem = CreateCompatibleDC(window.hdc());
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBITMAP bitmap = CreateCompatibleBitmap(window.hdc(), 2, 2);
    SelectObject(mem, pen);
    SelectObject(mem, bitmap);
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(bitmap));
    // Still there and still drawing.
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    // Deleting the context lets them go; it does not delete them itself.
    EXPECT_TRUE(DeleteDC(mem));
    // The context is gone from the count, while the pen and the bitmap remain and can now be
    // deleted.
    EXPECT_EQ(gdi::live_objects(), before + 2);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(gdi::live_objects(), before);
}

TEST(Contexts, ABitmapGoesIntoOneMemoryContextAtATime) {
    WindowDc window(4, 4, black);
    HDC a = CreateCompatibleDC(window.hdc());
    HDC b = CreateCompatibleDC(window.hdc());
    HBITMAP bitmap = CreateCompatibleBitmap(window.hdc(), 2, 2);
    // The starting bitmap is kept so that it can be put back later, which is how the other bitmap
    // leaves this context.
    HGDIOBJ first = SelectObject(a, bitmap);
    ASSERT_TRUE(first);
    EXPECT_FALSE(SelectObject(b, bitmap));
    EXPECT_FALSE(SelectObject(window.hdc(), bitmap)) << "a window context has no bitmap to swap";
    // The bitmap a memory context starts with is the 1 x 1 monochrome one.
    BITMAP bm{};
    ASSERT_EQ(GetObject(first, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Once the starting bitmap is back in place the other one is free, and the selection refused
    // above now succeeds.
    EXPECT_EQ(SelectObject(a, first), HGDIOBJ(bitmap));
    EXPECT_TRUE(SelectObject(b, bitmap));
    DeleteDC(a);
    // This context still holds the bitmap, so it has to go before DeleteObject can succeed.
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Contexts, OnlyMemoryContextsAreDeleted) {
    auto surface = std::make_shared<gdi::Surface>(2, 2);
    // Opened directly instead of through WindowDc, so that the test itself decides when the
    // context closes.
    HDC window = gdi::open_window_dc(surface, 0, 0, gdi::Region(gdi::Box{0, 0, 2, 2}));
    EXPECT_FALSE(DeleteDC(window));
    // GetTextColor gives CLR_INVALID for a handle that is not an open context, which makes it a
    // probe for whether DeleteDC left the window's context open.
    EXPECT_TRUE(GetTextColor(window) != CLR_INVALID) << "the window's context was closed";
    gdi::close_window_dc(window);
    EXPECT_EQ(GetTextColor(window), CLR_INVALID);
}

// Bitmaps compatible with a window are the display's 32 bits per pixel; with
// a fresh memory context, monochrome like the bitmap selected into it.
TEST(Bitmaps, DescribeTheirSizeAndFormat) {
    WindowDc window(4, 4, black);
    HDC mem = CreateCompatibleDC(window.hdc());
    struct Case {
        HBITMAP bitmap;
        int width, height, width_bytes, bits;
    };
    // Rows are padded to whole 16-bit words. 17 pixels of 1 bit need 3 bytes and take 4; 5 pixels
    // of 4 bits are 20 bits, also 3 bytes, and take 4; 72 pixels of 32 bits are 288 bytes with no
    // padding.
    const Case cases[] = {
        {CreateCompatibleBitmap(window.hdc(), 72, 55), 72, 55, 288, 32},
        {CreateCompatibleBitmap(mem, 17, 3), 17, 3, 4, 1},
        {CreateBitmap(5, 2, 1, 4, nullptr), 5, 2, 4, 4},
        {CreateBitmap(16, 1, 1, 1, nullptr), 16, 1, 2, 1},
        {CreateBitmap(3, 3, 1, 32, nullptr), 3, 3, 12, 32},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.bitmap);
        BITMAP bm;
        // Filled with a nonzero pattern so that the zeros expected in bmType and bmBits must have
        // been written by GetObject.
        std::memset(&bm, 0x55, sizeof bm);
        // 14 bytes is the 16-bit Windows record: four 2-byte numbers, two single bytes and a
        // 4-byte pointer.
        ASSERT_EQ(GetObject(c.bitmap, sizeof bm, &bm), 14);
        EXPECT_EQ(bm.bmType, 0);
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        EXPECT_EQ(bm.bmWidthBytes, c.width_bytes) << c.width << " x " << c.bits;
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_EQ(bm.bmBitsPixel, c.bits);
        EXPECT_EQ(DWORD(bm.bmBits), 0u);
        EXPECT_TRUE(DeleteObject(c.bitmap));
    }
    DeleteDC(mem);
}

TEST(Bitmaps, RefuseWhatCannotBeMade) {
    WindowDc window(4, 4, black);
    int before = gdi::live_objects();
    EXPECT_FALSE(CreateBitmap(4, 4, 2, 1, nullptr)) << "planes";
    EXPECT_FALSE(CreateBitmap(4, 4, 1, 7, nullptr)) << "bits per pixel";
    EXPECT_FALSE(CreateBitmap(-1, 4, 1, 1, nullptr));
    // Each side fits a signed 16-bit number, but 900 million pixels of 4 bytes would need 3.6
    // billion bytes.
    EXPECT_FALSE(CreateCompatibleBitmap(window.hdc(), 30000, 30000)) << "too large";
    EXPECT_FALSE(CreateCompatibleBitmap(HDC(), 4, 4));
    EXPECT_FALSE(CreatePen(PS_DASH, 1, 0)) << "dashes are not drawn";
    EXPECT_FALSE(CreatePen(PS_SOLID, -2, 0));
    // A refused creation must not leave a counted object behind.
    EXPECT_EQ(gdi::live_objects(), before);
}

TEST(GetObject, CopiesNoMoreThanAskedAndTellsTheSizeWithoutABuffer) {
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(10, 20, 30));
    EXPECT_EQ(GetObject(pen, 0, nullptr), int(sizeof(LOGPEN)));
    // The spare bytes past the record keep the pattern set below unless GetObject writes beyond
    // what was asked.
    unsigned char bytes[sizeof(LOGPEN) + 4];
    std::memset(bytes, 0xEE, sizeof bytes);
    EXPECT_EQ(GetObject(pen, 4, bytes), 4);
    // Bytes 0 to 3 were asked for, so byte 4 is the first that must keep its pattern.
    EXPECT_EQ(bytes[4], 0xEE);
    LOGPEN lp{};
    // Asking for more than the record holds returns the record's own size, not 100.
    EXPECT_EQ(GetObject(pen, 100, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(COLORREF(lp.lopnColor), RGB(10, 20, 30));
    DeleteObject(pen);
}

TEST(Contexts, SaveAndRestoreBringBackObjectsAndColours) {
    WindowDc window(4, 4, black);
    HDC dc = window.hdc();
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SelectObject(dc, pen);
    SetTextColor(dc, RGB(1, 1, 1));
    // SaveDC returns the depth of the stack of saved states, so the first save gives 1 and the
    // second 2.
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SetTextColor(dc, RGB(2, 2, 2));
    SetBkMode(dc, TRANSPARENT);
    EXPECT_EQ(SaveDC(dc), 2);
    // The saved state still holds the pen.
    EXPECT_FALSE(DeleteObject(pen));
    // Going back to level 1 skips the second save and drops both. The background mode is OPAQUE
    // again because TRANSPARENT was set after the first save.
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_FALSE(RestoreDC(dc, 2)) << "level 2 went with level 1";
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), HGDIOBJ(pen));
    EXPECT_TRUE(DeleteObject(pen));
    // The stack is empty again, so numbering restarts at 1.
    EXPECT_EQ(SaveDC(dc), 1);
    SetTextColor(dc, RGB(3, 3, 3));
    // A negative level counts back from the newest save; -1 here means level 1.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
}

TEST(Contexts, MapModeIsTextOnly) {
    WindowDc window(4, 4, black);
    EXPECT_EQ(SetMapMode(window.hdc(), MM_TEXT), MM_TEXT);
    // SetMapMode returns the previous mode, or 0 when it refuses, and a refusal leaves MM_TEXT in
    // force.
    EXPECT_EQ(SetMapMode(window.hdc(), MM_LOMETRIC), 0);
    EXPECT_EQ(GetMapMode(window.hdc()), MM_TEXT);
    // In MM_TEXT one logical unit is one pixel, and with the origins untouched both conversions
    // must return the points unchanged, negative ones included.
    POINT p[2] = {{72, 55}, {-3, 9}};
    EXPECT_TRUE(DPtoLP(window.hdc(), p, 2));
    EXPECT_TRUE(LPtoDP(window.hdc(), p, 2));
    EXPECT_EQ(p[0].x, 72);
    EXPECT_EQ(p[0].y, 55);
    EXPECT_EQ(p[1].x, -3);
    EXPECT_EQ(p[1].y, 9);
    EXPECT_EQ(SetBkMode(window.hdc(), 7), 0) << "no such mode";
}

} // namespace
