// DialogBox: the modal loop, the owner, the result, the end of the session.
#include <gtest/gtest.h>

#include "host/headless/headless.h"
#include "recorder.h"
#include "session.h"
#include "user/dialog.h"

using namespace dialogs_test;

namespace {

// There is no WS_SYSMENU here, so a test that closes through the system menu has to add it.
const DWORD popup_caption = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// Enter presses OK, the default button, and IDOK is also the command that ends the dialog of a
// freshly reset recorder.
kernel::DialogTemplate ok_dialog() {
    return make_template("", popup_caption, 10, 10, 100, 60,
                         {{"button", "OK", IDOK, tab_child | BS_DEFPUSHBUTTON, 30, 30, 40, 14},
                          {"edit", "text", 100, tab_child | WS_BORDER, 10, 10, 60, 12}});
}

class Modal : public testing::Test {
  protected:
    // Each test starts from the recorder's defaults: no dialog, no commands, IDOK ends it with 42.
    // A test that wants others sets them in its body, which runs after this.
    void SetUp() override { reset_recorder(); }
};

// Follows one dialog from opening to Enter. What holds while it is up is read in steps; what must
// hold just after is read inside the program, as soon as the call returns and before the session
// winds down. The flags start at the values that would fail, so a step that never ran is noticed.
TEST_F(Modal, OwnerIsDisabledWhileItsTimerGoesOnAndComesBackAfter) {
    HWND owner, dialog;
    int result = 0, ticks_seen = -1;
    bool owner_enabled_during = true, owner_enabled_after = false, owner_active_after = false;
    run_session(
        [&](HINSTANCE instance) {
            owner = make_owner();
            result = user::dialog_box_template(instance, ok_dialog(), owner, recording_proc, 0);
            owner_enabled_after = IsWindowEnabled(owner);
            owner_active_after = GetActiveWindow() == owner;
            dialog = recorder().dialog;
            return 0;
        },
        {[&] {
             owner_enabled_during = IsWindowEnabled(owner);
             EXPECT_EQ(active(), recorder().dialog);
             EXPECT_TRUE(IsWindowVisible(recorder().dialog));
             EXPECT_EQ(GetWindow(recorder().dialog, GW_OWNER), owner);
             // The owner's timer fires every 1000 ms, so 3500 ms cover 1000, 2000 and 3000: three
             // ticks. They are counted in the next step, after the modal loop has had a chance to
             // dispatch them.
             headless::pass_time(3500);
         },
         [&] {
             ticks_seen = ticks();
             press_key(VK_RETURN);
         }});
    EXPECT_FALSE(owner_enabled_during);
    EXPECT_EQ(ticks_seen, 3);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(owner_enabled_after);
    EXPECT_TRUE(owner_active_after);
    EXPECT_FALSE(IsWindow(dialog));
}

// The procedure answers 7 before the modal loop has anything to wait for. No steps are given, so a
// loop that did go on waiting would be ended by the session, with IDCANCEL instead of 7.
TEST_F(Modal, EndDialogFromInitDialogNeverShowsTheDialog) {
    struct Local {
        static BOOL CALLBACK proc(HWND hDlg, UINT message, WPARAM, LPARAM) {
            if (message != WM_INITDIALOG) return FALSE;
            EndDialog(hDlg, 7);
            return TRUE;
        }
    };
    int result = 0;
    bool owner_enabled = false;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            result = user::dialog_box_template(instance, ok_dialog(), owner, Local::proc, 0);
            owner_enabled = IsWindowEnabled(owner);
            return 0;
        },
        {});
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(owner_enabled);
}

// A DialogBox that fails must not leave the owner disabled. The null handle at the end shows that
// the procedure got no WM_INITDIALOG, since that is where the recorder takes it from.
TEST_F(Modal, MissingTemplateGivesMinusOneAndLeavesTheOwnerAlone) {
    int result = 0;
    bool owner_enabled = false;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            result = DialogBox(instance, "NO_SUCH_DIALOG", owner, recording_proc);
            owner_enabled = IsWindowEnabled(owner);
            return 0;
        },
        {});
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(owner_enabled);
    EXPECT_EQ(recorder().dialog, HWND());
}

// The only step leaves the dialog open, so the next idle moment ends the session inside the modal
// loop. The dialog has to answer IDCANCEL and still pass the quit on: the program's own GetMessage
// then returns 0, as it does for WM_QUIT, instead of waiting.
TEST_F(Modal, TheEndOfTheSessionEndsTheDialogAndReachesTheOuterLoop) {
    int result = 0;
    BOOL outer_get = TRUE;
    HWND dialog;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            result = user::dialog_box_template(instance, ok_dialog(), owner, recording_proc, 0);
            dialog = recorder().dialog;
            MSG msg;
            outer_get = GetMessage(&msg, HWND(), 0, 0);
            return 0;
        },
        {[] { EXPECT_TRUE(IsWindowVisible(recorder().dialog)); }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(outer_get);
    EXPECT_FALSE(IsWindow(dialog));
}

// Escape arrives as the command IDCANCEL. The recorder ends only on IDOK here and returns FALSE
// for the rest, and the default handling must not close the dialog on its own.
TEST_F(Modal, EscapeThatTheProcedureLeavesKeepsTheDialogOpen) {
    bool open_after_escape = false;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, ok_dialog(), owner, recording_proc, 0);
            return 0;
        },
        {[] { press_key(VK_ESCAPE); },
         [&] {
             open_after_escape = IsWindowVisible(recorder().dialog);
             // A failed ASSERT leaves just this step, so Enter is not pressed then. Exactly one
             // command also means that opening the dialog sent none.
             ASSERT_EQ(recorder().commands.size(), 1u);
             EXPECT_EQ(recorder().commands[0].id, WPARAM(IDCANCEL));
             press_key(VK_RETURN);
         }});
    EXPECT_TRUE(open_after_escape);
    ASSERT_EQ(recorder().commands.size(), 2u);
    EXPECT_EQ(recorder().commands[1].id, WPARAM(IDOK));
}

// SC_CLOSE must reach the procedure as the command IDCANCEL. The answer 9 differs from IDCANCEL's
// own value, 2, so the result can be seen to come from EndDialog.
TEST_F(Modal, CloseFromTheSystemMenuIsCancel) {
    recorder().end_on = IDCANCEL;
    recorder().end_with = 9;
    int result = 0;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            kernel::DialogTemplate t = ok_dialog();
            t.style |= WS_SYSMENU;
            result = user::dialog_box_template(instance, t, owner, recording_proc, 0);
            return 0;
        },
        {[] { SendMessage(recorder().dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }});
    EXPECT_EQ(result, 9);
}

// The dialog disables the owner, and the message box disables the dialog. When the box closes it
// may enable only the dialog; the owner stays disabled for as long as the dialog is open.
TEST_F(Modal, NestedBoxReenablesOnlyWhatItDisabled) {
    struct Local {
        // A local class cannot use the test's local variables, so the dialog's handle and the
        // box's answer travel through the recorder.
        static BOOL CALLBACK proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_INITDIALOG) {
                recorder().dialog = hDlg;
                return TRUE;
            }
            if (message == WM_COMMAND && wParam == 800) {
                // MessageBox runs its own loop inside this WM_COMMAND. The second step therefore
                // runs before this call returns, and the third after it.
                recorder().end_with = MessageBox(hDlg, "Sure?", "Nested", MB_YESNO);
                return TRUE;
            }
            if (message == WM_COMMAND && wParam == IDOK) EndDialog(hDlg, 0);
            return message == WM_COMMAND;
        }
    };
    HWND owner;
    bool owner_enabled_in_box = true, dialog_enabled_in_box = true;
    bool owner_enabled_after_box = true, dialog_enabled_after_box = false;
    run_session(
        [&](HINSTANCE instance) {
            owner = make_owner();
            kernel::DialogTemplate t = ok_dialog();
            // make_template serves here only to turn a Control into an item; the rest of that
            // template is dropped. The new button's centre, where click() lands, is at 25, 47
            // units, outside OK, which starts at 30 across.
            t.items.push_back(make_template("", 0, 0, 0, 0, 0,
                                            {{"button", "Ask", 800, tab_child, 10, 40, 30, 14}})
                                  .items[0]);
            user::dialog_box_template(instance, t, owner, Local::proc, 0);
            return 0;
        },
        {[] { click(GetDlgItem(recorder().dialog, 800)); },
         [&] {
             owner_enabled_in_box = IsWindowEnabled(owner);
             dialog_enabled_in_box = IsWindowEnabled(recorder().dialog);
             // Yes is the box's default button, so Enter answers IDYES.
             press_key(VK_RETURN);
         },
         [&] {
             owner_enabled_after_box = IsWindowEnabled(owner);
             dialog_enabled_after_box = IsWindowEnabled(recorder().dialog);
             EXPECT_EQ(active(), recorder().dialog);
         }});
    EXPECT_FALSE(owner_enabled_in_box);
    EXPECT_FALSE(dialog_enabled_in_box);
    EXPECT_FALSE(owner_enabled_after_box);
    EXPECT_TRUE(dialog_enabled_after_box);
    EXPECT_EQ(recorder().end_with, IDYES);
}

// Destroying a window also destroys the windows it owns, so the dialog goes without a call to
// EndDialog. The modal loop has to notice this and return -1 instead of waiting on. The step finds
// the owner through the dialog, because its handle is local to the program.
TEST_F(Modal, DestroyingTheOwnerEndsTheDialogWithoutAnAnswer) {
    int result = 0;
    HWND dialog;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            result = user::dialog_box_template(instance, ok_dialog(), owner, recording_proc, 0);
            dialog = recorder().dialog;
            return 0;
        },
        {[] { DestroyWindow(GetWindow(recorder().dialog, GW_OWNER)); }});
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(IsWindow(dialog));
}

} // namespace
