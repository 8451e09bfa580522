// Edit fields in a dialog: typing, the keys, the width that cuts what a
// field without ES_AUTOHSCROLL takes, the limit, notifications, the mouse.
#include <gtest/gtest.h>

#include "gdi/font.h"
#include "recorder.h"
#include "session.h"
#include "user/controls.h"
#include "user/dialog.h"

using namespace dialogs_test;

namespace {

// Types into edit fields of open dialogs, by key, character and mouse, and checks their text,
// selection and notifications. Input goes in at one step and is checked at the next; texts set and
// selections made by a call take effect at once and can be followed by typing in the same step.
// For the width tests, what_fits works out the expected text from the field's own size and the
// system font, so no pixel width is written down. The dialog's handle comes from the shared
// recorder, which is reset before each session.
const DWORD popup_caption = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
const DWORD entry = tab_child | WS_BORDER;

// Fields 601 and 602 have the same size and differ just in ES_AUTOHSCROLL, so a difference in what
// they take comes from that style. 601 stands first and has the focus on opening; 850 is wide
// enough for the tests of keys.
kernel::DialogTemplate edit_dialog() {
    return make_template("bordlg", popup_caption, 10, 10, 200, 80,
                         {{"edit", "2", 601, entry, 32, 30, 16, 13},
                          {"edit", "2", 602, entry | ES_AUTOHSCROLL, 73, 30, 16, 13},
                          {"edit", "", 850, entry | ES_AUTOHSCROLL, 5, 50, 90, 12},
                          {"BorBtn", "Button", IDOK, tab_child, 120, 7, 32, 20}});
}

HWND item(int id) {
    return GetDlgItem(recorder().dialog, id);
}

std::string text_of_item(int id) {
    return window_text(item(id));
}

// The command id set in end_on matches none of these controls, so the dialog stays open for all
// the steps.
void run_edit_dialog(std::vector<Step> steps) {
    reset_recorder();
    recorder().end_on = -100;
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, edit_dialog(), owner, recording_proc, 0);
            return 0;
        },
        std::move(steps));
}

// The longest start of `typed` that fits between the margins of `field`.
std::string what_fits(HWND field, const std::string& typed) {
    RECT r;
    GetClientRect(field, &r);
    // The margin is taken off on both sides.
    int area = r.right - r.left - 2 * user::edit_margin;
    std::string fits;
    for (char c : typed) {
        // The whole string is measured with the new character added. The loop ends at the first
        // one that does not fit, so a narrower character after it is not tried.
        if (gdi::system_font().text_width(fits + c) > area) break;
        fits += c;
    }
    return fits;
}

TEST(EditField, ANarrowFieldTakesOnlyWhatFitsItsWidth) {
    const std::string typed = "123456789";
    std::string expected;
    run_edit_dialog({// The first field has the focus, its "2" selected.
                     [] { type_text("123456789"); },
                     [] {
                         SetFocus(item(602));
                         // Selects the whole text, so that the typing replaces the "2" as it does
                         // in the first field. The low word is the start and the high word the
                         // end, cut to the length of the text.
                         SendMessage(item(602), EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
                         type_text("123456789");
                     },
                     [&] {
                         expected = what_fits(item(601), typed);
                         EXPECT_EQ(text_of_item(601), expected);
                         // Two digits make any size up to 20 by 20, as the custom size needs.
                         EXPECT_GE(expected.size(), 2u);
                         // Some digits must have been refused, or the field would show nothing
                         // about cutting.
                         EXPECT_LT(expected.size(), typed.size());
                         // The same width with ES_AUTOHSCROLL scrolls and takes it all.
                         EXPECT_EQ(text_of_item(602), typed);
                     }});
}

// The same check on the program's own DL_CUSTOM template instead of one made here. Texts are
// copied out while the dialog is open and compared after the session.
TEST(EditField, TheProgramsCustomSizeFieldsAreCutByTheirWidth) {
    reset_recorder();
    recorder().end_on = -100;
    std::string text, fits;
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            DialogBox(instance, "DL_CUSTOM", owner, recording_proc);
            return 0;
        },
        {[] { type_text("12345"); },
         [&] {
             text = text_of_item(601);
             fits = what_fits(item(601), "12345");
         }});
    // Checked first, so that a dialog that did not open is reported as that and not as a
    // difference between texts.
    ASSERT_NE(recorder().dialog, HWND()) << "DL_CUSTOM did not open";
    EXPECT_EQ(text, fits);
    EXPECT_GE(text.size(), 2u);
    // Five digits were typed, so fewer than five means that the width cut them.
    EXPECT_LT(text.size(), 5u);
}

// One text is followed through the steps: "abc" loses its first letter to Home and Delete, its
// last to End and Backspace, and "b" then becomes "XbY". Each step checks the work of the one
// before.
TEST(EditField, KeysMoveTheCaretAndEdit) {
    run_edit_dialog({[] {
                         SetFocus(item(850));
                         type_text("abc");
                         press_key(VK_HOME);
                         press_key(VK_DELETE);
                     },
                     [] {
                         EXPECT_EQ(text_of_item(850), "bc");
                         press_key(VK_END);
                         // Backspace reaches the field as a character, while Delete and the arrows
                         // are keys.
                         type_text("\b");
                     },
                     [] {
                         EXPECT_EQ(text_of_item(850), "b");
                         press_key(VK_LEFT);
                         type_text("X");
                         press_key(VK_RIGHT);
                         type_text("Y");
                     },
                     [] {
                         EXPECT_EQ(text_of_item(850), "XbY");
                         press_key(VK_HOME);
                         press_key_with_shift(VK_RIGHT);
                         press_key_with_shift(VK_RIGHT);
                     },
                     [] {
                         // EM_GETSEL packs the start into the low word and the end into the high
                         // word. From Home, two shifted moves select "Xb", which "Z" then
                         // replaces, leaving "ZY".
                         EXPECT_EQ(SendMessage(item(850), EM_GETSEL, 0, 0), MAKELONG(0, 2));
                         type_text("Z");
                     },
                     [] { EXPECT_EQ(text_of_item(850), "ZY"); }});
}

TEST(EditField, BackspaceAndDeleteTakeTheSelection) {
    run_edit_dialog({[] {
                         SetFocus(item(850));
                         SetDlgItemText(recorder().dialog, 850, "hello");
                         // Selects "ell", from 1 up to but not including 4, so that "ho" is left.
                         SendMessage(item(850), EM_SETSEL, 0, MAKELONG(1, 4));
                         press_key(VK_DELETE);
                     },
                     [] {
                         EXPECT_EQ(text_of_item(850), "ho");
                         SendMessage(item(850), EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
                         type_text("\b");
                     },
                     [] { EXPECT_EQ(text_of_item(850), ""); }});
}

// With a limit of 3, "abcdef" stops at "abc", yet the 11 characters set by the call go in whole.
TEST(EditField, LimitTextStopsTypingButNotSetText) {
    run_edit_dialog({[] {
                         SetFocus(item(850));
                         SendMessage(item(850), EM_LIMITTEXT, 3, 0);
                         type_text("abcdef");
                     },
                     [] {
                         EXPECT_EQ(text_of_item(850), "abc");
                         SetDlgItemText(recorder().dialog, 850, "longer text");
                         EXPECT_EQ(text_of_item(850), "longer text");
                     }});
}

TEST(EditField, TellsTheDialogOfChangesAndOfAFullField) {
    run_edit_dialog({[] {
                         // Drops what was sent while the dialog opened, so that the counts below
                         // cover just the nine characters typed.
                         recorder().commands.clear();
                         // This one replaces the selected "2", which counts as a single change.
                         type_text("1");
                         type_text("23456789");
                     },
                     [] {
                         int changes = 0, full = 0;
                         for (const Command& c : recorder().commands) {
                             if (c.id != 601) continue;
                             EXPECT_EQ(LOWORD(c.lParam), item(601).value);
                             // Each comparison adds 1 when it holds and 0 when not.
                             changes += HIWORD(c.lParam) == EN_CHANGE;
                             full += HIWORD(c.lParam) == EN_MAXTEXT;
                         }
                         // A character either changes the text or is refused with EN_MAXTEXT. If
                         // three digits fit, that makes 3 changes and 6 refusals, 9 in all.
                         EXPECT_EQ(changes, int(text_of_item(601).size()));
                         EXPECT_EQ(full, 9 - int(text_of_item(601).size()));
                     }});
}

TEST(EditField, AClickTakesTheFocusAndPlacesTheCaret) {
    run_edit_dialog({[] {
                         SetDlgItemText(recorder().dialog, 850, "abcdefghijklmnopqrstuvwxyz");
                         click(item(850));
                     },
                     [] {
                         EXPECT_EQ(GetFocus(), item(850));
                         LONG sel = LONG(SendMessage(item(850), EM_GETSEL, 0, 0));
                         // Start and end are equal: a click places the caret and selects nothing.
                         EXPECT_EQ(LOWORD(sel), HIWORD(sel));
                         // Strictly between 0 and 26, so a caret merely left at the start or sent
                         // to the end of the alphabet would fail.
                         EXPECT_GT(LOWORD(sel), 0);
                         EXPECT_LT(LOWORD(sel), 26);
                     }});
}

} // namespace
