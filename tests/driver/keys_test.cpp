// What the driver's `key` and `type` commands give the focused window: the
// messages of one press of each key, as a keyboard gives them.
#include <gtest/gtest.h>

#include "script.h"
#include "window_test.h"

namespace {

// One line of a driver script, and the key messages it must cause, in order.
struct KeyCase {
    const char* line;
    std::vector<std::string> messages; // "MESSAGE wParam"
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its script line.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.line;
}

// The window fixture is joined to WithParamInterface rather than TestWithParam, which would bring
// in a second testing::Test base.
class DriverKeys : public user_test::WindowTest, public testing::WithParamInterface<KeyCase> {};

std::string describe(const user_test::Seen& s) {
    return std::string(user_test::message_name(s.message)) + " " + std::to_string(s.wParam);
}

// The first run() handles the messages of showing the window and giving it the focus, and forget()
// drops them, so that only those of the script line are compared.
TEST_P(DriverKeys, GiveOnePressOfEachKey) {
    HWND w = make(WS_POPUP | WS_VISIBLE, 10, 10, 200, 150);
    ShowWindow(w, SW_SHOWNORMAL);
    SetFocus(w);
    run();
    forget();
    run({[&] { ASSERT_TRUE(driver::Script(driver::lines_of(GetParam().line)).next()); }});
    std::vector<std::string> got;
    for (const user_test::Seen& s :
         seen({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR}))
        if (s.hwnd == w) got.push_back(describe(s));
    EXPECT_EQ(got, GetParam().messages);
}

// A letter's key code is that of its capital, so `a` gives key 65 but character 97. Left and Alt
// alone give no character. In `type`, '-' and '#' come as a character without a key. The first
// blank after `type` ends the command; a second one is typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriverKeys,
    testing::Values(KeyCase{"key Space", {"WM_KEYDOWN 32", "WM_CHAR 32", "WM_KEYUP 32"}},
                    KeyCase{"key Alt+Space",
                            {"WM_SYSKEYDOWN 32", "WM_SYSCHAR 32", "WM_SYSKEYUP 32"}},
                    KeyCase{"key Enter", {"WM_KEYDOWN 13", "WM_CHAR 13", "WM_KEYUP 13"}},
                    KeyCase{"key Left", {"WM_KEYDOWN 37", "WM_KEYUP 37"}},
                    KeyCase{"key a", {"WM_KEYDOWN 65", "WM_CHAR 97", "WM_KEYUP 65"}},
                    KeyCase{"key Alt+X", {"WM_SYSKEYDOWN 88", "WM_SYSCHAR 88", "WM_SYSKEYUP 88"}},
                    KeyCase{"key Alt", {"WM_SYSKEYDOWN 18", "WM_SYSKEYUP 18"}},
                    KeyCase{"type a-1",
                            {"WM_KEYDOWN 65", "WM_CHAR 97", "WM_KEYUP 65", "WM_CHAR 45",
                             "WM_KEYDOWN 49", "WM_CHAR 49", "WM_KEYUP 49"}},
                    KeyCase{"type  #x",
                            {"WM_KEYDOWN 32", "WM_CHAR 32", "WM_KEYUP 32", "WM_CHAR 35",
                             "WM_KEYDOWN 88", "WM_CHAR 120", "WM_KEYUP 88"}}));

} // namespace
