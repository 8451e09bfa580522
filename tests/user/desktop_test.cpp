// What the window system takes from a desktop with a window manager and
// what it tells it: the window manager's activation of a window, its
// minimising of a dialog box's application, and the frame and icon that each
// window's style and class ask for.
#include "gdi/icon.h"
#include "window_test.h"

namespace user_test {
namespace {

using Kind = host::Event::Kind;

class DesktopTest : public WindowTest {
  protected:
    HWND a, a1, b;
    void SetUp() override {
        a = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100);
        a1 = make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, 1);
        b = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 0, 200, 100);
        name(a, "a");
        name(a1, "a1");
        name(b, "b");
        run();
        forget();
    }
    std::vector<std::string> activation_trace() const {
        return trace({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
    }
    HWND modal_dialog_of(HWND owner) {
        HWND d = CreateWindow("probe", "", WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 50,
                              50, 100, 60, owner, HMENU(), HINSTANCE(), nullptr);
        EnableWindow(owner, FALSE); // as DialogBox does
        name(d, "dialog");
        return d;
    }
};

// The window manager's activation makes the window active with the
// messages of a change of the active window: the one that loses it first,
// then the one that gets it, which takes the focus.
TEST_F(DesktopTest, ActivationByTheWindowManagerChangesTheActiveWindow) {
    SetFocus(a1);
    ShowWindow(b, SW_SHOW);
    ASSERT_EQ(GetActiveWindow(), b);
    forget();
    run({[&] { window_event(a, Kind::Activate); }});
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(activation_trace(),
              (std::vector<std::string>{"b:WM_NCACTIVATE", "b:WM_ACTIVATE", "a:WM_NCACTIVATE",
                                        "a:WM_ACTIVATE", "b:WM_KILLFOCUS", "a:WM_SETFOCUS"}));
    std::vector<Seen> act = seen({WM_ACTIVATE}), nc = seen({WM_NCACTIVATE});
    EXPECT_EQ(act[0].wParam, WPARAM(WA_INACTIVE));
    EXPECT_EQ(LOWORD(act[0].lParam), a.value) << "the window that gets it";
    EXPECT_EQ(act[1].wParam, WPARAM(WA_ACTIVE)) << "not a click";
    EXPECT_EQ(LOWORD(act[1].lParam), b.value) << "the window that lost it";
    EXPECT_EQ(nc[0].wParam, WPARAM(FALSE));
    EXPECT_EQ(nc[1].wParam, WPARAM(TRUE));
    EXPECT_EQ(user::top_level_windows().front(), a);
    // Keys now go to the window the user switched to.
    forget();
    run({[&] { key('G', host::Alt); }});
    std::vector<Seen> keys = seen({WM_SYSKEYDOWN, WM_KEYDOWN});
    ASSERT_FALSE(keys.empty());
    for (const Seen& k : keys)
        EXPECT_EQ(k.hwnd, a);
}

TEST_F(DesktopTest, ActivatingTheActiveWindowAgainSendsNothing) {
    ShowWindow(a, SW_SHOW);
    forget();
    run({[&] { window_event(a, Kind::Activate); }});
    EXPECT_TRUE(activation_trace().empty());
}

// A window behind a modal dialog passes the activation to the dialog, as a
// click on it does; a menu and a hidden window never take it.
TEST_F(DesktopTest, WindowsThatCannotBeActiveLeaveOrPassTheActivation) {
    HWND dialog = modal_dialog_of(a);
    ShowWindow(b, SW_SHOW);
    ASSERT_EQ(GetActiveWindow(), b);
    run({[&] { window_event(a, Kind::Activate); }});
    EXPECT_EQ(GetActiveWindow(), dialog);

    HWND menu =
        CreateWindow("#32768", "", WS_POPUP, 0, 0, 50, 50, b, HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(menu);
    ShowWindow(menu, SW_SHOWNA); // as a menu shows
    HWND hidden = make(WS_POPUP | WS_CAPTION, 600, 0, 50, 50);
    forget();
    run({[&] {
        window_event(menu, Kind::Activate);
        window_event(hidden, Kind::Activate);
    }});
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_TRUE(activation_trace().empty());
}

// What the window that loses the activation did with the mouse (a menu
// loop or a dragged frame hold the capture) ends.
TEST_F(DesktopTest, ActivationElsewhereEndsTheCapture) {
    ShowWindow(a, SW_SHOW);
    SetCapture(a1);
    run({[&] { window_event(a, Kind::Activate); }});
    EXPECT_EQ(GetCapture(), a1) << "the same window keeps it";
    run({[&] { window_event(b, Kind::Activate); }});
    EXPECT_EQ(GetCapture(), HWND());
}

// A window manager that minimises a dialog box, or the window behind it,
// minimises the application's window; restoring it gives the activation
// back to the dialog.
TEST_F(DesktopTest, MinimisingADialogsApplicationTakesItsWindow) {
    for (bool on_dialog : {true, false}) {
        HWND dialog = modal_dialog_of(a);
        ShowWindow(dialog, SW_SHOW);
        run({[&] { window_event(on_dialog ? dialog : a, Kind::Minimize); }});
        EXPECT_TRUE(IsIconic(a)) << on_dialog;
        EXPECT_FALSE(IsIconic(dialog)) << on_dialog;
        run({[&] { window_event(on_dialog ? dialog : a, Kind::Restore); }});
        EXPECT_FALSE(IsIconic(a)) << on_dialog;
        EXPECT_EQ(GetActiveWindow(), dialog) << on_dialog;
        DestroyWindow(dialog);
        EnableWindow(a, TRUE);
    }
}

const headless::SurfaceState& surface_state(HWND top) {
    return headless::surfaces().at(user::surface_of(top));
}

// Each window's style becomes the frame the host is asked for.
TEST_F(DesktopTest, TheHostIsAskedForTheFrameOfTheStyle) {
    struct Case {
        const char* what;
        const char* cls;
        DWORD style;
        bool owned;
        host::Frame frame;
    } cases[] = {
        {"the game's main window",
         "probe",
         0x00CE0000,
         false,
         {.caption = true, .system_menu = true, .minimize_box = true, .sizable = true}},
        {"an overlapped window",
         "probe",
         WS_OVERLAPPEDWINDOW,
         false,
         {.caption = true,
          .system_menu = true,
          .minimize_box = true,
          .maximize_box = true,
          .sizable = true}},
        {"a dialog without a system menu",
         "probe",
         WS_POPUP | WS_CAPTION | DS_MODALFRAME,
         true,
         {.caption = true, .dialog = true}},
        {"a dialog with one",
         "probe",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         true,
         {.caption = true, .system_menu = true, .dialog = true}},
        {"an owned window that sizes",
         "probe",
         WS_POPUP | WS_CAPTION | WS_THICKFRAME,
         true,
         {.caption = true, .sizable = true}},
        {"a dialog frame without a caption",
         "probe",
         WS_POPUP | WS_DLGFRAME | WS_MINIMIZEBOX,
         true,
         {.caption = false, .dialog = true}},
        {"a menu", "#32768", WS_POPUP, true, {.caption = false, .popup_menu = true}},
    };
    for (const Case& c : cases) {
        HWND w = CreateWindow(c.cls, "", c.style, 10, 10, 100, 100, c.owned ? a : HWND(), HMENU(),
                              HINSTANCE(), nullptr);
        ASSERT_TRUE(w) << c.what;
        const host::Frame& f = surface_state(w).frame;
        EXPECT_EQ(f.caption, c.frame.caption) << c.what;
        EXPECT_EQ(f.system_menu, c.frame.system_menu) << c.what;
        EXPECT_EQ(f.minimize_box, c.frame.minimize_box) << c.what;
        EXPECT_EQ(f.maximize_box, c.frame.maximize_box) << c.what;
        EXPECT_EQ(f.sizable, c.frame.sizable) << c.what;
        EXPECT_EQ(f.dialog, c.frame.dialog) << c.what;
        EXPECT_EQ(f.popup_menu, c.frame.popup_menu) << c.what;
        DestroyWindow(w);
    }
}

// A 2 x 1 icon: an opaque colour and a transparent pixel.
HICON small_icon(uint32_t colour) {
    return gdi::create_icon(2, 1, {colour, 0}, {1, 0});
}

HWND window_of_class(const char* cls, HICON icon, HWND owner) {
    WNDCLASS wc{};
    GetClassInfo(HINSTANCE(), "probe", &wc);
    wc.hIcon = icon;
    wc.lpszClassName = cls;
    RegisterClass(&wc);
    return CreateWindow(cls, "", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, owner, HMENU(), HINSTANCE(),
                        nullptr);
}

// Every top-level window shows its class's icon; a window whose class has
// none, that of the window it belongs to, and failing that the task's own.
TEST_F(DesktopTest, EachWindowShowsTheIconOfItsClass) {
    const std::vector<uint32_t> no_icon;
    EXPECT_EQ(surface_state(a).icon, no_icon) << "no class of the task has one yet";

    HWND main = window_of_class("main", small_icon(0x123456), HWND());
    HWND dialog = window_of_class("plain", HICON(), main);
    HWND own = window_of_class("own", small_icon(0xABCDEF), main);
    HWND other = window_of_class("plain", HICON(), HWND());
    const std::vector<uint32_t> main_icon{0xFF123456, 0}, own_icon{0xFFABCDEF, 0};
    EXPECT_EQ(surface_state(main).icon, main_icon);
    EXPECT_EQ(surface_state(main).icon_size.width, 2);
    EXPECT_EQ(surface_state(main).icon_size.height, 1);
    EXPECT_EQ(surface_state(dialog).icon, main_icon) << "its owner's";
    EXPECT_EQ(surface_state(own).icon, own_icon);
    EXPECT_EQ(surface_state(other).icon, main_icon) << "the task's";
}

} // namespace
} // namespace user_test
