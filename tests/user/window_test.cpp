// Classes and windows: registration, creation and its messages, the tree,
// texts and extra bytes, the order of destruction, and one session after another.
#include <cstring>
#include <string>

#include "gdi/objects.h"
#include "run/run.h"
#include "window_test.h"

namespace user_test {
namespace {

TEST_F(WindowTest, RegisterClassCopiesTheRecordAndNamesIgnoreCase) {
    char name[] = "Copied";
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = 6;
    wc.lpszClassName = name;
    // MAKEINTRESOURCE puts the number 7 in the pointer itself, so the menu name must come back as
    // that number and not be copied as text.
    wc.lpszMenuName = MAKEINTRESOURCE(7);
    ASSERT_TRUE(RegisterClass(&wc));
    // "Other!" has as many characters as "Copied", so it fits the seven-byte array with its
    // terminator.
    std::strcpy(name, "Other!"); // the system kept its own copy of the name
    WNDCLASS back{};
    ASSERT_TRUE(GetClassInfo(HINSTANCE(), "COPIED", &back));
    EXPECT_STREQ(LPCSTR(back.lpszClassName), "Copied"); // copied out of the packed record
    EXPECT_EQ(back.cbWndExtra, 6);
    EXPECT_TRUE(IS_INTRESOURCE(back.lpszMenuName));
    EXPECT_EQ(uintptr_t(back.lpszMenuName), 7u);
    wc.lpszClassName = "copied";
    EXPECT_FALSE(RegisterClass(&wc)) << "the name is taken, in another case";
    HWND w =
        CreateWindow("cOpIeD", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr);
    char got[16];
    // The length leaves out the terminator, and the name is in the spelling of the registration,
    // not the one given to CreateWindow.
    EXPECT_EQ(GetClassName(w, got, sizeof got), 6);
    EXPECT_STREQ(got, "Copied");
    EXPECT_FALSE(UnregisterClass("copied", HINSTANCE())) << "a window of it lives";
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("copied", HINSTANCE()));
    EXPECT_FALSE(
        CreateWindow("copied", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr));
}

TEST_F(WindowTest, CreationSendsItsMessagesInOrderWithTheCreateStruct) {
    // Only the address counts: it must reach WM_CREATE unchanged as lpCreateParams.
    static int param;
    CREATESTRUCT got{};
    handler() = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The struct is copied here because lParam points to it only while the message is being
        // handled, and the checks run after CreateWindow has returned.
        if (message == WM_CREATE) got = *reinterpret_cast<CREATESTRUCT*>(lParam);
        return std::nullopt;
    };
    HWND w = CreateWindow("probe", "Title", WS_POPUP | WS_VISIBLE, 10, 20, 30, 40, HWND(), HMENU(),
                          HINSTANCE(7), &param);
    // The handle is unknown until CreateWindow returns, so the name comes after the messages were
    // recorded; trace still applies it to them. WM_NCCREATE shows up as "other" in the expected
    // list.
    name(w, "w");
    ASSERT_TRUE(w);
    EXPECT_EQ(LPVOID(got.lpCreateParams), &param);
    EXPECT_EQ(got.hInstance, HINSTANCE(7));
    EXPECT_EQ(got.x, 10);
    EXPECT_EQ(got.y, 20);
    EXPECT_EQ(got.cx, 30);
    EXPECT_EQ(got.cy, 40);
    EXPECT_STREQ(LPCSTR(got.lpszName), "Title");
    EXPECT_EQ(trace({0x0081 /* WM_NCCREATE */, WM_CREATE, WM_SIZE, WM_MOVE, WM_ACTIVATE}),
              (std::vector<std::string>{"w:other", "w:WM_CREATE", "w:WM_SIZE", "w:WM_MOVE",
                                        "w:WM_ACTIVATE"}))
        << "shown (and activated) only once made";
    char text[8];
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 5);
    EXPECT_STREQ(text, "Title");
    // A buffer of three takes two characters and the terminator, and the result counts only the
    // characters copied.
    EXPECT_EQ(GetWindowText(w, text, 3), 2);
    EXPECT_STREQ(text, "Ti");
    SetWindowText(w, "Longer text");
    EXPECT_EQ(GetWindowTextLength(w), 11);
    // One WM_SETTEXT in the whole test: SetWindowText sends it, while the title given at creation
    // arrives without one.
    EXPECT_EQ(seen({WM_SETTEXT}).size(), 1u);
}

TEST_F(WindowTest, CreateWindowFailsWhenWmCreateAnswersMinusOne) {
    handler() = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Minus one from WM_CREATE refuses the window. CreateWindow must then destroy what it had
        // built and return null.
        if (message == WM_CREATE) return -1;
        return std::nullopt;
    };
    EXPECT_FALSE(make(WS_POPUP, 0, 0, 10, 10));
    // The caller never gets the handle of the refused window, so it is taken from the recorded
    // WM_DESTROY. The assertion also guards the index on the next line.
    ASSERT_FALSE(seen({WM_DESTROY}).empty());
    EXPECT_FALSE(IsWindow(seen({WM_DESTROY})[0].hwnd));
    EXPECT_TRUE(user::top_level_windows().empty());
}

TEST_F(WindowTest, TheTreeKeepsChildrenInCreationOrder) {
    HWND top = make(WS_POPUP, 0, 0, 100, 100);
    // Declarators in one declaration are initialised from left to right, so c1, c2 and c3 are
    // created in that order, which the sibling checks below rely on.
    HWND c1 = make(WS_CHILD, 0, 0, 1, 1, top, 1), c2 = make(WS_CHILD, 0, 0, 1, 1, top, 2),
         c3 = make(WS_CHILD, 0, 0, 1, 1, top, 3);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
    EXPECT_EQ(GetWindow(c3, GW_HWNDNEXT), HWND());
    EXPECT_EQ(GetWindow(c3, GW_HWNDPREV), c2);
    EXPECT_EQ(GetWindow(c2, GW_HWNDFIRST), c1);
    EXPECT_EQ(GetWindow(c2, GW_HWNDLAST), c3);
    EXPECT_EQ(GetParent(c2), top);
    EXPECT_EQ(GetParent(top), HWND());
    EXPECT_TRUE(IsChild(top, c3));
    EXPECT_FALSE(IsChild(c3, top));
    EXPECT_TRUE(IsWindow(GetDesktopWindow()));
    EXPECT_FALSE(make(WS_CHILD, 0, 0, 1, 1)) << "a child needs a parent";
}

TEST_F(WindowTest, StylesAndExtraBytes) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = 6;
    wc.lpszClassName = "extra";
    RegisterClass(&wc);
    HWND w = CreateWindow("extra", "", WS_POPUP | WS_BORDER, 0, 0, 1, 1, HWND(), HMENU(),
                          HINSTANCE(), nullptr);
    EXPECT_EQ(DWORD(GetWindowLong(w, GWL_STYLE)), WS_POPUP | WS_BORDER);
    // The six extra bytes have offsets 0 to 5, so a long at 2 fills bytes 2 to 5 and is the last
    // that fits. The result is the previous value, zero in a new window.
    EXPECT_EQ(SetWindowLong(w, 2, 0x12345678), 0);
    EXPECT_EQ(GetWindowLong(w, 2), 0x12345678);
    // The low word is stored first: offset 2 holds 0x5678 and offset 4 holds 0x1234. Replacing the
    // word at 4 with 0xBEEF therefore changes the upper half of the long at 2 to give 0xBEEF5678.
    EXPECT_EQ(GetWindowWord(w, 2), 0x5678);
    EXPECT_EQ(SetWindowWord(w, 4, 0xBEEF), 0x1234);
    EXPECT_EQ(GetWindowLong(w, 2), LONG(0xBEEF5678));
    // A long at 4 would need bytes 4 to 7, of which only 4 and 5 exist, so the read gives 0 and
    // not a partial value.
    EXPECT_EQ(GetWindowLong(w, 4), 0) << "past the extra bytes";
    EXPECT_EQ(GetWindowLong(w, -1), 0);
}

TEST_F(WindowTest, DestroyingGoesOwnedFirstThenParentBeforeChildren) {
    HWND top = make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, 1);
    HWND grandchild = make(WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, child, 2);
    // A popup created with another window in the parent argument is owned by that window and is
    // not its child, so it is destroyed in a different place in the order.
    HWND owned = CreateWindow("probe", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, top, HMENU(),
                              HINSTANCE(), nullptr);
    name(top, "top");
    name(child, "child");
    name(grandchild, "grandchild");
    name(owned, "owned");
    // A timer and a posted message are left pending on the child, to check below that destroying
    // its parent removes both.
    SetTimer(child, 1, 100, nullptr);
    PostMessage(child, WM_USER, 0, 0);
    // Drops the messages recorded during creation, so that the trace starts with DestroyWindow.
    forget();
    EXPECT_TRUE(DestroyWindow(top));
    // The owned window is finished completely before top gets its first message. Then WM_DESTROY
    // goes down the tree from parent to child, and WM_NCDESTROY comes back up from the innermost
    // window.
    EXPECT_EQ(trace({WM_DESTROY, WM_NCDESTROY}),
              (std::vector<std::string>{"owned:WM_DESTROY", "owned:WM_NCDESTROY", "top:WM_DESTROY",
                                        "child:WM_DESTROY", "grandchild:WM_DESTROY",
                                        "grandchild:WM_NCDESTROY", "child:WM_NCDESTROY",
                                        "top:WM_NCDESTROY"}));
    for (HWND h : {top, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(user::timer_period(child, 1), std::nullopt);
    MSG msg;
    // A null window in the filter accepts messages for any window of the thread, so the message
    // posted to the child would be found here if it were still queued.
    EXPECT_FALSE(PeekMessage(&msg, HWND(), WM_USER, WM_USER, PM_REMOVE))
        << "its posted messages go with it";
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(WindowTest, ChildrenAreWholeDuringTheirParentsWmDestroy) {
    HWND top = make(WS_POPUP, 0, 0, 100, 100);
    HWND child = make(WS_CHILD, 0, 0, 10, 10, top, 1);
    // Starts false, so the test also fails if WM_DESTROY never reaches top.
    bool child_alive = false;
    handler() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY && hwnd == top) child_alive = IsWindow(child);
        return std::nullopt;
    };
    DestroyWindow(top);
    EXPECT_TRUE(child_alive);
}

// The GDI objects counted when each run began.
std::vector<int>& live_at_start() {
    // The program under test is a plain function and can capture nothing, so it reports its counts
    // to the test through this shared list.
    static std::vector<int> counts;
    return counts;
}

int PASCAL registering_winmain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Counted before the program creates anything, so the number shows only what the run itself
    // began with.
    live_at_start().push_back(gdi::live_objects());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "run once";
    if (!RegisterClass(&wc)) return -1;
    HWND w = CreateWindow("run once", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, HWND(), HMENU(),
                          instance, nullptr);
    SetTimer(w, 1, 1000, nullptr);
    CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    // The handle's value is the exit value, which lets the test compare the handles of two runs.
    return w.value; // left alive, the pen never deleted: the end of the run drops them
}

TEST(Session, EachRunStartsFromNothing) {
    headless::reset();
    // The list is static and outlives a single execution of the test; without this the check for
    // two entries would fail when the test is repeated in one process.
    live_at_start().clear();
    int outside = gdi::live_objects();
    int first = run::run_program(registering_winmain);
    // A positive value means that both the registration and the creation worked, since a refused
    // class gives -1 and a failed window gives a null handle.
    EXPECT_GT(first, 0);
    EXPECT_TRUE(headless::surfaces().empty()) << "the window went with its run";
    EXPECT_EQ(user::current(), nullptr);
    EXPECT_EQ(gdi::live_objects(), outside) << "the pen went with its run";
    int second = run::run_program(registering_winmain);
    EXPECT_EQ(second, first) << "the class registered again, the handles began again";
    ASSERT_EQ(live_at_start().size(), 2u);
    EXPECT_EQ(live_at_start()[0], 0) << "a run starts with no object of its own";
    EXPECT_EQ(live_at_start()[1], 0) << "the pen of the first run is not counted in the second";
    headless::reset();
}

} // namespace
} // namespace user_test
