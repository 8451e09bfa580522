// Focus, activation and enabling.
#include "window_test.h"

namespace user_test {
namespace {

// Checks which window holds the activation and which the focus after windows are shown, focused,
// disabled, hidden or destroyed, and which messages tell them so. The tests share two captioned
// popups, `a` with the children `a1` and `a2`, and `b`; neither popup starts visible, so each test
// sets the order of activation by its own ShowWindow calls. The names given in SetUp are the
// prefixes in the expected traces. Messages pile up in the record, so a test calls forget() before
// a step whose messages it compares in full.
class FocusTest : public WindowTest {
  protected:
    HWND a, a1, a2, b;

    void SetUp() override {
        a = make(WS_POPUP | WS_CAPTION, 0, 0, 200, 100);
        a1 = make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, 1);
        a2 = make(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, a, 2);
        b = make(WS_POPUP | WS_CAPTION, 300, 0, 200, 100);
        name(a, "a");
        name(a1, "a1");
        name(a2, "a2");
        name(b, "b");
    }

    // Keeps one list across all windows, so a test can check the order between the window that
    // loses and the one that gains. Other messages are left out, or the exact comparisons would
    // depend on them.
    std::vector<std::string> focus_trace() const {
        return trace({WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_NCACTIVATE});
    }
};

TEST_F(FocusTest, ShowingActivatesAndTheActiveWindowTakesTheFocus) {
    ShowWindow(a, SW_SHOWNORMAL);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(focus_trace(),
              (std::vector<std::string>{"a:WM_NCACTIVATE", "a:WM_ACTIVATE", "a:WM_SETFOCUS"}));
    EXPECT_EQ(user::top_level_windows().front(), a);
    forget();
    ShowWindow(b, SW_SHOWNORMAL);
    // The old window is deactivated before the new one hears anything, and the focus moves only
    // after both have their activation messages.
    EXPECT_EQ(focus_trace(),
              (std::vector<std::string>{"a:WM_NCACTIVATE", "a:WM_ACTIVATE", "b:WM_NCACTIVATE",
                                        "b:WM_ACTIVATE", "a:WM_KILLFOCUS", "b:WM_SETFOCUS"}));
    // The trace above fixes the indices: 0 is `a` losing the activation, 1 is `b` gaining it.
    EXPECT_EQ(seen({WM_ACTIVATE})[0].wParam, WA_INACTIVE);
    EXPECT_EQ(LOWORD(seen({WM_ACTIVATE})[1].lParam), a.value) << "the window that lost it";
    EXPECT_EQ(user::top_level_windows().front(), b);
    ShowWindow(a, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), b) << "SW_SHOWNA leaves the activation";
}

TEST_F(FocusTest, SetFocusTellsBothWindowsAndActivatesTheTopLevelWindow) {
    ShowWindow(a, SW_SHOWNORMAL);
    ShowWindow(b, SW_SHOWNORMAL);
    forget();
    // Activating `a` gave it the focus first; that is what the call took it from.
    EXPECT_EQ(SetFocus(a2), a);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a2);
    // The focus moves twice in that one call, from `b` to `a` and then from `a` to `a2`, so only
    // the last message of each kind belongs to `a2`.
    std::vector<Seen> kill = seen({WM_KILLFOCUS}), set = seen({WM_SETFOCUS});
    ASSERT_FALSE(kill.empty());
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back().hwnd, a2);
    EXPECT_EQ(kill.back().wParam, a2.value) << "the window that gets the focus";
    forget();
    EXPECT_EQ(SetFocus(a1), a2);
    // Both children are in the active window, so no activation message may appear here.
    EXPECT_EQ(focus_trace(), (std::vector<std::string>{"a2:WM_KILLFOCUS", "a1:WM_SETFOCUS"}));
    EXPECT_EQ(seen({WM_SETFOCUS})[0].wParam, a2.value);
    EXPECT_EQ(SetFocus(HWND()), a1);
    EXPECT_EQ(GetFocus(), HWND());
}

TEST_F(FocusTest, DisablingTheWindowOfTheFocusClearsIt) {
    ShowWindow(a, SW_SHOWNORMAL);
    SetFocus(a2);
    forget();
    // EnableWindow answers whether the window was disabled before the call, not whether it
    // succeeded.
    EXPECT_FALSE(EnableWindow(a, FALSE)) << "it was enabled";
    EXPECT_TRUE(EnableWindow(a, FALSE)) << "it was disabled";
    EXPECT_FALSE(IsWindowEnabled(a));
    EXPECT_EQ(GetFocus(), HWND());
    // The focus leaves the child before its parent hears WM_ENABLE, and the second, redundant call
    // adds no further WM_ENABLE.
    EXPECT_EQ(trace({WM_KILLFOCUS, WM_ENABLE}),
              (std::vector<std::string>{"a2:WM_KILLFOCUS", "a:WM_ENABLE"}));
    EXPECT_EQ(seen({WM_ENABLE})[0].wParam, FALSE);
    EXPECT_TRUE(EnableWindow(a, TRUE));
    EXPECT_EQ(seen({WM_ENABLE}).back().wParam, TRUE);
    EXPECT_TRUE(IsWindowEnabled(a));
    EnableWindow(a1, FALSE);
    SetFocus(a2);
    EXPECT_EQ(GetFocus(), a2) << "disabling a sibling leaves the focus";
}

TEST_F(FocusTest, HidingOrDestroyingPassesFocusAndActivationOn) {
    HWND popup = CreateWindow("probe", "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, a, HMENU(),
                              HINSTANCE(), nullptr);
    name(popup, "popup");
    ShowWindow(a, SW_SHOWNORMAL);
    // `b` is active just before the popup, so the checks below can tell a return to the owner from
    // a return to the previously active window.
    ShowWindow(b, SW_SHOWNORMAL);
    ShowWindow(popup, SW_SHOWNORMAL);
    EXPECT_EQ(GetParent(popup), a) << "a popup's parent is its owner";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), a);
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), a) << "the owner, not the window above it";
    EXPECT_EQ(GetFocus(), a);
    SetFocus(a1);
    ShowWindow(a1, SW_HIDE);
    EXPECT_EQ(GetFocus(), a) << "a hidden child passes the focus to its parent";
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), b) << "without an owner, the topmost visible window";
    EXPECT_EQ(GetFocus(), b);
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), HWND());
    EXPECT_EQ(GetFocus(), HWND());
}

// The host hears that typed text is wanted while the focus is in a window
// that answers as an edit control does, whatever its class: an edit field,
// or a probe that gives the edit control's dialog code.
TEST_F(FocusTest, TextIsWantedWhileTheFocusIsInAWindowThatTakesTextAsAnEditFieldDoes) {
    ShowWindow(a, SW_SHOWNORMAL);
    HWND field = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE, 40, 0, 50, 12, a, HMENU(3),
                              HINSTANCE(), nullptr);
    handler() = [this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == a2 && message == WM_GETDLGCODE) return DLGC_WANTCHARS | DLGC_HASSETSEL;
        return std::nullopt;
    };
    // Drops what was recorded so far, so that the list below starts with the first SetFocus.
    headless::take_text_input();
    // The moves give true, false, true, false, true; the repeated `field` changes nothing and adds
    // no entry, and destroying it gives the last false.
    for (HWND to : {field, a1, a2, a1, field, field})
        SetFocus(to);
    DestroyWindow(field);
    EXPECT_EQ(headless::take_text_input(),
              (std::vector<bool>{true, false, true, false, true, false}));
}

TEST_F(FocusTest, OwnedWindowsStayAboveTheirOwner) {
    HWND popup =
        CreateWindow("probe", "", WS_POPUP, 0, 0, 50, 50, a, HMENU(), HINSTANCE(), nullptr);
    ShowWindow(popup, SW_SHOWNORMAL);
    ShowWindow(b, SW_SHOWNORMAL);
    // `a` is raised last, yet must end up below the popup it owns and above `b`.
    ShowWindow(a, SW_SHOWNORMAL);
    std::vector<HWND> order = user::top_level_windows();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], popup);
    EXPECT_EQ(order[1], a);
    EXPECT_EQ(order[2], b);
}

} // namespace
} // namespace user_test
