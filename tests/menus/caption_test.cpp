// The caption and the frame worked with the mouse where no window manager
// does it: dragging moves and sizes the window with the messages a window
// manager's move and size bring, the minimise button, and double clicks.
#include "probe.h"

#include "host/headless/headless.h"
#include "user/nonclient.h"

namespace menus_test {
namespace {

class CaptionTest : public ProbeTest {
  protected:
    // A point of `top`'s own window coordinates on the screen.
    POINT on_top(int x, int y) const {
        RECT r;
        GetWindowRect(top, &r);
        return POINT{int16_t(r.left + x), int16_t(r.top + y)};
    }
    void drag(POINT from, POINT to) {
        press(from);
        move(to, true);
        release(to);
    }
};

TEST_F(CaptionTest, DraggingTheCaptionMovesTheWindowWhenReleased) {
    run({[&] { drag(on_top(150, 10), on_top(190, 40)); }});
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 130);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_TRUE(seen({WM_SIZE}).empty());
    std::vector<Seen> moves = seen({WM_MOVE});
    ASSERT_EQ(moves.size(), 1u);
    POINT client{0, 0};
    ClientToScreen(top, &client);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(client.x, client.y));
}

TEST_F(CaptionTest, DraggingTheFrameSizesTheWindow) {
    struct Case {
        int x, y;                     // the press, in the window
        int dx, dy;                   // the pointer's way
        int left, top, right, bottom; // the window after
    };
    const Case cases[] = {
        {299, 100, 30, 0, 100, 100, 430, 300},  // right side
        {0, 100, -20, 5, 80, 100, 400, 300},    // left side: x only
        {150, 199, 0, 25, 100, 100, 400, 325},  // bottom
        {299, 199, 10, 10, 100, 100, 410, 310}, // bottom-right corner
        {0, 0, 15, 20, 115, 120, 400, 300},     // top-left corner
        {299, 100, -400, 0, 100, 100, 100 + GetSystemMetrics(SM_CXMIN),
         300}, // no smaller than the least
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        MoveWindow(top, 100, 100, 300, 200, TRUE);
        run();
        forget();
        POINT from = on_top(c.x, c.y);
        run({[&] { drag(from, POINT{int16_t(from.x + c.dx), int16_t(from.y + c.dy)}); }});
        RECT r;
        GetWindowRect(top, &r);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right, c.right);
        EXPECT_EQ(r.bottom, c.bottom);
        // The window manager's size, as the driver's `size` brings it: WM_SIZE
        // with the new client size, then WM_MOVE.
        std::vector<Seen> s = seen({WM_SIZE, WM_MOVE});
        ASSERT_EQ(s.size(), 2u);
        RECT client;
        GetClientRect(top, &client);
        EXPECT_EQ(s[0].message, UINT(WM_SIZE));
        EXPECT_EQ(s[0].wParam, WPARAM(SIZE_RESTORED));
        EXPECT_EQ(s[0].lParam, MAKELPARAM(client.right, client.bottom));
        EXPECT_EQ(s[1].message, UINT(WM_MOVE));
    }
}

TEST_F(CaptionTest, EscapeGivesADragUp) {
    run({[&] {
        press(on_top(150, 10));
        move(on_top(200, 60), true);
        key(VK_ESCAPE);
        release(on_top(200, 60));
    }});
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_TRUE(seen({WM_MOVE}).empty());
}

TEST_F(CaptionTest, TheMinimiseButtonMinimisesWhenReleasedOnIt) {
    RECT r;
    GetWindowRect(top, &r);
    int f = user::thick_frame_width;
    POINT button = on_top(r.right - r.left - f - user::caption_button_size / 2, f + 5);
    run({[&] { drag(button, POINT{int16_t(button.x - 100), button.y}); }});
    EXPECT_FALSE(IsIconic(top)) << "let go off the button";
    run({[&] { click(button); }});
    EXPECT_TRUE(IsIconic(top));
    std::vector<Seen> s = seen({WM_SYSCOMMAND});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].wParam, WPARAM(SC_MINIMIZE));
}

TEST_F(CaptionTest, DoubleClicksOnTheCaptionComeWithoutTheClassAskingForThem) {
    // The class has no CS_DBLCLKS: the client area gets two presses, the
    // caption a double click.
    POINT caption = on_top(150, 10);
    run({[&] {
        click(caption);
        click(caption);
    }});
    EXPECT_EQ(seen({WM_NCLBUTTONDBLCLK}).size(), 1u);
    forget();
    POINT client{50, 50};
    ClientToScreen(top, &client);
    run({[&] {
        click(client);
        click(client);
    }});
    EXPECT_TRUE(seen({WM_LBUTTONDBLCLK}).empty());
    EXPECT_EQ(seen({WM_LBUTTONDOWN}).size(), 2u);
}

TEST_F(CaptionTest, ADoubleClickOnTheControlBoxCloses) {
    POINT box = on_top(user::thick_frame_width + 5, user::thick_frame_width + 5);
    // Too slow for a double click: the first click opens the system menu,
    // the second closes the menu and not the window.
    std::vector<HWND> open;
    run({[&] { click(box); },
         [&] {
             open = popups();
             headless::pass_time(600);
         },
         [&] { click(box); }});
    EXPECT_EQ(open.size(), 1u);
    EXPECT_TRUE(popups().empty());
    ASSERT_TRUE(IsWindow(top));
    headless::pass_time(600);
    run({[&] {
        click(box);
        click(box);
    }});
    EXPECT_FALSE(IsWindow(top));
}

} // namespace
} // namespace menus_test
