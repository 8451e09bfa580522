// Painting: update regions and their children, WM_PAINT order, BeginPaint's
// clip against GetDC's, erasing with the class brush, and presenting.
#include "window_test.h"

namespace user_test {
namespace {

// Follows an invalid rectangle from InvalidateRect or MoveWindow to the messages and pixels it
// leads to. Update rectangles are read before the queue runs, because painting empties them;
// traces and pixels are read after. Most tests share a parent and child painted once and with
// their log emptied, so what is seen later comes from the test's own steps.
RECT update_of(HWND hwnd) {
    RECT r{};
    GetUpdateRect(hwnd, &r, FALSE);
    return r;
}

bool same(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != 0;
}

class PaintTest : public WindowTest {
  protected:
    HWND top, child;

    // A popup at (100, 100) with a 200 x 150 client area and a child at
    // (50, 40), 60 x 30, in it.
    void make_pair(DWORD top_style) {
        // Created hidden and shown only once both windows exist and have names. SW_SHOWNA shows
        // the parent without activating it.
        top = make(WS_POPUP | top_style, 100, 100, 200, 150);
        child = make(WS_CHILD | WS_VISIBLE, 50, 40, 60, 30, top, 1);
        name(top, "top");
        name(child, "child");
        ShowWindow(top, SW_SHOWNA);
        run(); // paints everything once
        forget();
    }

    // The popup has no frame or caption, so surface and client coordinates agree.
    uint32_t pixel(int x, int y) const { return user::window_surface(top)->at(x, y); }
};

TEST_F(PaintTest, InvalidatingAParentWithoutClipChildrenReachesTheChildren) {
    make_pair(0);
    RECT part{40, 30, 70, 50};
    // The child covers (50, 40) to (110, 70), so the overlap is (50, 40) to (70, 50). Less the
    // child's origin, that is (0, 0) to (20, 10).
    InvalidateRect(top, &part, FALSE);
    EXPECT_TRUE(same(update_of(top), part));
    EXPECT_TRUE(same(update_of(child), RECT{0, 0, 20, 10})) << "the overlap, in its coordinates";
    run();
    EXPECT_EQ(trace({WM_PAINT}), (std::vector<std::string>{"top:WM_PAINT", "child:WM_PAINT"}))
        << "parents before children";
}

TEST_F(PaintTest, AParentWithClipChildrenKeepsItsInvalidationToItself) {
    make_pair(WS_CLIPCHILDREN);
    InvalidateRect(top, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
    RECT miss{0, 0, 10, 10};
    // A second pair without WS_CLIPCHILDREN, so here only the position of the rectangle can spare
    // the child.
    make_pair(0);
    InvalidateRect(top, &miss, TRUE);
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE)) << "the child lies outside the rectangle";
}

TEST_F(PaintTest, BeginPaintClipsToTheUpdateRegionAndGetDcDoesNot) {
    make_pair(0);
    // The fields start at -1, which counts as true, so the checks that expect false fail if the
    // handler never ran.
    struct Seen {
        BOOL inside = -1, outside = -1, dc_inside = -1, dc_outside = -1;
        RECT paint{};
        BOOL left_after = -1;
    } got;
    RECT in{10, 10, 20, 20}, out{150, 100, 160, 110};
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT || hwnd != top) return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        got.inside = RectVisible(hdc, &in);
        got.outside = RectVisible(hdc, &out);
        got.paint = ps.rcPaint;
        // Asked before EndPaint, to show that BeginPaint itself empties the update region.
        got.left_after = GetUpdateRect(hwnd, nullptr, FALSE);
        EndPaint(hwnd, &ps);
        // Taken after EndPaint in the same handler, so the two device contexts differ only in how
        // they were obtained.
        HDC dc = GetDC(hwnd);
        got.dc_inside = RectVisible(dc, &in);
        got.dc_outside = RectVisible(dc, &out);
        ReleaseDC(hwnd, dc);
        return 0;
    };
    RECT part{0, 0, 30, 30};
    InvalidateRect(top, &part, FALSE);
    run();
    EXPECT_TRUE(got.inside);
    EXPECT_FALSE(got.outside);
    EXPECT_TRUE(same(got.paint, part));
    EXPECT_FALSE(got.left_after) << "BeginPaint validates";
    EXPECT_TRUE(got.dc_inside);
    EXPECT_TRUE(got.dc_outside);
}

TEST_F(PaintTest, ErasingFillsOnlyTheUpdateRegionWithTheClassBrush) {
    make_pair(WS_CLIPCHILDREN);
    HDC dc = GetDC(top);
    RECT all{0, 0, 200, 150};
    // Blackens the client area first, so that pixels the white class brush erases can be told from
    // those left alone.
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(top, dc);
    RECT part{0, 0, 30, 30};
    InvalidateRect(top, &part, TRUE);
    run();
    EXPECT_EQ(pixel(5, 5), 0xFFFFFFu) << "erased white";
    EXPECT_EQ(pixel(35, 5), 0x000000u) << "outside the region";
    EXPECT_EQ(trace({WM_ERASEBKGND, WM_PAINT}),
              (std::vector<std::string>{"top:WM_PAINT", "top:WM_ERASEBKGND"}))
        << "BeginPaint inside WM_PAINT erases";
    forget();
    // The same rectangle without the erase flag: WM_PAINT comes, but BeginPaint sends no
    // WM_ERASEBKGND.
    InvalidateRect(top, &part, FALSE);
    run();
    EXPECT_EQ(trace({WM_ERASEBKGND, WM_PAINT}), (std::vector<std::string>{"top:WM_PAINT"}));
}

TEST_F(PaintTest, DrawingStaysInsideTheParentAndOutOfClippedChildren) {
    make_pair(WS_CLIPCHILDREN);
    // Reaches to (240, 190), past the parent's 200 x 150 client area.
    HWND sticking_out = make(WS_CHILD | WS_VISIBLE, 180, 130, 60, 60, top, 2);
    run();
    auto fill = [](HWND hwnd, int brush) {
        HDC dc = GetDC(hwnd);
        // Far larger than either window, so only the clipping decides which pixels change.
        RECT r{-500, -500, 500, 500};
        FillRect(dc, &r, HBRUSH(GetStockObject(brush)));
        ReleaseDC(hwnd, dc);
    };
    fill(top, WHITE_BRUSH);
    fill(sticking_out, BLACK_BRUSH);
    EXPECT_EQ(pixel(185, 135), 0x000000u);
    EXPECT_EQ(pixel(205, 145), 0xFFFFFFu) << "surface pixels past the parent's client area";
    // A third colour, so that the parent's second fill shows wherever it lands: at (10, 10) but in
    // neither child.
    fill(top, GRAY_BRUSH);
    EXPECT_EQ(pixel(185, 135), 0x000000u) << "WS_CLIPCHILDREN keeps the parent out";
    EXPECT_EQ(pixel(60, 50), 0xFFFFFFu) << "nor over the first child, which erased itself white";
    EXPECT_EQ(pixel(10, 10), 0x808080u);
}

TEST_F(PaintTest, SiblingsPaintFromTheTopOfTheZOrderSoTheLowerOneEndsOnTop) {
    make_pair(0);
    // Covers rows 50 to 80 against the first child's 40 to 70. Being painted last, it is what
    // remains in the shared rows 50 to 70.
    HWND lower = make(WS_CHILD | WS_VISIBLE, 50, 50, 60, 30, top, 2); // overlaps `child`
    name(lower, "lower");
    run();
    forget();
    InvalidateRect(top, nullptr, TRUE);
    run();
    EXPECT_EQ(trace({WM_PAINT}),
              (std::vector<std::string>{"top:WM_PAINT", "child:WM_PAINT", "lower:WM_PAINT"}));
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceOnlyWhatIsInvalid) {
    make_pair(0);
    UpdateWindow(top);
    EXPECT_TRUE(seen({WM_PAINT}).empty());
    InvalidateRect(child, nullptr, FALSE);
    // Called on the parent, which has nothing to paint itself; the invalid child below it is still
    // reached, and no run() is needed.
    UpdateWindow(top);
    EXPECT_EQ(trace({WM_PAINT}), (std::vector<std::string>{"child:WM_PAINT"}))
        << "the window and its children, before UpdateWindow returns";
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedUntilShown) {
    top = make(WS_POPUP, 0, 0, 100, 100);
    // The child has WS_VISIBLE, but a hidden parent keeps it from being painted.
    child = make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    name(top, "top");
    name(child, "child");
    InvalidateRect(top, nullptr, TRUE);
    run();
    EXPECT_TRUE(seen({WM_PAINT}).empty());
    ShowWindow(top, SW_SHOWNORMAL);
    run();
    EXPECT_EQ(trace({WM_PAINT}), (std::vector<std::string>{"top:WM_PAINT", "child:WM_PAINT"}));
}

TEST_F(PaintTest, ChangedPixelsArePresentedWhenTheTaskGoesIdle) {
    make_pair(0);
    // Looks the count up at each call, so it can be compared before and after a run.
    auto presents = [&] { return headless::surfaces().at(user::surface_of(top)).presents; };
    int before = presents();
    run();
    EXPECT_EQ(presents(), before) << "nothing changed";
    InvalidateRect(child, nullptr, TRUE);
    run();
    EXPECT_EQ(presents(), before + 1);
}

TEST_F(PaintTest, MovingAChildRepaintsItAndWhatItUncovers) {
    make_pair(0);
    // The new place starts at x = 120 and the old one ended at 110, so the parent's update is
    // exactly the old place.
    MoveWindow(child, 120, 40, 60, 30, TRUE);
    EXPECT_TRUE(same(update_of(child), RECT{0, 0, 60, 30}));
    RECT parent_part = update_of(top);
    EXPECT_TRUE(same(parent_part, RECT{50, 40, 110, 70})) << "the old place, erased";
    // Paints both windows, so an update found after the next move could only come from that move.
    run();
    MoveWindow(child, 0, 0, 60, 30, FALSE);
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE)) << "no repainting was asked for";
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE));
}

} // namespace
} // namespace user_test
