// Where dialogs and their controls go: dialog units of the system font,
// the owner's client area as origin, icons at their own size, and the
// pixels of a grey BWCC dialog.
#include <gtest/gtest.h>

#include "recorder.h"
#include "session.h"
#include "user/dialog.h"
#include "user/inspect.h"

using namespace dialogs_test;

namespace {

HWND item(int id) {
    return GetDlgItem(recorder().dialog, id);
}

// Subtracting this from a screen position gives a position in the window's client area.
POINT client_origin(HWND hwnd) {
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    return p;
}

// A control's place in its dialog's client area, and its size.
RECT place_in_dialog(HWND control) {
    // GetWindowRect answers in screen pixels, so the dialog's client origin comes off left and
    // top. In the result, right and bottom hold the width and height, not edges: a control from 56
    // to 84 gives right = 28.
    RECT r;
    GetWindowRect(control, &r);
    POINT o = client_origin(recorder().dialog);
    return RECT{int16_t(r.left - o.x), int16_t(r.top - o.y), int16_t(r.right - r.left),
                int16_t(r.bottom - r.top)};
}

// Opens a dialog from the program's resources and runs `check` while it is up. DialogBox does not
// return until the dialog ends, so `check` goes in as a session step, which runs once the modal
// loop is idle; by then `owner` is set. When that one step is used up, the session ends and takes
// the dialog with it.
void open_program_dialog(const char* name, const std::function<void(HWND owner)>& check) {
    reset_recorder();
    // No command in these tests has this id, so the procedure does not end the dialog itself. Set
    // after the reset, which would put IDOK back.
    recorder().end_on = -100;
    HWND owner;
    run_session(
        [&](HINSTANCE instance) {
            owner = make_owner();
            DialogBox(instance, name, owner, recording_proc);
            return 0;
        },
        {[&] { check(owner); }});
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(recorder().dialog, HWND()) << name << " did not open";
}

TEST(DialogUnits, MapDialogRectRoundsAsMulDivDoes) {
    struct Case {
        int16_t units, x_pixels, y_pixels;
    };
    // The numbers follow 7/4 pixels to a unit across and 16/8 down, rounded to the nearest with
    // halves going away from zero: 2 units are 3.5, so 4; 3 are 5.25, so 5; -6 are -10.5, so -11.
    // Down, the value is simply doubled.
    const std::vector<Case> cases{{1, 2, 2},    {2, 4, 4},     {3, 5, 6},    {4, 7, 8},
                                  {5, 9, 10},   {6, 11, 12},   {16, 28, 32}, {171, 299, 342},
                                  {-1, -2, -2}, {-6, -11, -12}};
    for (const Case& c : cases) {
        // The same value in all four fields shows that left and right use the horizontal scale,
        // and top and bottom the vertical one.
        RECT r{c.units, c.units, c.units, c.units};
        MapDialogRect(HWND(), &r);
        EXPECT_EQ(r.left, c.x_pixels) << c.units;
        EXPECT_EQ(r.right, c.x_pixels) << c.units;
        EXPECT_EQ(r.top, c.y_pixels) << c.units;
        EXPECT_EQ(r.bottom, c.y_pixels) << c.units;
    }
}

TEST(DialogPlacement, CustomSizeSitsOnTheOwnersClientArea) {
    open_program_dialog("DL_CUSTOM", [](HWND owner) {
        HWND d = recorder().dialog;
        // 51 units across are 89.25 pixels, so 89; 56 down are 112. The size goes the same way:
        // 171 gives 299.25, so 299, and 61 gives 122.
        POINT owner_origin = client_origin(owner), origin = client_origin(d);
        // At 51, 56 and 171 x 61 dialog units.
        EXPECT_EQ(origin.x - owner_origin.x, 89);
        EXPECT_EQ(origin.y - owner_origin.y, 112);
        RECT client;
        GetClientRect(d, &client);
        EXPECT_EQ(client.right, 299);
        EXPECT_EQ(client.bottom, 122);
        // Its frame and caption are outside that, as the style gives them.
        RECT outer,
            expected = {origin.x, origin.y, int16_t(origin.x + 299), int16_t(origin.y + 122)};
        GetWindowRect(d, &outer);
        // Grows the wanted client rectangle by the frame and caption of the dialog's actual style,
        // so the test does not depend on their widths. FALSE says there is no menu.
        AdjustWindowRect(&expected, DWORD(GetWindowLong(d, GWL_STYLE)), FALSE);
        EXPECT_TRUE(EqualRect(&outer, &expected));
        RECT field = place_in_dialog(item(601));
        EXPECT_EQ(field.left, 56);
        EXPECT_EQ(field.top, 60);
        EXPECT_EQ(field.right, 28);
        EXPECT_EQ(field.bottom, 26);
        EXPECT_EQ(class_name(item(601)), "edit");
        EXPECT_EQ(class_name(item(IDOK)), "BorBtn");
        EXPECT_EQ(window_text(item(601)), "2");
    });
}

TEST(DialogPlacement, IconControlsTakeTheirIconsSize) {
    open_program_dialog("DL_ABOUT", [](HWND) {
        // 44 and 20 are what 25 and 10 units round to. The size is compared with the system's icon
        // metrics instead, because it does not follow the dialog units.
        RECT icon = place_in_dialog(item(101));
        EXPECT_EQ(icon.left, 44);
        EXPECT_EQ(icon.top, 20);
        EXPECT_EQ(icon.right, GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(icon.bottom, GetSystemMetrics(SM_CYICON));
        EXPECT_NE(SendMessage(item(101), STM_GETICON, 0, 0), 0);
        // The only tab stop has the focus.
        EXPECT_EQ(GetFocus(), item(IDOK));
    });
}

TEST(DialogPlacement, ViewerIconsNamedByNumberAreLoaded) {
    open_program_dialog("DL_VIEWS", [](HWND) {
        for (int id : {502, 506, 525}) {
            // The handle is the low 16 bits of the message's answer, so the rest is cut off before
            // the cast.
            HICON icon = HICON(uint16_t(SendMessage(item(id), STM_GETICON, 0, 0)));
            EXPECT_TRUE(icon) << id;
        }
        EXPECT_EQ(GetFocus(), item(118));
    });
}

// Samples four pixels while the dialog is open and compares them after the session. The edit at
// 20, 20 units lies inside the panel at 8, 8, so a white field also shows that the panel did not
// paint over it.
TEST(DialogPaint, GreyDialogWithWhiteFieldAndSunkenPanel) {
    reset_recorder();
    recorder().end_on = -100;
    uint32_t background = 0, field = 0, panel_top = 0, panel_bottom = 0;
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(
                instance,
                make_template("bordlg", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 120, 60,
                              {{"edit", "", 601, tab_child | WS_BORDER, 20, 20, 40, 12},
                               {"BorShade", "", 604, child | 1, 8, 8, 80, 40}}),
                owner, recording_proc, 0);
            return 0;
        },
        {[&] {
            HWND d = recorder().dialog;
            auto surface = user::window_surface(d);
            ASSERT_TRUE(surface);
            RECT outer;
            GetWindowRect(d, &outer);
            POINT o = client_origin(d);
            // The surface covers the whole window, frame included, so a client point is shifted by
            // the distance from the outer corner to the client origin.
            auto at = [&](int x, int y) {
                return surface->at(o.x - outer.left + x, o.y - outer.top + y);
            };
            background = at(2, 2);
            POINT f = client_origin(item(601));
            // The edit is empty, so no letter can lie under the sample.
            field = surface->at(f.x - outer.left + 10, f.y - outer.top + 4);
            // The panel at 8, 8 dialog units: pixels 14, 16; 80 x 40 units: 140 x 80.
            panel_top = at(14 + 20, 16);
            // 16 + 80 - 1 is 95, the last row of a panel that starts at 16 and is 80 high.
            panel_bottom = at(14 + 20, 16 + 80 - 1);
        }});
    EXPECT_EQ(background, 0xC0C0C0u);
    EXPECT_EQ(field, 0xFFFFFFu);
    EXPECT_EQ(panel_top, 0x808080u);
    EXPECT_EQ(panel_bottom, 0xFFFFFFu);
}

// The pixels of a dialog's client area, as a count of those in `rect`
// (client pixels) that have `color`.
int count_color(HWND d, RECT rect, uint32_t color) {
    // The dialog must still be open, and `rect` must lie inside its client area. Right and bottom
    // are exclusive: RECT{35, 16, 50, 32} reads 15 x 16 pixels.
    auto surface = user::window_surface(d);
    RECT outer;
    GetWindowRect(d, &outer);
    POINT o = client_origin(d);
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            n += surface->at(o.x - outer.left + x, o.y - outer.top + y) == color;
    return n;
}

TEST(DialogPaint, StaticsOnAGreyDialogNeitherWipeEachOtherNorLeaveOldText) {
    reset_recorder();
    recorder().end_on = -100;
    // -1 cannot come from a count, so the last check fails if the second step never ran.
    int ink_of_a = 0, ink_of_b = 0, ink_after_clear = -1;
    // Each of A and B has its text inside the other's rectangle, as the About
    // box's contact lines have, so whichever is drawn last lies over the other.
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(
                instance,
                make_template("bordlg", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 120, 60,
                              {{"static", "X\nW", 1, child | SS_RIGHT, 0, 0, 40, 16},
                               {"static", "W", 2, child, 20, 8, 40, 16},
                               {"static", "WWWW", 3, child, 70, 0, 40, 8}}),
                owner, recording_proc, 0);
            return 0;
        },
        {[&] {
             // A covers 0 to 70 across and 0 to 32 down, B 35 to 105 and 16 to 48, so they share
             // 35 to 70 by 16 to 32. B's W stands at the left of that overlap, and A's
             // right-aligned second line at its right end. Black in both places means neither
             // background wiped the other's text.
             ink_of_b = count_color(recorder().dialog, RECT{35, 16, 50, 32}, 0x000000);
             ink_of_a = count_color(recorder().dialog, RECT{53, 16, 70, 32}, 0x000000);
             // The pixels are read in the next step, so that the dialog can repaint first.
             SetDlgItemText(recorder().dialog, 3, "");
         },
         [&] {
             // Control 3 starts at 70 units, 122.5 pixels, so 123, and is 70 x 16 pixels: exactly
             // this rectangle.
             ink_after_clear = count_color(recorder().dialog, RECT{123, 0, 193, 16}, 0x000000);
         }});
    EXPECT_GT(ink_of_a, 0);
    EXPECT_GT(ink_of_b, 0);
    EXPECT_EQ(ink_after_clear, 0);
}

} // namespace
