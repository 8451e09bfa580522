// The order of the top-level windows as the host is told it: after every
// change the host stacks the surfaces as the window system stacks its windows.
#include "window_test.h"

namespace user_test {
namespace {

class StackingTest : public WindowTest {
  protected:
    // The window system's order and the host's, as surface numbers, topmost first.
    static std::vector<host::SurfaceId> windows_order() {
        std::vector<host::SurfaceId> out;
        for (HWND w : user::top_level_windows())
            out.push_back(user::surface_of(w));
        return out;
    }
    static std::vector<host::SurfaceId> hosts_order() { return headless::desktop().stacking(); }
};

TEST_F(StackingTest, TheHostKnowsEveryChangeOfOrder) {
    const DWORD popup = WS_POPUP | WS_CAPTION;
    HWND a = make(popup | WS_VISIBLE, 0, 0, 100, 100);
    HWND b = make(popup | WS_VISIBLE, 50, 0, 100, 100);
    HWND c = make(popup, 100, 0, 100, 100);
    HWND owned = make(popup | WS_VISIBLE, 20, 20, 50, 50, a); // owned by a
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    struct Step {
        const char* what;
        std::function<void()> act;
        const HWND* top; // the window then on top
    };
    const Step steps[] = {
        {"made", [] {}, &owned},
        {"to the bottom", [&] { SetWindowPos(owned, HWND_BOTTOM, 0, 0, 0, 0, keep); }, &c},
        {"after another", [&] { SetWindowPos(c, b, 0, 0, 0, 0, keep); }, &b},
        {"to the top, hidden", [&] { SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, keep); }, &c},
        {"activated with what it owns", [&] { SetActiveWindow(a); }, &owned},
        {"activated by showing", [&] { ShowWindow(b, SW_SHOW); }, &b},
        {"raised by a click", [&] { click(a, 5, 5); }, &owned},
        {"brought to the top", [&] { BringWindowToTop(c); }, &c},
        {"destroyed", [&] { DestroyWindow(c); }, &owned},
        {"made after", [&] { c = make(popup, 0, 0, 10, 10); }, &c},
        {"owner destroyed, the next activated", [&] { DestroyWindow(a); }, &b},
    };
    for (const Step& s : steps) {
        s.act();
        run();
        EXPECT_EQ(hosts_order(), windows_order()) << s.what;
        EXPECT_EQ(user::top_level_windows().front(), *s.top)
            << s.what << ": the step did not happen";
    }
}

} // namespace
} // namespace user_test
