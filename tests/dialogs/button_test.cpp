// Buttons: what a click is, who toggles a check box, the states.
#include <gtest/gtest.h>

#include "host/headless/input.h"
#include "recorder.h"
#include "session.h"
#include "user/dialog.h"
#include "user/inspect.h"

using namespace dialogs_test;

namespace {

// Opens modal dialogs in a session and works their buttons by mouse, key and message, then checks
// the commands gathered in recorder() and the state the buttons report. Mouse and key input goes
// in at one step and its effect is read in a later one, while SendMessage answers at once and can
// be checked in the same step. The helpers find the dialog through the shared recorder, so it is
// reset before each session and they work just while the dialog is open.
const DWORD popup_caption = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

HWND item(int id) {
    return GetDlgItem(recorder().dialog, id);
}

// One kind of button: its window class, the style bits added to a plain tab stop, and the check
// mark expected after a click.
struct ClickCase {
    const char* class_name;
    DWORD kind;
    UINT check_after; // after one click on an unchecked button
};

class Clicking : public testing::TestWithParam<ClickCase> {};

// What the second step reads is kept in locals, because the dialog and its controls belong to the
// session and the checks come after it.
TEST_P(Clicking, NotifiesTheParentAndOnlyAutomaticBoxesToggle) {
    const ClickCase& c = GetParam();
    reset_recorder();
    // No control here has this id, so the click on 704 does not end the dialog before the second
    // step has read the button.
    recorder().end_on = -100;
    // None of the cases expects 99, so a second step that did not run shows up as a failure.
    UINT check = 99;
    int focus_after = 0;
    uint16_t item_handle = 0;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(
                instance,
                make_template(
                    "bordlg", popup_caption, 10, 10, 160, 80,
                    {{"edit", "", 100, tab_child | WS_BORDER, 5, 5, 60, 12},
                     {c.class_name, "Speed (click away)", 704, tab_child | c.kind, 5, 30, 80, 20}}),
                owner, recording_proc, 0);
            return 0;
        },
        {[] { click(item(704)); },
         [&] {
             check = UINT(SendMessage(item(704), BM_GETCHECK, 0, 0));
             item_handle = item(704).value;
             // The edit field comes first in the template and starts with the focus, so finding
             // 704 here means that the click moved it.
             focus_after = GetDlgCtrlID(GetFocus());
         }});
    // The edit field can send commands of its own, so they are left out before counting.
    std::vector<Command> from_button;
    for (const Command& command : recorder().commands)
        if (command.id == 704) from_button.push_back(command);
    // Exactly one: a button that told its parent at the press and again at the release would fail
    // here.
    ASSERT_EQ(from_button.size(), 1u);
    // In 16-bit Windows the high word of lParam is the notification and the low word the handle of
    // the control.
    EXPECT_EQ(HIWORD(from_button[0].lParam), BN_CLICKED);
    EXPECT_EQ(LOWORD(from_button[0].lParam), item_handle);
    EXPECT_EQ(check, c.check_after);
    EXPECT_EQ(focus_after, 704);
}

// BS_CHECKBOX leaves the mark to the parent, which does not set it here, so it stays 0.
// BS_AUTOCHECKBOX sets it itself and goes to 1. Push buttons have no mark and report 0, in both
// the standard and the "Bor" classes.
INSTANTIATE_TEST_SUITE_P(Cases, Clicking,
                         testing::Values(ClickCase{"BorCheck", BS_CHECKBOX, 0},
                                         ClickCase{"button", BS_CHECKBOX, 0},
                                         ClickCase{"button", BS_AUTOCHECKBOX, 1},
                                         ClickCase{"BorCheck", BS_AUTOCHECKBOX, 1},
                                         ClickCase{"button", BS_PUSHBUTTON, 0},
                                         ClickCase{"BorBtn", BS_DEFPUSHBUTTON, 0}));

kernel::DialogTemplate one_button_dialog() {
    return make_template("bordlg", popup_caption, 10, 10, 160, 80,
                         {{"BorBtn", "Button", IDOK, tab_child, 40, 30, 32, 20},
                          {"BorCheck", "Check", 704, tab_child | BS_CHECKBOX, 5, 5, 60, 10}});
}

// The same arrangement for the tests below: a fresh recorder, and a dialog that no button's
// command closes, so that later steps still find it open.
void run_one_button_dialog(std::vector<Step> steps) {
    reset_recorder();
    recorder().end_on = -100;
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, one_button_dialog(), owner, recording_proc, 0);
            return 0;
        },
        std::move(steps));
}

// A point of a control's client area on the screen, and the surface of its dialog.
headless::input::Point at(HWND control, int x, int y) {
    // POINT holds 16-bit coordinates, hence the casts; ClientToScreen changes the point in place.
    // A negative x, such as -30, gives a point to the left of the control.
    POINT p{int16_t(x), int16_t(y)};
    ClientToScreen(control, &p);
    return {p.x, p.y};
}

host::SurfaceId dialog_surface() {
    return user::surface_of(recorder().dialog);
}

// Press inside, drag out, release outside. The state is read one step after each movement, before
// the next input goes in.
TEST(Button, ReleasedOutsideIsNoClickAndShowsPressedOnlyInside) {
    UINT state_inside = 0, state_outside = 0;
    run_one_button_dialog({[] { headless::input::press(dialog_surface(), at(item(IDOK), 5, 5)); },
                           [&] {
                               state_inside = UINT(SendMessage(item(IDOK), BM_GETSTATE, 0, 0));
                               // The button is still held at this point, 30 pixels left of its own
                               // client area.
                               headless::input::move(dialog_surface(), at(item(IDOK), -30, 5), 1);
                           },
                           [&] {
                               state_outside = UINT(SendMessage(item(IDOK), BM_GETSTATE, 0, 0));
                               headless::input::release(dialog_surface(), at(item(IDOK), -30, 5));
                           },
                           [] {
                               // The release has to give the mouse capture back even though it
                               // made no click.
                               EXPECT_EQ(GetCapture(), HWND());
                               EXPECT_TRUE(recorder().commands.empty());
                           }});
    // In the answer to BM_GETSTATE, 0x0004 is the pressed look and 0x0008 the focus.
    EXPECT_EQ(state_inside & 0x0004, 0x0004u);
    EXPECT_EQ(state_inside & 0x0008, 0x0008u); // the press took the focus
    EXPECT_EQ(state_outside & 0x0004, 0u);
}

// The box is a plain BS_CHECKBOX, so Space sends its command and the mark stays 0.
TEST(Button, SpaceOnACheckBoxClicksWithoutToggling) {
    run_one_button_dialog({[] {
                               SetFocus(item(704));
                               press_key(VK_SPACE);
                           },
                           [] {
                               ASSERT_EQ(recorder().commands.size(), 1u);
                               EXPECT_EQ(recorder().commands[0].id, WPARAM(704));
                               EXPECT_EQ(IsDlgButtonChecked(recorder().dialog, 704), 0u);
                           }});
}

TEST(Button, StatesSetAndRead) {
    run_one_button_dialog({[] {
        HWND check = item(704);
        SendMessage(check, BM_SETCHECK, 2, 0); // no third state for a plain check box
        EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
        SendMessage(check, BM_SETSTATE, TRUE, 0);
        // The mask keeps the two check bits and the pressed bit and drops the focus bit: 1 for
        // checked plus 4 for pressed gives 5. Letting go below takes off the 4 and must leave the
        // 1.
        EXPECT_EQ(SendMessage(check, BM_GETSTATE, 0, 0) & 0x0007, 0x0005);
        SendMessage(check, BM_SETSTATE, FALSE, 0);
        EXPECT_EQ(SendMessage(check, BM_GETSTATE, 0, 0) & 0x0007, 0x0001);
        // A push button has no check mark to set.
        SendMessage(item(IDOK), BM_SETCHECK, 1, 0);
        EXPECT_EQ(SendMessage(item(IDOK), BM_GETCHECK, 0, 0), 0);
    }});
}

} // namespace
