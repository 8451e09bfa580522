// Message boxes: their controls for each style, their answers to the
// buttons, Enter, Escape, mnemonics and the end of the session.
#include <gtest/gtest.h>

#include <bwcc.h>

#include "gdi/font.h"
#include "session.h"
#include "user/msgbox.h"

using namespace dialogs_test;

namespace {

struct BoxCase {
    const char* name;
    UINT style;
    std::vector<int> buttons; // ids, left to right
    int escape;               // what Escape answers; 0 when the box stays open
    int enter;                // what Enter answers
};

// Starts at the first child and follows the siblings to a null handle, so a box without children
// gives an empty list.
std::vector<HWND> children(HWND box) {
    std::vector<HWND> list;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        list.push_back(c);
    return list;
}

// The class name must match exactly: "BorBtn" in a BWCC box, "button" in a plain one. The ids keep
// the order of the children, and the expected list must be in that order too.
std::vector<int> button_ids(HWND box, const std::string& button_class) {
    std::vector<int> ids;
    for (HWND c : children(box))
        if (class_name(c) == button_class) ids.push_back(GetDlgCtrlID(c));
    return ids;
}

class Boxes : public testing::TestWithParam<BoxCase> {};

// The first step checks the controls and presses Escape. Where Escape has no answer, the second
// step finds the box still open and presses Enter. The program is blocked inside BWCCMessageBox
// all this time, so `result` is set only once the box has gone.
TEST_P(Boxes, ShowTheirButtonsAndAnswerEscapeAndEnter) {
    const BoxCase& c = GetParam();
    HWND owner;
    int result = 0;
    bool stayed_open = false;
    run_session(
        [&](HINSTANCE) {
            owner = make_owner();
            result = BWCCMessageBox(owner, "Clear high scores?", "Zandorix 2.1  ", c.style);
            return 0;
        },
        {[&] {
             HWND box = active();
             EXPECT_EQ(class_name(box), "bordlg");
             EXPECT_EQ(window_text(box), "Zandorix 2.1  ");
             EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
             EXPECT_FALSE(IsWindowEnabled(owner));
             // The message text is the control with the id -1.
             HWND message = GetDlgItem(box, -1);
             ASSERT_TRUE(message);
             EXPECT_EQ(class_name(message), "static");
             EXPECT_EQ(window_text(message), "Clear high scores?");
             // The icon control must exist exactly when the style has one of the icon bits.
             EXPECT_EQ(bool(GetDlgItem(box, user::message_box_icon_id)),
                       (c.style & MB_ICONMASK) != 0);
             EXPECT_EQ(button_ids(box, "BorBtn"), c.buttons);
             // The default button starts with the focus, so the id that Enter answers serves for
             // this check too.
             EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.enter);
             press_key(VK_ESCAPE);
         },
         [&] {
             // Escape has already answered, so there is no box left to look at or to press Enter
             // in.
             if (c.escape) return;
             stayed_open = IsWindowVisible(active()) && class_name(active()) == "bordlg";
             press_key(VK_RETURN);
         }});
    if (c.escape) {
        EXPECT_EQ(result, c.escape);
    } else {
        EXPECT_TRUE(stayed_open);
        EXPECT_EQ(result, c.enter);
    }
}

// Escape answers IDCANCEL where there is a Cancel button and IDOK where OK is the only button;
// Yes/No and Abort/Retry/Ignore have nothing for it, hence 0. The last case asks for the third of
// two buttons as default and falls back to the first, IDOK. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Styles, Boxes,
    testing::Values(
        BoxCase{"Ok", MB_OK, {IDOK}, IDOK, IDOK},
        BoxCase{"OkCancel", MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL, IDOK},
        BoxCase{"AbortRetryIgnore", MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0, IDABORT},
        BoxCase{"YesNoCancel", MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDYES},
        BoxCase{"YesNoExclamation", MB_YESNO | MB_ICONEXCLAMATION, {IDYES, IDNO}, 0, IDYES},
        BoxCase{"RetryCancelExclamation",
                MB_RETRYCANCEL | MB_ICONEXCLAMATION,
                {IDRETRY, IDCANCEL},
                IDCANCEL,
                IDRETRY},
        BoxCase{"YesNoSecondDefault", MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, 0, IDNO},
        BoxCase{
            "ThirdDefaultOfTwo", MB_OKCANCEL | MB_DEFBUTTON3, {IDOK, IDCANCEL}, IDCANCEL, IDOK}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// The id is both the button to click and the answer expected.
struct PressCase {
    UINT style;
    int id;
};

class Pressing : public testing::TestWithParam<PressCase> {};

TEST_P(Pressing, AnswersTheIdOfTheButton) {
    const PressCase& c = GetParam();
    int result = 0;
    run_session(
        [&](HINSTANCE) {
            HWND owner = make_owner();
            result = BWCCMessageBox(owner, "Question?", "Caption", c.style);
            return 0;
        },
        {[&] { click(GetDlgItem(active(), c.id)); }});
    // For IDNO in a Yes/No/Cancel box, say, Enter would give IDYES and the end of the session
    // IDCANCEL, so only the click itself explains the answer.
    EXPECT_EQ(result, c.id);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Pressing,
    testing::Values(PressCase{MB_YESNOCANCEL, IDYES}, PressCase{MB_YESNOCANCEL, IDNO},
                    PressCase{MB_YESNOCANCEL, IDCANCEL}, PressCase{MB_ABORTRETRYIGNORE, IDABORT},
                    PressCase{MB_ABORTRETRYIGNORE, IDRETRY},
                    PressCase{MB_ABORTRETRYIGNORE, IDIGNORE}, PressCase{MB_OK, IDOK}));

// MessageBox builds an ordinary dialog, and a null caption becomes "Error". IDNO can only come
// from the mnemonic here: the default is Yes, which is also what the end of the session would
// answer.
TEST(MessageBox, IsMadeOfStandardControlsWithMnemonics) {
    int result = 0;
    run_session(
        [&](HINSTANCE) {
            HWND owner = make_owner();
            result = MessageBox(owner, "Save?", nullptr, MB_YESNO);
            return 0;
        },
        {[] {
            HWND box = active();
            EXPECT_EQ(class_name(box), "#32770");
            EXPECT_EQ(window_text(box), "Error");
            EXPECT_EQ(button_ids(box, "button"), (std::vector<int>{IDYES, IDNO}));
            EXPECT_EQ(window_text(GetDlgItem(box, IDNO)), "&No");
            // A plain lower-case letter is enough for "&No": no Alt is needed while the focus is
            // on a button.
            type_text("n");
        }});
    EXPECT_EQ(result, IDNO);
}

struct QuitCase {
    UINT style;
    int answer;
};

class EndOfSession : public testing::TestWithParam<QuitCase> {};

// Without steps the session ends at the first idle moment, with the box still open, and the call
// must return one of the box's own answers instead of waiting.
TEST_P(EndOfSession, AnswersCancelWhereThereIsOneElseTheDefault) {
    int result = 0;
    run_session(
        [&](HINSTANCE) {
            HWND owner = make_owner();
            result = BWCCMessageBox(owner, "Too many clocks or timers!", "Zandorix 2.1  ",
                                    GetParam().style);
            return 0;
        },
        {});
    EXPECT_EQ(result, GetParam().answer);
}

// Retry/Cancel answers IDCANCEL although Retry is its default. Yes/No has no Cancel, so its
// default counts, which MB_DEFBUTTON2 makes No; a lone OK answers IDOK in the same way.
INSTANTIATE_TEST_SUITE_P(Styles, EndOfSession,
                         testing::Values(QuitCase{MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
                                         QuitCase{MB_YESNO | MB_DEFBUTTON2, IDNO},
                                         QuitCase{MB_OK, IDOK}));

// The rectangles are taken in a step, while the box exists, and compared with the font's measures
// afterwards.
TEST(MessageBox, MultiLineTextIsSizedToItsLines) {
    const std::string first = "Well Done!", second = "Points: 00235  Time: 03:07";
    RECT text_rect{}, box_client{};
    POINT text_origin{};
    run_session(
        [&](HINSTANCE) {
            HWND owner = make_owner();
            BWCCMessageBox(owner, (first + "\n" + second).c_str(), "Zandorix 2.1  ", MB_OK);
            return 0;
        },
        {[&] {
            HWND box = active();
            HWND text = GetDlgItem(box, -1);
            GetClientRect(text, &text_rect);
            GetClientRect(box, &box_client);
            // Starts as 0, 0 in the text control; by way of the screen it becomes the control's
            // place in the box's client area.
            ClientToScreen(text, &text_origin);
            ScreenToClient(box, &text_origin);
            EXPECT_FALSE(GetDlgItem(box, user::message_box_icon_id));
        }});
    const gdi::BitmapFont& font = gdi::system_font();
    EXPECT_EQ(text_rect.bottom, 2 * font.height());
    // The width is that of the wider line, not of both together, and the height above is exactly
    // two lines.
    EXPECT_EQ(text_rect.right, std::max(font.text_width(first), font.text_width(second)));
    EXPECT_GE(text_origin.x, 0);
    // Left plus width is the text's right edge, which may touch the edge of the box's client area
    // but not pass it.
    EXPECT_LE(text_origin.x + text_rect.right, box_client.right);
}

} // namespace
