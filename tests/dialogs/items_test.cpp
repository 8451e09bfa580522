// The dialog-item calls: texts with their counts, numbers, check marks, ids.
#include <gtest/gtest.h>

#include <cstring>

#include "recorder.h"
#include "session.h"
#include "user/dialog.h"

using namespace dialogs_test;

namespace {

// Checks the calls that reach a control through its dialog and id, on a dialog holding one control
// of each kind needed. These calls answer at once, so a single step per session does the work,
// running whole tables of cases against the same open dialog. Buffers and flags are filled
// beforehand with values the call should replace or leave alone, so the tests see what was written
// as well as what was returned.
const DWORD popup_caption = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// The id 0xFFFF is -1 in 16 bits, which is how the last test asks for that control.
kernel::DialogTemplate items_dialog() {
    return make_template(
        "bordlg", popup_caption, 10, 10, 200, 80,
        {{"edit", "", 850, tab_child | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 90, 12},
         {"static", "", 852, child, 5, 20, 90, 12},
         {"static", "unnamed", 0xFFFF, child, 5, 35, 90, 12},
         {"BorCheck", "Speed (click away)", 704, tab_child | BS_CHECKBOX, 5, 50, 80, 10},
         {"BorBtn", "Button", IDOK, tab_child, 120, 50, 32, 20}});
}

// Runs `check` once the items dialog is up.
void with_items_dialog(const Step& check) {
    reset_recorder();
    run_session(
        [](HINSTANCE instance) {
            HWND owner = make_owner();
            user::dialog_box_template(instance, items_dialog(), owner, recording_proc, 0);
            return 0;
        },
        {check});
}

// `count` is the buffer size told to the call, with room for the terminating zero included.
struct TextCase {
    int id;
    std::string text;
    int count;
    std::string expected;
};

// With 25 characters and a count of 20, 19 are copied and the zero takes the last place; a count
// of 1 leaves room for just the zero. Edit and static controls must cut alike.
TEST(DialogItems, GetDlgItemTextCountsTheTerminatingZero) {
    const std::vector<TextCase> cases{
        {850, std::string(25, 'i'), 20, std::string(19, 'i')},
        {850, std::string(35, 'i'), 30, std::string(29, 'i')},
        {850, "Bob", 20, "Bob"},
        {850, "", 20, ""},
        {850, "abc", 1, ""},
        {852, std::string(25, 'x'), 20, std::string(19, 'x')},
        {852, "Bob", 20, "Bob"},
    };
    with_items_dialog([&] {
        HWND d = recorder().dialog;
        for (const TextCase& c : cases) {
            SCOPED_TRACE("id " + std::to_string(c.id) + " text " + c.text);
            SetDlgItemText(d, c.id, c.text.c_str());
            char buffer[40];
            // Marks the whole buffer so that a byte written too far can be seen.
            std::memset(buffer, '#', sizeof buffer);
            int got = GetDlgItemText(d, c.id, buffer, c.count);
            EXPECT_EQ(got, int(c.expected.size()));
            EXPECT_EQ(std::string(buffer), c.expected);
            // Nothing past the terminating zero is written.
            for (size_t i = c.expected.size() + 1; i < sizeof buffer; ++i)
                ASSERT_EQ(buffer[i], '#') << "byte " << i;
        }
        // A count of 0 leaves no room even for the zero, so the buffer must stay as it was.
        char untouched[4] = {'#', '#', '#', '#'};
        EXPECT_EQ(GetDlgItemText(d, 850, untouched, 0), 0);
        EXPECT_EQ(untouched[0], '#');
    });
}

// A signed result comes back as the same 16 bits in an unsigned value: -3 is 65536 - 3, or 0xFFFD.
struct IntCase {
    std::string text;
    bool is_signed;
    UINT value;
    BOOL translated;
};

// Leading spaces and zeros are accepted; trailing characters, even a space, and a plus sign are
// not. The range depends on the sign flag: "65535" is a number when unsigned but past 32767 when
// signed. A refused text gives 0, so just the flag tells it from a real zero.
TEST(DialogItems, GetDlgItemIntTakesOnlyAWhole16BitNumber) {
    const std::vector<IntCase> cases{
        {"12", false, 12, TRUE},      {" 7", false, 7, TRUE},         {"007", false, 7, TRUE},
        {"", false, 0, FALSE},        {"   ", false, 0, FALSE},       {"-3", false, 0, FALSE},
        {"-3", true, 0xFFFD, TRUE},   {"-", true, 0, FALSE},          {"abc", false, 0, FALSE},
        {"12abc", false, 0, FALSE},   {"7 ", false, 0, FALSE},        {"65535", false, 65535, TRUE},
        {"65536", false, 0, FALSE},   {"70000", false, 0, FALSE},     {"65535", true, 0, FALSE},
        {"32767", true, 32767, TRUE}, {"-32768", true, 0x8000, TRUE}, {"-32769", true, 0, FALSE},
        {"+5", false, 0, FALSE},
    };
    with_items_dialog([&] {
        HWND d = recorder().dialog;
        for (const IntCase& c : cases) {
            SCOPED_TRACE("\"" + c.text + "\"" + (c.is_signed ? " signed" : " unsigned"));
            SetDlgItemText(d, 850, c.text.c_str());
            // Neither TRUE nor FALSE, so a flag that the call did not write would fail the
            // comparison.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(d, 850, &translated, c.is_signed), c.value);
            EXPECT_EQ(translated, c.translated);
            // Without a flag to fill the value is the same.
            EXPECT_EQ(GetDlgItemInt(d, 850, nullptr, c.is_signed), c.value);
        }
    });
}

// The same 16 bits are written two ways: 65535 is "65535" unsigned and "-1" signed, and 32768
// turns into "-32768", the lowest signed value.
TEST(DialogItems, SetDlgItemIntWritesSignedOrUnsigned16BitDecimal) {
    struct Case {
        UINT value;
        BOOL is_signed;
        const char* text;
    };
    const std::vector<Case> cases{
        {5, FALSE, "5"}, {65535, FALSE, "65535"}, {65535, TRUE, "-1"},    {0xFFFD, TRUE, "-3"},
        {0, TRUE, "0"},  {32768, TRUE, "-32768"}, {32768, FALSE, "32768"}};
    with_items_dialog([&] {
        HWND d = recorder().dialog;
        for (const Case& c : cases) {
            SetDlgItemInt(d, 852, c.value, c.is_signed);
            EXPECT_EQ(window_text(GetDlgItem(d, 852)), c.text) << c.value;
        }
    });
}

TEST(DialogItems, IdsCheckMarksAndMissingControls) {
    with_items_dialog([] {
        HWND d = recorder().dialog;
        HWND unnamed = GetDlgItem(d, -1);
        ASSERT_TRUE(unnamed);
        EXPECT_EQ(window_text(unnamed), "unnamed");
        // The id comes back as a signed -1, not as 65535.
        EXPECT_EQ(GetDlgCtrlID(unnamed), -1);
        EXPECT_EQ(GetDlgCtrlID(GetDlgItem(d, 704)), 704);
        EXPECT_FALSE(GetDlgItem(d, 999));

        EXPECT_EQ(IsDlgButtonChecked(d, 704), 0u);
        CheckDlgButton(d, 704, 1);
        EXPECT_EQ(IsDlgButtonChecked(d, 704), 1u);
        CheckDlgButton(d, 704, 0);
        EXPECT_EQ(IsDlgButtonChecked(d, 704), 0u);

        EXPECT_EQ(SendDlgItemMessage(d, 999, WM_GETTEXTLENGTH, 0, 0), 0);
        // For a missing control the text must be emptied, not left as "keep", so a caller does not
        // go on with an old value.
        char buffer[8] = "keep";
        EXPECT_EQ(GetDlgItemText(d, 999, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        // Starts as TRUE to show that the call clears it when there is no control to read.
        BOOL translated = TRUE;
        EXPECT_EQ(GetDlgItemInt(d, 999, &translated, FALSE), 0u);
        EXPECT_FALSE(translated);
    });
}

} // namespace
