// The dialog keyboard: the focus on opening, Tab order, Enter and Escape.
#include <gtest/gtest.h>

#include "recorder.h"
#include "session.h"
#include "user/dialog.h"

using namespace dialogs_test;

namespace {

// Opens dialogs and presses keys in them to check where the focus goes and which command Enter,
// Escape and Space send. One dialog mixes tab stops with controls that the walk must pass over;
// another is put together per case, with or without a default and a Cancel button. A key pressed
// in one step is checked in a later one, through the focus or the commands in the shared recorder.
// The recorder must be reset before a session, as the helpers take the dialog's handle from it.
const DWORD popup_caption = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// Tab stops among controls that are not: a static, a disabled and a hidden
// button, a button without WS_TABSTOP, a BWCC panel.
kernel::DialogTemplate tab_dialog() {
    // The walk should stop at 11, 14 and IDOK, in that order; the tests below count on these
    // three.
    return make_template("bordlg", popup_caption, 10, 10, 160, 100,
                         {{"static", "Name", 10, child, 5, 5, 30, 10},
                          {"edit", "abc", 11, tab_child | WS_BORDER, 40, 5, 60, 12},
                          {"button", "Off", 12, tab_child | WS_DISABLED, 5, 20, 40, 14},
                          {"button", "Hidden", 13, WS_CHILD | WS_TABSTOP, 50, 20, 40, 14},
                          {"BorCheck", "Check", 14, tab_child | BS_CHECKBOX, 5, 40, 60, 10},
                          {"button", "Plain", 15, child, 5, 55, 40, 14},
                          {"BorShade", "", 16, child | 1, 2, 2, 150, 70},
                          {"BorBtn", "Button", IDOK, tab_child, 100, 70, 32, 20}});
}

HWND item(int id) {
    return GetDlgItem(recorder().dialog, id);
}

int focus_id() {
    return GetDlgCtrlID(GetFocus());
}

// The selection as EM_GETSEL packs it: start in the low word, end in the high word.
LONG selection_of(int id) {
    return LONG(SendMessage(item(id), EM_GETSEL, 0, 0));
}

// Does not reset the recorder; the tests do that first, so that they can set end_on before the
// dialog opens.
void run_tab_dialog(std::vector<Step> steps) {
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, tab_dialog(), owner, recording_proc, 0);
            return 0;
        },
        std::move(steps));
}

TEST(DialogKeys, FirstTabStopHasTheFocusWithItsTextSelected) {
    reset_recorder();
    run_tab_dialog({[] {
        // WM_INITDIALOG is told which control is about to get the focus; that has to be the one
        // that then has it.
        EXPECT_EQ(recorder().init_focus_param, item(11));
        EXPECT_EQ(focus_id(), 11);
        EXPECT_EQ(selection_of(11), MAKELONG(0, 3));
    }});
}

// A FALSE answer to WM_INITDIALOG means that the procedure has placed the focus itself. If the
// dialog still moved it to the first tab stop, the test would find 11 and not 14.
TEST(DialogKeys, InitDialogAnsweringFalseKeepsTheFocusItChose) {
    struct Local {
        static BOOL CALLBACK proc(HWND hDlg, UINT message, WPARAM, LPARAM) {
            if (message != WM_INITDIALOG) return FALSE;
            // recording_proc is not used in this test, so the handle is stored here.
            recorder().dialog = hDlg;
            SetFocus(GetDlgItem(hDlg, 14));
            return FALSE;
        }
    };
    reset_recorder();
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, tab_dialog(), owner, Local::proc, 0);
            return 0;
        },
        {[] { EXPECT_EQ(focus_id(), 14); }});
}

// Three stops make a round: the first four readings are 11, 14, IDOK and 11 again. Three more Tabs
// end on 11 once more, and Shift+Tab from there wraps back to IDOK.
TEST(DialogKeys, TabVisitsVisibleEnabledTabStopsInTemplateOrderAndWraps) {
    reset_recorder();
    std::vector<int> visited;
    // Notes the focus before pressing, since the effect of the key is seen at the next step.
    auto note_and_tab = [&] {
        visited.push_back(focus_id());
        press_key(VK_TAB);
    };
    run_tab_dialog({note_and_tab, note_and_tab, note_and_tab,
                    [&] {
                        visited.push_back(focus_id());
                        // Back on the edit field by Tab: its text is selected again.
                        SendMessage(item(11), EM_SETSEL, 0, MAKELONG(1, 1));
                        press_key(VK_TAB);
                        press_key(VK_TAB);
                        press_key(VK_TAB);
                    },
                    [&] {
                        visited.push_back(focus_id());
                        // The selection was collapsed to 1 before the round, so a full one here
                        // can only come from arriving by Tab.
                        EXPECT_EQ(selection_of(11), MAKELONG(0, 3));
                        press_key_with_shift(VK_TAB);
                    },
                    [&] { visited.push_back(focus_id()); }});
    EXPECT_EQ(visited, (std::vector<int>{11, 14, IDOK, 11, 11, IDOK}));
}

TEST(DialogKeys, NextTabItemSkipsWhatCannotTakeTheFocus) {
    reset_recorder();
    run_tab_dialog({[] {
        HWND d = recorder().dialog;
        // Without a control to start from, the walk gives the first stop going forward and the
        // last going back.
        EXPECT_EQ(GetNextDlgTabItem(d, HWND(), FALSE), item(11));
        EXPECT_EQ(GetNextDlgTabItem(d, HWND(), TRUE), item(IDOK));
        EXPECT_EQ(GetNextDlgTabItem(d, item(11), FALSE), item(14));
        EXPECT_EQ(GetNextDlgTabItem(d, item(11), TRUE), item(IDOK));
        // From a control that is no tab stop, the walk starts where it stands.
        EXPECT_EQ(GetNextDlgTabItem(d, item(15), FALSE), item(IDOK));
        // Control 12 is disabled and cannot be a stop itself, but its place in the template still
        // counts: the stop before it is 11.
        EXPECT_EQ(GetNextDlgTabItem(d, item(12), TRUE), item(11));
    }});
}

struct KeyCase {
    const char* name;
    bool default_button; // a BS_DEFPUSHBUTTON with id 5
    bool cancel_button;  // a push button with id IDCANCEL
    int focus;           // the control that has the focus
    UINT key;
    int command;      // the id of the WM_COMMAND it sends
    int from_control; // the control whose handle it carries, 0 for none
};

class EnterAndEscape : public testing::TestWithParam<KeyCase> {};

// Leaves out the buttons that a case does not have. "Seven" stands before OK and is neither the
// default nor Cancel, so a command from it comes from its having the focus.
kernel::DialogTemplate key_dialog(const KeyCase& c) {
    std::vector<Control> controls{{"edit", "", 100, tab_child | WS_BORDER, 5, 5, 60, 12},
                                  {"button", "Seven", 7, tab_child, 5, 20, 40, 14},
                                  {"button", "OK", IDOK, tab_child, 50, 20, 40, 14}};
    if (c.default_button)
        controls.push_back({"button", "Five", 5, tab_child | BS_DEFPUSHBUTTON, 5, 40, 40, 14});
    if (c.cancel_button)
        controls.push_back({"button", "Cancel", IDCANCEL, tab_child, 50, 40, 40, 14});
    return make_template("", popup_caption, 10, 10, 120, 70, controls);
}

// The first step moves the focus and presses the key; the second looks at what was sent.
TEST_P(EnterAndEscape, SendTheCommandOfTheRightButton) {
    const KeyCase& c = GetParam();
    reset_recorder();
    recorder().end_on = -100; // nothing ends the dialog but the session
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, key_dialog(c), owner, recording_proc, 0);
            return 0;
        },
        {[&] {
             SetFocus(item(c.focus));
             press_key(c.key);
         },
         [&] {
             // BN_CLICKED is 0, so a command without a control, whose lParam is 0, passes this
             // filter too; the Escape case without a Cancel button needs that. The edit field, id
             // 100, is left out.
             std::vector<Command> buttons;
             for (const Command& cmd : recorder().commands)
                 if (HIWORD(cmd.lParam) == BN_CLICKED && cmd.id != 100) buttons.push_back(cmd);
             ASSERT_EQ(buttons.size(), 1u);
             EXPECT_EQ(buttons[0].id, WPARAM(c.command));
             // A command that comes from no button must carry 0 where the handle would be.
             EXPECT_EQ(LOWORD(buttons[0].lParam), c.from_control ? item(c.from_control).value : 0);
             EXPECT_TRUE(IsWindowVisible(recorder().dialog));
         }});
}

// Enter presses the focused push button 7 even though 5 is the default; from the edit field it
// goes to the default, or to IDOK if there is none. Escape sends IDCANCEL in both cases, with a
// handle just when such a button exists. The names become part of the test names, so they hold
// letters only.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterAndEscape,
    testing::Values(KeyCase{"DefaultButton", true, false, 100, VK_RETURN, 5, 5},
                    KeyCase{"NoDefaultMeansOk", false, false, 100, VK_RETURN, IDOK, IDOK},
                    KeyCase{"FocusedPushButton", true, false, 7, VK_RETURN, 7, 7},
                    KeyCase{"EscapeWithCancel", false, true, 100, VK_ESCAPE, IDCANCEL, IDCANCEL},
                    KeyCase{"EscapeWithoutCancel", false, false, 7, VK_ESCAPE, IDCANCEL, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(DialogKeys, SetDefIdMovesWhatEnterPressesAndTheDefaultLook) {
    reset_recorder();
    recorder().end_on = -100;
    // key_dialog reads just the two button flags; the other members have no part in this test.
    KeyCase c{"", true, false, 100, VK_RETURN, 0, 0};
    LRESULT before = 0, after = 0;
    DWORD five_style = 0, seven_style = 0;
    run_session(
        [&](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, key_dialog(c), owner, recording_proc, 0);
            return 0;
        },
        {[&] {
             before = SendMessage(recorder().dialog, DM_GETDEFID, 0, 0);
             SendMessage(recorder().dialog, DM_SETDEFID, 7, 0);
             after = SendMessage(recorder().dialog, DM_GETDEFID, 0, 0);
             // The low four bits of a button's style hold its kind, which is where the default
             // look shows.
             five_style = DWORD(GetWindowLong(item(5), GWL_STYLE)) & 0x0F;
             seven_style = DWORD(GetWindowLong(item(7), GWL_STYLE)) & 0x0F;
             // Leaves just what Enter brings for the check of the last command.
             recorder().commands.clear();
             press_key(VK_RETURN);
         },
         [] {
             ASSERT_FALSE(recorder().commands.empty());
             EXPECT_EQ(recorder().commands.back().id, WPARAM(7));
         }});
    // The low word is the id and the high word DC_HASDEFID, which says that the dialog has a
    // default button.
    EXPECT_EQ(before, MAKELONG(5, DC_HASDEFID));
    EXPECT_EQ(after, MAKELONG(7, DC_HASDEFID));
    // The old default must lose the look as the new one gains it, or two buttons would show as
    // default.
    EXPECT_EQ(five_style, DWORD(BS_PUSHBUTTON));
    EXPECT_EQ(seven_style, DWORD(BS_DEFPUSHBUTTON));
}

TEST(DialogKeys, SpaceClicksTheFocusedButtonOnce) {
    reset_recorder();
    recorder().end_on = -100;
    run_tab_dialog({[] {
                        SetFocus(item(IDOK));
                        press_key(VK_SPACE);
                        // Space is given both as a key and as a character; the two together may
                        // make just one click.
                        type_text(" ");
                    },
                    [] {
                        std::vector<Command> from_ok;
                        for (const Command& c : recorder().commands)
                            if (c.id == IDOK) from_ok.push_back(c);
                        ASSERT_EQ(from_ok.size(), 1u);
                        EXPECT_EQ(HIWORD(from_ok[0].lParam), BN_CLICKED);
                    }});
}

// In a dialog, arrow keys can move the focus between controls, but the edit field must keep them.
// Left collapses the opening selection of 0 to 3 to its start, so both ends become 0.
TEST(DialogKeys, ArrowKeysStayInTheEditField) {
    reset_recorder();
    run_tab_dialog({[] { press_key(VK_LEFT); },
                    [] {
                        EXPECT_EQ(focus_id(), 11);
                        EXPECT_EQ(selection_of(11), MAKELONG(0, 0));
                    }});
}

} // namespace
