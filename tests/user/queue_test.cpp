// The queue: sent messages nest, posted ones wait their turn, WM_QUIT ends
// the loop, the end of the session ends every loop, and keys become characters.
#include "host/headless/input.h"
#include "window_test.h"

namespace user_test {
namespace {

// Checks the message queue through the calls a program makes on it: the order in which messages
// come out, how its loops end, and how key input turns into messages. SetUp shows one window `w`,
// then runs the queue and clears the record, so that messages from its creation don't count in a
// test. Tests install a handler that either answers a message with a value or returns nullopt to
// leave it to the usual handling. Some handlers run a message loop of their own, so loops nest
// inside a dispatch.
class QueueTest : public WindowTest {
  protected:
    HWND w;
    void SetUp() override {
        w = make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        name(w, "w");
        run();
        forget();
    }
};

TEST_F(QueueTest, SentMessagesNestAndPostedOnesFollowInOrder) {
    std::vector<std::string> order;
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_USER) {
            order.push_back("user begins");
            // Posted before the send below, yet seen last: SendMessage runs the window procedure
            // at once, while this one waits until the handler has returned to the loop.
            PostMessage(hwnd, WM_USER + 2, 0, 0);
            LRESULT r = SendMessage(hwnd, WM_USER + 1, 0, 0);
            order.push_back("sent answered " + std::to_string(r));
            return 0;
        }
        if (message == WM_USER + 1) {
            order.push_back("sent");
            return 42;
        }
        if (message == WM_USER + 2) order.push_back("posted");
        return std::nullopt;
    };
    PostMessage(w, WM_USER, 0, 0);
    run();
    EXPECT_EQ(order,
              (std::vector<std::string>{"user begins", "sent", "sent answered 42", "posted"}));
}

TEST_F(QueueTest, GetMessageAnswersFalseForQuitAfterThePostedMessages) {
    PostMessage(w, WM_USER, 1, 0);
    PostQuitMessage(3);
    // Posted after the quit request but still delivered before it, as WM_QUIT is held back until
    // no posted message is left.
    PostMessage(w, WM_USER, 2, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.wParam, 1u);
    ASSERT_TRUE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.wParam, 2u);
    // The message is filled in even though the answer is FALSE; its wParam carries the exit value
    // 3.
    EXPECT_FALSE(GetMessage(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(QueueTest, PeekMessageFiltersAndCanLeaveTheMessage) {
    HWND other = make(WS_POPUP, 0, 0, 10, 10);
    PostMessage(other, WM_USER + 1, 0, 0);
    PostMessage(w, WM_USER, 0, 0);
    MSG msg;
    // The window filter passes over the message for `other`, though that was posted first, and
    // PM_NOREMOVE leaves the one found for the next call.
    ASSERT_TRUE(PeekMessage(&msg, w, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    // Here the message range does the filtering: WM_USER + 1 is outside it, so the message peeked
    // at before comes out again.
    ASSERT_TRUE(PeekMessage(&msg, HWND(), WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, w);
    // Nothing is left for `w`, although the message for `other` still waits.
    EXPECT_FALSE(PeekMessage(&msg, w, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
    EXPECT_FALSE(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, TheEndOfTheSessionEndsEveryLoopFromThenOn) {
    std::vector<BOOL> nested;
    handler() = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER) return std::nullopt;
        // A modal loop of a handler, as a dialog runs one.
        MSG msg;
        while (GetMessage(&msg, HWND(), 0, 0))
            DispatchMessage(&msg);
        // Reached only once the inner loop has ended; the next two entries check that a further
        // GetMessage still answers FALSE and that PeekMessage finds a WM_QUIT.
        nested.push_back(FALSE);
        nested.push_back(GetMessage(&msg, HWND(), 0, 0));
        nested.push_back(PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE) && msg.message == WM_QUIT);
        return 0;
    };
    PostMessage(w, WM_USER, 0, 0);
    headless::set_idle_handler([] { return false; }); // the input ends
    MSG msg;
    int loops = 0;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        DispatchMessage(&msg);
        ++loops;
    }
    EXPECT_EQ(nested, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
    // No PostQuitMessage was called, so the exit value is 0.
    EXPECT_EQ(msg.wParam, 0u);
    // Only WM_USER reached the outer loop; the session ended while it was being dispatched, so the
    // next GetMessage answered FALSE.
    EXPECT_EQ(loops, 1);
}

// Each top-level window, shown or not, hears that the session ends before
// the loops end; one that waits for messages meanwhile finds it ended.
TEST_F(QueueTest, TheEndOfTheSessionIsToldToEveryTopLevelWindowFirst) {
    HWND hidden = make(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w), HWND()); // not told
    std::vector<BOOL> waited;
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Only `w` waits inside its handler, so `waited` gets a single entry.
        if (message != WM_ENDSESSION || hwnd != w) return std::nullopt;
        MSG msg;
        waited.push_back(GetMessage(&msg, HWND(), 0, 0));
        return 0;
    };
    headless::set_idle_handler([] { return false; }); // the input ends
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0))
        DispatchMessage(&msg);

    std::vector<Seen> told = seen({WM_ENDSESSION});
    ASSERT_EQ(told.size(), 2u);
    // Either order of the two windows is accepted; what counts is that each is told once.
    EXPECT_TRUE(told[0].hwnd == hidden ? told[1].hwnd == w
                                       : told[0].hwnd == w && told[1].hwnd == hidden);
    EXPECT_EQ(told[0].wParam, WPARAM(TRUE));
    EXPECT_EQ(told[1].wParam, WPARAM(TRUE));
    EXPECT_EQ(waited, std::vector<BOOL>{FALSE});
}

TEST_F(QueueTest, OnlyTheEditingKeysBecomeCharactersTheRestComeTyped) {
    SetFocus(w);
    run({[&] {
        key(VK_RETURN);
        key(VK_ESCAPE);
        key(VK_BACK);
        key(VK_TAB);
        key('A');
        key(VK_SPACE);
        // The letter has to be given as a character of its own, since the key 'A' above produces
        // no WM_CHAR.
        headless::input::character(user::active_surface(), 'a');
        key('X', host::Alt);
        headless::input::character(user::active_surface(), 'x', host::Alt);
    }});
    std::vector<WPARAM> chars;
    for (const Seen& s : seen({WM_CHAR}))
        chars.push_back(s.wParam);
    // Return, Escape, Backspace and Tab give 13, 27, 8 and 9. The space is missing because its key
    // was pressed without a typed character following.
    EXPECT_EQ(chars, (std::vector<WPARAM>{13, 27, 8, 9, 'a'}));
    std::vector<Seen> sys = seen({WM_SYSKEYDOWN, WM_SYSCHAR});
    ASSERT_EQ(sys.size(), 2u);
    EXPECT_EQ(sys[0].message, UINT(WM_SYSKEYDOWN));
    EXPECT_EQ(sys[0].wParam, WPARAM('X'));
    // Bit 29 of lParam is the context code, set while Alt is held.
    EXPECT_TRUE(sys[0].lParam & (1L << 29)) << "Alt was down";
    EXPECT_EQ(sys[1].message, UINT(WM_SYSCHAR));
}

TEST_F(QueueTest, KeysGoToTheFocusOrAsSystemKeysToTheActiveWindow) {
    HWND child = make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w, 1);
    name(child, "child");
    SetFocus(child);
    run({[&] { key(VK_DOWN); }});
    // WM_SYSKEYDOWN is in the filter so that its absence is checked too: a key with a focus window
    // must come as a plain one.
    EXPECT_EQ(trace({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN}),
              (std::vector<std::string>{"child:WM_KEYDOWN", "child:WM_KEYUP"}));
    forget();
    // Clears the focus but leaves `w` active, which is where the key must go next.
    SetFocus(HWND());
    run({[&] { key(VK_DOWN); }});
    EXPECT_EQ(trace({WM_KEYDOWN, WM_SYSKEYDOWN}), (std::vector<std::string>{"w:WM_SYSKEYDOWN"}));
}

TEST_F(QueueTest, KeyStateFollowsTheKeysAndModifiers) {
    int16_t shift_during_tab = 0;
    handler() = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The state has to be read while the Tab message is handled, because Shift is held only
        // for that key press.
        if (message == WM_KEYDOWN && wParam == VK_TAB) shift_during_tab = GetKeyState(VK_SHIFT);
        return std::nullopt;
    };
    SetFocus(w);
    run({[&] { key(VK_TAB, host::Shift); }});
    // The high bit of the key state means that the key is down.
    EXPECT_TRUE(shift_during_tab & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_TAB) & 0x8000) << "released since";
}

} // namespace
} // namespace user_test
