// Frames, captions and menu bars as the layer draws them where no window
// manager does, and the content area it tells the host.
#include <vector>

#include "window_test.h"

namespace user_test {
namespace {

// Reads single pixels of a window's surface to check the frame, caption and menu bar, and compares
// the content rectangle reported to the host with the same measures. Offsets count from the
// window's outer corner: 4 for the frame, 19 for the caption and 1 for the line under it, so the
// menu bar starts at 24.
constexpr uint32_t navy = 0x000080, white = 0xFFFFFF, black = 0x000000, grey = 0xC0C0C0;

class NonClientDrawing : public WindowTest {
  protected:
    HWND main_window(HWND owner = HWND()) {
        HMENU bar = CreateMenu();
        HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, 1, "&New");
        AppendMenu(bar, MF_POPUP, popup.value, "&Game");
        // With a frame of 4 on both sides, 208 leaves 200 inside.
        return CreateWindow("probe", "Title", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 10, 10, 208,
                            271, owner, owner ? HMENU() : bar, HINSTANCE(), nullptr);
    }
    static uint32_t at(HWND hwnd, int x, int y) { return user::window_surface(hwnd)->at(x, y); }
};

TEST_F(NonClientDrawing, CaptionColoursFollowActivation) {
    ASSERT_FALSE(host::has_window_manager());
    // Neither window is created visible, so each becomes active when it is shown.
    HWND a = main_window(), b = main_window();
    ShowWindow(a, SW_SHOWNORMAL);
    run();
    // Inside the frame (4) and right of the system-menu box (18 and its line).
    EXPECT_EQ(at(a, 4 + 19 + 2, 4 + 2), navy);
    EXPECT_EQ(at(a, 0, 100), black) << "the frame's outer line";
    EXPECT_EQ(at(a, 1, 100), grey) << "the frame";
    EXPECT_EQ(at(a, 100, 4 + 19), black) << "the line under the caption";
    // Showing the second window takes activation from the first, whose caption must be redrawn
    // without being touched itself.
    ShowWindow(b, SW_SHOWNORMAL);
    run();
    EXPECT_EQ(at(a, 4 + 19 + 2, 4 + 2), white) << "inactive";
    EXPECT_EQ(at(b, 4 + 19 + 2, 4 + 2), navy);
}

TEST_F(NonClientDrawing, TheMenuBarIsWhiteWithALineUnderIt) {
    HWND a = main_window();
    ShowWindow(a, SW_SHOWNORMAL);
    run();
    // The bar fills 18 rows, 24 to 41, and its line is row 42. Column 150 lies well right of the
    // only item.
    int bar_top = 4 + 20;
    EXPECT_EQ(at(a, 150, bar_top + 1), white);
    EXPECT_EQ(at(a, 150, bar_top + 18), black);
    bool lettered = false; // "Game" in black near the bar's left end
    for (int x = 4; x < 60; ++x)
        for (int y = bar_top; y < bar_top + 18; ++y)
            lettered |= at(a, x, y) == black;
    EXPECT_TRUE(lettered);
}

// A child's caption whose title runs past its parent's client area: the
// letters stop at the client area's edge, the parent's frame beyond it kept.
TEST_F(NonClientDrawing, AChildsCaptionStopsAtItsParentsClientArea) {
    HWND parent = main_window();
    ShowWindow(parent, SW_SHOWNORMAL);
    run();
    const int client_right = 4 + 200, surface_right = 208;
    auto frame_columns = [&] {
        std::vector<uint32_t> kept;
        for (int y = 43; y < 63; ++y)
            for (int x = client_right; x < surface_right; ++x)
                kept.push_back(at(parent, x, y));
        return kept;
    };
    const std::vector<uint32_t> before = frame_columns();
    // The child's caption is the parent's surface rows 43 to 62 (under the
    // menu bar, 24 to 42); its title, centred in 200 pixels from x 124, runs past 204.
    HWND child = CreateWindow("probe", "WWWWWWWWWWWWWW", WS_CHILD | WS_CAPTION | WS_VISIBLE, 120, 0,
                              200, 60, parent, HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(child);
    run();
    EXPECT_EQ(frame_columns(), before);
    bool lettered = false; // the title's letters inside the client area
    for (int y = 43; y < 63; ++y)
        for (int x = 190; x < client_right; ++x)
            lettered |= at(parent, x, y) != at(parent, 190, 45);
    EXPECT_TRUE(lettered);
}

TEST_F(NonClientDrawing, TheHostLearnsTheContentInsideFrameAndCaption) {
    HWND a = main_window();
    host::Rect content = headless::surfaces().at(user::surface_of(a)).content;
    EXPECT_EQ(content.x, 4);
    EXPECT_EQ(content.y, 24);
    EXPECT_EQ(content.width, 200);
    EXPECT_EQ(content.height, 271 - 24 - 4) << "menu bar and client area";
    // No run() follows, so the host must be told during the call. The rectangle was copied and is
    // read again: 300 - 8 gives 292 across, 300 - 28 gives 272 down.
    MoveWindow(a, 10, 10, 300, 300, TRUE);
    content = headless::surfaces().at(user::surface_of(a)).content;
    EXPECT_EQ(content.width, 292);
    EXPECT_EQ(content.height, 300 - 24 - 4);
    EXPECT_EQ(headless::surfaces().at(user::surface_of(a)).outer.width, 300);
}

} // namespace
} // namespace user_test
