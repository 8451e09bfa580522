// Window geometry: the non-client sizes by style, MoveWindow's WM_SIZE and
// a size rule that re-enters itself, minimising, and sizes the user drags to.
#include <algorithm>

#include "window_test.h"
#include "user/nonclient.h"

namespace user_test {
namespace {

// Checks how outer window size, client size and screen position follow from style, menu bar and
// nesting. Most tests use a window whose WM_SIZE handler corrects its own size through MoveWindow,
// so the required size must be set before anything that sends WM_SIZE, creation included. The
// expected sizes add up the parts of the frame: 4 for a thick or dialog frame, 1 for a border, 20
// for the caption, and 18 for each menu line plus 1 below the last. The remaining tests check
// those parts by style, and client areas nested in one another.
constexpr DWORD main_style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// Each title gets a popup with one item. The number and width of the titles decide how many lines
// the bar needs at a given window width.
HMENU bar_of(std::vector<const char*> items) {
    HMENU bar = CreateMenu();
    for (const char* text : items) {
        HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, 100, "&Item");
        AppendMenu(bar, MF_POPUP, popup.value, text);
    }
    return bar;
}

RECT window_rect(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

// A client rectangle starts at 0, 0, so its right and bottom are the width and height.
RECT client_rect(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// A window that keeps its client area at one size, as the game's main
// window does: on every WM_SIZE that reports another size it grows or
// shrinks the whole window by the difference, which sends WM_SIZE again.
class FixedSizeTest : public WindowTest {
  protected:
    int want_x = 0, want_y = 0;
    // `depth` is how many WM_SIZE calls are in progress, `deepest` the most there were at once,
    // and `sizes` the total.
    int depth = 0, deepest = 0, sizes = 0;

    void SetUp() override {
        handler() = [this](HWND hwnd, UINT message, WPARAM wParam,
                           LPARAM lParam) -> std::optional<LRESULT> {
            // A minimised window reports its client size too, but must not be resized for it, so
            // that message goes to DefWindowProc.
            if (message != WM_SIZE || wParam != SIZE_RESTORED) return std::nullopt;
            ++sizes;
            deepest = std::max(deepest, ++depth);
            int w = LOWORD(lParam), h = HIWORD(lParam);
            // This test ends the recursion: the nested WM_SIZE that reports the required size
            // moves nothing.
            if (w != want_x || h != want_y) {
                RECT r = window_rect(hwnd);
                // The difference is added to the outer size, so the frame need not be known. For
                // 200 x 224 wanted, an outer 200 x 200 with a client area of 192 x 153 becomes 208
                // x 271. If the new width changes the number of menu lines, the nested WM_SIZE
                // corrects the height again.
                MoveWindow(hwnd, r.left, r.top, (r.right - r.left) + (want_x - w),
                           (r.bottom - r.top) + (want_y - h), TRUE);
            }
            --depth;
            return 0;
        };
    }

    HWND make_main(HMENU menu) {
        return CreateWindow("probe", "main", main_style, CW_USEDEFAULT, CW_USEDEFAULT, 200, 200,
                            HWND(), menu, HINSTANCE(), nullptr);
    }

    // What SetPuzzleDims does: the whole window first takes the client size,
    // and the rule in WM_SIZE adds the frame, caption and menu bar.
    void resize_to(HWND hwnd, int x, int y) {
        // The new size has to be in place before MoveWindow, whose WM_SIZE arrives during the call
        // and would otherwise restore the old one.
        want_x = x;
        want_y = y;
        RECT r = window_rect(hwnd);
        MoveWindow(hwnd, r.left, r.top, x, y, TRUE);
    }
};

TEST_F(FixedSizeTest, CreationBringsTheClientAreaToTheRequiredSizeByNestedMoves) {
    want_x = 200;
    want_y = 224;
    HWND hwnd = make_main(bar_of({"&Game", "&Setup", "&Help"}));
    ASSERT_TRUE(hwnd);
    RECT c = client_rect(hwnd), w = window_rect(hwnd);
    EXPECT_EQ(c.right, 200);
    EXPECT_EQ(c.bottom, 224);
    EXPECT_GE(deepest, 2); // the rule ran inside its own MoveWindow
    // Thick frame 4 on each side, caption 20, one menu line of 18 and its line.
    EXPECT_EQ(w.right - w.left, 200 + 2 * 4);
    EXPECT_EQ(w.bottom - w.top, 224 + 4 + 20 + 19 + 4);
}

TEST_F(FixedSizeTest, EveryBoardSizeConvergesAndKeepsTheTopLeftCorner) {
    struct Case {
        int x, y;
    };
    for (Case k : {Case{200, 224}, Case{168, 220}, Case{456, 384}, Case{712, 640}, Case{104, 220},
                   Case{200, 224}}) {
        SCOPED_TRACE(std::to_string(k.x) + "x" + std::to_string(k.y));
        // The case before left its own size here, and creation already applies the rule, so each
        // new window starts from 200 x 224 again.
        want_x = 200;
        want_y = 224;
        HWND hwnd = make_main(bar_of({"&Game", "&Setup", "&Help"}));
        RECT before = window_rect(hwnd);
        resize_to(hwnd, k.x, k.y);
        RECT c = client_rect(hwnd), after = window_rect(hwnd);
        EXPECT_EQ(c.right, k.x);
        EXPECT_EQ(c.bottom, k.y);
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        DestroyWindow(hwnd);
    }
}

TEST_F(FixedSizeTest, AMenuBarThatWrapsIsAbsorbedByTheRule) {
    want_x = 200;
    want_y = 224;
    HWND hwnd = make_main(bar_of({"&Alpha", "&Bravo", "&Charlie", "&Delta", "&Echo", "&Foxtrot"}));
    RECT wide = window_rect(hwnd);
    resize_to(hwnd, 104, 220); // too narrow for the items on one line
    RECT c = client_rect(hwnd), w = window_rect(hwnd);
    EXPECT_EQ(c.right, 104);
    EXPECT_EQ(c.bottom, 220);
    // Taking the client height, both frame edges and the caption from the outer height leaves the
    // menu bar.
    int bar = (w.bottom - w.top) - 220 - 4 - 20 - 4;
    int wide_bar = (wide.bottom - wide.top) - 224 - 4 - 20 - 4;
    // A bar of n lines is 18n + 1 high, for example 19 for one line and 37 for two.
    EXPECT_EQ((bar - 1) % 18, 0);
    EXPECT_GT(bar, wide_bar); // more lines than at the wider size
}

TEST_F(FixedSizeTest, MoveWindowSendsWmSizeBeforeItReturnsEvenAtTheSameSize) {
    want_x = 200;
    want_y = 224;
    HWND hwnd = make_main(bar_of({"&Game"}));
    int before = sizes;
    RECT r = window_rect(hwnd);
    MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    // The client area already has the required size, so the rule makes no nested move and exactly
    // one WM_SIZE is added.
    EXPECT_EQ(sizes, before + 1);
    std::vector<std::string> order = trace({WM_SIZE, WM_MOVE});
    ASSERT_GE(order.size(), 2u);
    // The log still holds the messages of creation, so only the last two count. The window was
    // never given a name, which trace() shows as "?".
    EXPECT_EQ(order[order.size() - 2], "?:WM_SIZE");
    EXPECT_EQ(order.back(), "?:WM_MOVE");
}

TEST_F(FixedSizeTest, DraggingTheFrameEndsAtTheRequiredSizeWithTheDraggedCorner) {
    want_x = 200;
    want_y = 224;
    HWND hwnd = make_main(bar_of({"&Game", "&Setup", "&Help"}));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    RECT before = window_rect(hwnd);
    // The left edge dragged outwards, the right one too, the bottom one in.
    run({[&] {
        // The outer size goes from 208 x 271 to 293 x 231, with a client area of 285 x 184. The
        // rule then takes off 85 and adds 40, measured from the dragged top left corner, so the
        // left edge stays where it was dropped and the other two give way.
        resize(hwnd, RECT{int16_t(before.left - 30), before.top, int16_t(before.right + 55),
                          int16_t(before.bottom - 40)});
    }});
    RECT c = client_rect(hwnd), w = window_rect(hwnd);
    EXPECT_EQ(c.right, 200);
    EXPECT_EQ(c.bottom, 224);
    EXPECT_EQ(w.left, before.left - 30);
    EXPECT_EQ(w.top, before.top);
}

TEST_F(FixedSizeTest, MinimiseAndRestoreReportTheClientSizeTheyKeep) {
    want_x = 200;
    want_y = 224;
    HWND hwnd = make_main(bar_of({"&Game"}));
    ShowWindow(hwnd, SW_SHOWNORMAL);
    forget();
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_FALSE(IsIconic(hwnd));
    std::vector<Seen> s = seen({WM_SIZE});
    // Minimising bypasses the rule and restoring finds the size already right, so neither causes a
    // nested WM_SIZE.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].wParam, SIZE_MINIMIZED);
    EXPECT_EQ(s[1].wParam, SIZE_RESTORED);
    for (const Seen& x : s)
        EXPECT_EQ(x.lParam, MAKELPARAM(200, 224));
}

TEST_F(WindowTest, AHugeWindowKeepsItsSizeButNotItsPixelsPastTheLimit) {
    HWND w = make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    MoveWindow(w, 0, 0, 30000, 20000, TRUE);
    RECT c = client_rect(w);
    EXPECT_EQ(c.right, 30000);
    EXPECT_EQ(c.bottom, 20000);
    auto surface = user::window_surface(w);
    EXPECT_EQ(surface->width, user::max_surface_side);
    EXPECT_EQ(surface->height, user::max_surface_side);
    run(); // paints what has pixels, and no more
    // The last column that has pixels was painted, so the limit cuts the surface without leaving
    // its edge blank.
    EXPECT_EQ(surface->at(user::max_surface_side - 1, 10), 0xFFFFFFu);
}

TEST(NonClient, FrameCaptionAndMenuByStyle) {
    struct Case {
        const char* what;
        DWORD style;
        DWORD ex_style;
        int left, top, right, bottom; // what the style adds on each side
    };
    // WS_CAPTION contains the bits of WS_BORDER and WS_DLGFRAME, yet a captioned window gets the
    // thin border: 1 + 20 = 21 on top. Only a modal or thick frame makes that 4 + 20 = 24. In a
    // child the low style bits belong to its class, so DS_MODALFRAME adds nothing.
    const Case cases[] = {
        {"plain popup", WS_POPUP, 0, 0, 0, 0, 0},
        {"border", WS_POPUP | WS_BORDER, 0, 1, 1, 1, 1},
        {"dialog frame", WS_POPUP | WS_DLGFRAME, 0, 4, 4, 4, 4},
        {"caption", WS_POPUP | WS_CAPTION, 0, 1, 21, 1, 1},
        {"modal frame", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 4, 24, 4, 4},
        {"modal frame, extended", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, 4, 24, 4, 4},
        {"thick frame", main_style, 0, 4, 24, 4, 4},
        {"bordered child", WS_CHILD | WS_BORDER, 0, 1, 1, 1, 1},
        {"child ignores the modal bit", WS_CHILD | DS_MODALFRAME, 0, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The rectangle is the wanted client area, and each side's growth is measured outwards.
        // The "caption" case turns it into 99, 79, 201, 201.
        RECT r{100, 100, 200, 200};
        AdjustWindowRectEx(&r, k.style, FALSE, k.ex_style);
        EXPECT_EQ(100 - r.left, k.left);
        EXPECT_EQ(100 - r.top, k.top);
        EXPECT_EQ(r.right - 200, k.right);
        EXPECT_EQ(r.bottom - 200, k.bottom);
    }
    RECT r{0, 0, 10, 10};
    AdjustWindowRect(&r, main_style, TRUE);
    // The menu flag adds a single line, 18 + 1, even though the rectangle is only 10 wide.
    EXPECT_EQ(-r.top, 4 + 20 + 19);
}

TEST(NonClient, SystemMetricsMatchTheGeometry) {
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), user::caption_height);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 18);
    headless::reset();
    headless::set_desktop_size({800, 600});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    // The desktop size is the host's and not a fixture's, so it is put back for the tests that
    // follow.
    headless::reset();
}

TEST_F(WindowTest, ChildCoordinatesNestThroughClientAreas) {
    HWND top = CreateWindow("probe", "", WS_POPUP | WS_BORDER, 100, 50, 300, 200, HWND(), HMENU(),
                            HINSTANCE(), nullptr);
    HWND child = make(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 50, 40, top, 7);
    HWND inner = make(WS_CHILD | WS_VISIBLE, 5, 6, 10, 10, child, 8);
    RECT r = window_rect(child);
    // A child is placed from its parent's client origin, here 101, 51 inside the border. Its own
    // border lies within its rectangle and does not shift it.
    EXPECT_EQ(r.left, 100 + 1 + 10);
    EXPECT_EQ(r.top, 50 + 1 + 20);
    EXPECT_EQ(r.right - r.left, 50);
    RECT c = client_rect(child);
    EXPECT_EQ(c.right, 48);
    EXPECT_EQ(c.bottom, 38);
    POINT p{0, 0};
    ClientToScreen(inner, &p);
    // Both borders count now: the child's client area starts at 112, 72 and the inner window at
    // 117, 78.
    EXPECT_EQ(p.x, 100 + 1 + 10 + 1 + 5);
    EXPECT_EQ(p.y, 50 + 1 + 20 + 1 + 6);
    ScreenToClient(inner, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // The top-level window was created hidden and has to be visible before a point can find it or
    // its children.
    ShowWindow(top, SW_SHOWNA);
    EXPECT_EQ(WindowFromPoint(POINT{118, 79}), inner);
    // This is the first pixel of the child's client area, above and to the left of the inner
    // window.
    EXPECT_EQ(WindowFromPoint(POINT{112, 72}), child);
    EXPECT_EQ(WindowFromPoint(POINT{105, 55}), top);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), HWND());
    EnableWindow(inner, FALSE); // a disabled window is not found under the pointer
    EXPECT_EQ(WindowFromPoint(POINT{118, 79}), child);
}

} // namespace
} // namespace user_test
