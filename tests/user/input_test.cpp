// Input routing: the mouse to the window under it in client coordinates,
// presses on windows behind a modal one, double clicks, the capture, and the
// window manager's requests.
#include "window_test.h"

namespace user_test {
namespace {

// Sends pointer input and window manager requests through the headless host and checks which
// window gets which message, and in what coordinates. The fixture shows a top-level window with
// one bordered child, then runs the loop and clears the log so that only the test's own input is
// seen. Input is queued from steps given to run(), and the log is read after it returns. Positions
// are given in the top-level window's client area; the child's client area starts at 51, 41 there,
// past its border.
class InputTest : public WindowTest {
  protected:
    HWND top, child;
    void SetUp() override {
        top = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200);
        child = make(WS_CHILD | WS_VISIBLE | WS_BORDER, 50, 40, 100, 80, top, 1);
        name(top, "top");
        name(child, "child");
        run();
        forget();
    }
};

TEST_F(InputTest, PressesGoToTheWindowUnderThePointerInItsClientCoordinates) {
    run({[&] {
        click(top, 60, 50); // inside the child's border
        click(top, 10, 10);
    }});
    std::vector<Seen> s = seen({WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].hwnd, child);
    // The point 60, 50 becomes 9, 9 in the child.
    EXPECT_EQ(s[0].lParam, MAKELPARAM(60 - 50 - 1, 50 - 40 - 1));
    EXPECT_EQ(s[0].wParam, WPARAM(MK_LBUTTON));
    EXPECT_EQ(s[1].message, UINT(WM_LBUTTONUP));
    // wParam tells which buttons are held after the event, so the release reports none.
    EXPECT_EQ(s[1].wParam, 0u);
    EXPECT_EQ(s[2].hwnd, top);
    EXPECT_EQ(s[2].lParam, MAKELPARAM(10, 10));
}

TEST_F(InputTest, ADisabledChildLeavesThePressToItsParent) {
    EnableWindow(child, FALSE);
    run({[&] { click(top, 60, 50); }});
    std::vector<Seen> s = seen({WM_LBUTTONDOWN});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].hwnd, top);
    // The position is the parent's own, not the 9, 9 that the child would have got.
    EXPECT_EQ(s[0].lParam, MAKELPARAM(60, 50));
}

TEST_F(InputTest, APressBehindAModalWindowIsDroppedAndBringsItForward) {
    HWND dialog = CreateWindow("probe", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 100, 100, 100,
                               top, HMENU(), HINSTANCE(), nullptr);
    // Shown last, this window takes the activation, so the click has to bring the dialog forward
    // and not merely leave it active.
    HWND other = make(WS_POPUP | WS_VISIBLE, 700, 100, 100, 100);
    EnableWindow(top, FALSE); // as DialogBox does to its owner
    EXPECT_EQ(GetActiveWindow(), other);
    forget();
    run({[&] { click(top, 10, 10); }});
    EXPECT_TRUE(seen({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());
    EXPECT_EQ(GetActiveWindow(), dialog);
    run({[&] { window_event(top, host::Event::Kind::Close); }});
    EXPECT_TRUE(seen({WM_SYSCOMMAND}).empty()) << "nor does the window manager reach it";
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(InputTest, TheWindowManagersRequestsArriveAsSystemCommands) {
    run({[&] { window_event(top, host::Event::Kind::Minimize); }});
    EXPECT_TRUE(IsIconic(top));
    run({[&] { window_event(top, host::Event::Kind::Restore); }});
    EXPECT_FALSE(IsIconic(top));
    run({[&] { window_event(top, host::Event::Kind::Close); }});
    // The log runs across all three requests, hence three WM_SYSCOMMAND. Only the last leads on to
    // WM_CLOSE and destruction, where the parent gets WM_DESTROY before its child.
    EXPECT_EQ(
        trace({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
        (std::vector<std::string>{"top:WM_SYSCOMMAND", "top:WM_SYSCOMMAND", "top:WM_SYSCOMMAND",
                                  "top:WM_CLOSE", "top:WM_DESTROY", "child:WM_DESTROY"}));
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
    WNDCLASS wc{};
    // Copying the class keeps its window procedure, so messages to the new class are logged as
    // well.
    GetClassInfo(HINSTANCE(), "probe", &wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "double";
    RegisterClass(&wc);
    HWND dbl = CreateWindow("double", "", WS_CHILD | WS_VISIBLE, 200, 0, 50, 50, top, HMENU(2),
                            HINSTANCE(), nullptr);
    struct Case {
        HWND target;
        int x, y;
        int64_t gap_ms;
        std::vector<UINT> presses;
    };
    const Case cases[] = {
        {dbl, 210, 10, 0, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
        {dbl, 210, 10, 600, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}}, // too slow
        {child, 60, 50, 0, {WM_LBUTTONDOWN, WM_LBUTTONDOWN}},  // no CS_DBLCLKS
    };
    for (const Case& k : cases) {
        forget();
        // The last step lets enough time pass that the first click of the next case cannot pair
        // with this one. The second case depends on it, as it clicks the same point as the first.
        run({[&] { click(top, k.x, k.y); }, [&] { headless::pass_time(k.gap_ms); },
             [&] { click(top, k.x, k.y); }, [] { headless::pass_time(1000); }});
        std::vector<UINT> got;
        for (const Seen& s : seen({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) {
            EXPECT_EQ(s.hwnd, k.target);
            got.push_back(s.message);
        }
        EXPECT_EQ(got, k.presses);
    }
}

TEST_F(InputTest, TheCaptureTakesTheMouseWhereverItIs) {
    SetCapture(child);
    run({[&] {
        press(top, 5, 5);
        release(top, 5, 5);
    }});
    std::vector<Seen> s = seen({WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].hwnd, child);
    // The point lies left of and above the child, so its coordinates are negative: 5 - 51 = -46
    // and 5 - 41 = -36. LOWORD alone would give 65490, and the cast brings the sign back.
    EXPECT_EQ(int16_t(LOWORD(s[0].lParam)), 5 - 50 - 1);
    EXPECT_EQ(int16_t(HIWORD(s[0].lParam)), 5 - 40 - 1);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(InputTest, APressActivatesAnInactiveWindow) {
    HWND other = make(WS_POPUP | WS_VISIBLE, 700, 100, 100, 100);
    EXPECT_EQ(GetActiveWindow(), other);
    forget();
    run({[&] { click(top, 10, 10); }});
    EXPECT_EQ(GetActiveWindow(), top);
    std::vector<Seen> activate = seen({WM_ACTIVATE});
    // The first of the two went to the window that lost the activation.
    ASSERT_EQ(activate.size(), 2u);
    EXPECT_EQ(activate[1].hwnd, top);
    EXPECT_EQ(activate[1].wParam, WPARAM(WA_CLICKACTIVE));
    // The "other" here is what trace() prints for WM_MOUSEACTIVATE, not the window of that name.
    // The question comes to `top` before the press does.
    EXPECT_EQ(trace({WM_MOUSEACTIVATE, WM_LBUTTONDOWN}),
              (std::vector<std::string>{"top:other", "top:WM_LBUTTONDOWN"}));
}

TEST_F(InputTest, AWindowTransparentToTheHitTestLeavesThePressToItsParent) {
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Only the child answers this way; the parent's hit test goes to DefWindowProc, which lets
        // it take the press.
        if (message == WM_NCHITTEST && hwnd == child) return HTTRANSPARENT;
        return std::nullopt;
    };
    run({[&] { click(top, 60, 50); }});
    std::vector<Seen> s = seen({WM_LBUTTONDOWN});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].hwnd, top);
    EXPECT_EQ(s[0].lParam, MAKELPARAM(60, 50));
}

TEST_F(InputTest, ThePressOnTheFrameIsANonClientPress) {
    // The child covers rows 40 to 119 of the parent's client area, so row 119 is its border,
    // outside its own client area. The press therefore arrives as the non-client message, with the
    // hit-test code in wParam instead of the buttons.
    run({[&] { click(top, 60, 40 + 80 - 1); }}); // the child's bottom border
    std::vector<Seen> s = seen({WM_NCLBUTTONDOWN, WM_LBUTTONDOWN});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].message, UINT(WM_NCLBUTTONDOWN));
    EXPECT_EQ(s[0].hwnd, child);
    EXPECT_EQ(s[0].wParam, WPARAM(HTBORDER));
}

} // namespace
} // namespace user_test
