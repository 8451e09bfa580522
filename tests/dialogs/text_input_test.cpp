// The host is told that typed text is wanted while an edit field has the
// keyboard focus, and that it is not once the field loses the focus by any
// way: another control, the field disabled or destroyed, its dialog ended,
// or a message box over the dialog.
#include <gtest/gtest.h>

#include "host/headless/headless.h"
#include "recorder.h"
#include "session.h"
#include "user/dialog.h"

using namespace dialogs_test;

namespace {

constexpr UINT ask = WM_USER + 1; // the procedure below asks with a message box

// A dialog whose first control, which takes the focus, is an edit field.
kernel::DialogTemplate field_dialog() {
    return make_template("", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 100, 60,
                         {{"edit", "", 100, tab_child | WS_BORDER, 10, 10, 60, 12},
                          {"button", "OK", IDOK, tab_child | BS_DEFPUSHBUTTON, 30, 30, 40, 14}});
}

BOOL CALLBACK field_proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        recorder().dialog = hDlg;
        return TRUE;
    }
    if (message == ask) {
        MessageBox(hDlg, "Sure?", "Box", MB_OK);
        return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDOK) EndDialog(hDlg, IDOK);
    return message == WM_COMMAND;
}

HWND field() {
    return GetDlgItem(recorder().dialog, 100);
}

// Runs the dialog over an owner; the steps run while it waits.
void run_field_dialog(std::vector<Step> steps) {
    reset_recorder();
    run_session(
        [](HINSTANCE instance) {
            user::dialog_box_template(instance, field_dialog(), make_owner(), field_proc, 0);
            return 0;
        },
        std::move(steps));
}

using Told = std::vector<bool>;

struct Case {
    const char* what;
    Step act;  // done while the field has the focus
    Told told; // from then until the dialog has gone
};

TEST(TextInput, ToldOnceAsTheFieldLosesTheFocus) {
    const Case cases[] = {
        {"the focus moved to the button",
         [] { SetFocus(GetDlgItem(recorder().dialog, IDOK)); },
         {false}},
        {"the field disabled", [] { EnableWindow(field(), FALSE); }, {false}},
        {"the field destroyed", [] { DestroyWindow(field()); }, {false}},
        {"the dialog ended", [] { EndDialog(recorder().dialog, IDOK); }, {false}},
        {"the focus set on the field again, then the dialog ended",
         [] {
             SetFocus(field());
             EndDialog(recorder().dialog, IDOK);
         },
         {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Told opened;
        run_field_dialog({[&] {
                              opened = headless::take_text_input();
                              c.act();
                          },
                          [] { EndDialog(recorder().dialog, IDOK); }});
        EXPECT_EQ(opened, Told{true}) << "as the dialog opened with the focus in the field";
        EXPECT_EQ(headless::take_text_input(), c.told);
    }
}

TEST(TextInput, AMessageBoxOverTheDialogTakesItAndGivesItBackAsItCloses) {
    Told opened, in_box, after_box, after_dialog;
    run_field_dialog({[&] {
                          opened = headless::take_text_input();
                          PostMessage(recorder().dialog, ask, 0, 0);
                      },
                      [&] {
                          in_box = headless::take_text_input();
                          press_key(VK_RETURN);
                      },
                      [&] {
                          after_box = headless::take_text_input();
                          EXPECT_EQ(GetFocus(), field());
                          press_key(VK_RETURN);
                      }});
    after_dialog = headless::take_text_input();
    EXPECT_EQ(opened, Told{true});
    EXPECT_EQ(in_box, Told{false});
    EXPECT_EQ(after_box, Told{true});
    EXPECT_EQ(after_dialog, Told{false}) << "Enter pressed OK, which ended the dialog";
}

} // namespace
