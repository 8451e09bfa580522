// The program's dialogs worked through the headless driver.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

#include "scripts.h"

using namespace testing_support;
using scripts::start;

namespace {

// A null result from window_titled means that no open window has this caption. Hidden windows are
// found too, so a test that cares must read "visible" itself. Captions are given with their
// trailing blanks.
bool has_window(const JsonValue& dump, const std::string& caption) {
    return window_titled(dump, caption) != nullptr;
}

// The high score file as raw bytes. A missing file gives an empty string, so a check of its size
// also proves that the program wrote one.
std::string hsc(const std::string& dir) {
    std::ifstream in(dir + "/ZANDORIX.HSC", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 1x2 board dealt through Custom Size and won at once: the pair is 0 and 1.
const std::string won_tiny_game = start + scripts::custom_size(1, 2) + "tile 0\ntile 1\npress 1\n";

} // namespace

// The script goes without the `start` that the other tests put first, so its first dump catches
// the program with the About box still up. The second dump, after Escape, must show the box again,
// and only Enter takes it away.
TEST(AboutBox, ComesFirstAndIgnoresEscape) {
    Played g = play("dump\nkey Escape\ndump\nkey Enter\ndump\n");
    ASSERT_EQ(g.dumps.size(), 3u) << g.run.err;
    const JsonValue& first = g.dumps[0];
    ASSERT_TRUE(has_window(first, "About Zandorix"));
    const JsonValue* main = window_titled(first, "Zandorix 2.1  ");
    ASSERT_NE(main, nullptr);
    // The main window exists behind the box but is hidden, and no timer runs yet. Both change once
    // the box closes: the last dump has the window visible and a tick of 1000 ms.
    EXPECT_FALSE((*main)["visible"].boolean());
    EXPECT_TRUE(first["timer"].is_null());
    EXPECT_TRUE(has_window(g.dumps[1], "About Zandorix"));
    EXPECT_FALSE(has_window(g.dumps[2], "About Zandorix"));
    EXPECT_TRUE((*window_titled(g.dumps[2], "Zandorix 2.1  "))["visible"].boolean());
    EXPECT_EQ(g.dumps[2]["timer"].num(), 1000);
}

// Control 1 is IDOK. One window left means that the box is gone and only the main window remains.
TEST(AboutBox, ClosesWithAClickOnOk) {
    Played g = play("press 1\ndump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_EQ(g.last()["windows"].size(), 1u);
}

// Each viewer has a button that opens the other: 118 leads from shapes to pictures, 117 back
// again. Escape is sent before the first switch, so `press 118` can work only if the shapes viewer
// ignored it.
TEST(Viewers, SwitchThroughThePostedCommandAndLeaveOneOpen) {
    Played g = play(start + "menu 117\ndump\nkey Escape\npress 118\ndump\npress 117\npress 118\n"
                            "dump\npress 1\ndump\n");
    ASSERT_EQ(g.dumps.size(), 4u) << g.run.err;
    EXPECT_TRUE(has_window(g.dumps[0], "Zandorix  --  View Shapes"));
    EXPECT_TRUE((*control(*window_titled(g.dumps[0], "Zandorix  --  View Shapes"), 118))["focus"]
                    .boolean());
    EXPECT_TRUE(has_window(g.dumps[1], "Zandorix  --  View Pictures"));
    EXPECT_FALSE(has_window(g.dumps[1], "Zandorix  --  View Shapes"));
    EXPECT_TRUE(has_window(g.dumps[2], "Zandorix  --  View Pictures"));
    // Two windows are the main one and a single viewer. After three switches, a viewer that failed
    // to close would raise this count.
    EXPECT_EQ(g.dumps[2]["windows"].size(), 2u);
    EXPECT_EQ(g.dumps[3]["windows"].size(), 1u);
}

// Winning the tiny game brings up the entry dialog. 25 characters are typed as the name and 35 as
// the quote; 19 and 29 of them must arrive in the score row. Escape comes before the typing, so
// the texts could not be entered if it had closed the dialog.
TEST(EntryDialog, CutsNameAndQuoteAndIgnoresEscape) {
    std::string long_name(25, 'i'), long_quote(35, 'i');
    TempDir tmp;
    const std::string& dir = tmp.path();
    Played g = play(won_tiny_game + "dump\nkey Escape\ntype " + long_name + "\nkey Tab\ntype " +
                        long_quote + "\npress 1\ndump\n",
                    dir);
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_TRUE(has_window(g.dumps[0], "Excellent...A High Score!"));
    // Puzzle_XY is the number of tiles, 1 * 2 = 2, and 110 is the menu item of Custom Size.
    EXPECT_EQ(g.dumps[0]["Puzzle_XY"].num(), 2);
    EXPECT_EQ(g.dumps[0]["Checked"].num(), 110);
    const JsonValue& after = g.dumps[1];
    // In a row of Hiscores, index 1 is the name and index 2 the quote. The new score is the first
    // in the table, so it takes row 0.
    EXPECT_EQ(after["Hiscores"][0][1].str(), std::string(19, 'i'));
    EXPECT_EQ(after["Hiscores"][0][2].str(), std::string(29, 'i'));
    EXPECT_TRUE(has_window(after, "Zandorix High Scores  "));
    EXPECT_EQ(hsc(dir).size(), 540u);
}

// OK is pressed with nothing typed, so the row must hold an empty name beside a real score. The
// score is the full 50, because no time passes between the two tiles and no tick takes a point.
TEST(EntryDialog, EmptyFieldsGiveEmptyTexts) {
    Played g = play(won_tiny_game + "press 1\ndump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    const JsonValue* table = window_titled(g.last(), "Zandorix High Scores  ");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*control(*table, 801))["text"].str(), "");
    EXPECT_EQ((*control(*table, 901))["text"].str(), "50");
}

// Button 800 asks before it clears. The answers are the standard ids, 7 for IDNO and 6 for IDYES.
// The four dumps show the question, the table after No, the table after Yes, and the table after
// Escape.
TEST(HighScores, ClearScoresAnsweredNoThenYes) {
    TempDir tmp;
    const std::string& dir = tmp.path();
    Played g = play(won_tiny_game + "type Bob\npress 1\npress 800\ndump\npress 7\ndump\n"
                                    "press 800\npress 6\ndump\nkey Escape\ndump\n",
                    dir);
    ASSERT_EQ(g.dumps.size(), 4u) << g.run.err;
    const JsonValue& asked = g.dumps[0];
    // The windows are listed from the top down, so the question is at index 0, above the table and
    // the main window. Its text is the control with the id -1.
    const JsonValue& box = asked["windows"][0];
    EXPECT_EQ(box["text"].str(), "Zandorix 2.1  ");
    EXPECT_EQ((*control(box, -1))["text"].str(), "Clear high scores?");
    EXPECT_NE(control(box, 6), nullptr);
    EXPECT_NE(control(box, 7), nullptr);

    // No leaves the row as it was. The second question then starts from a table that still has
    // something to clear.
    EXPECT_EQ(g.dumps[1]["Hiscores"][0][1].str(), "Bob");
    const JsonValue& cleared = g.dumps[2];
    const JsonValue* table = window_titled(cleared, "Zandorix High Scores  ");
    ASSERT_NE(table, nullptr);
    // The ten rows have consecutive ids: names from 801 to 810 and scores from 901 to 910. A
    // cleared score shows as "0", a cleared name as nothing.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ((*control(*table, 901 + i))["text"].str(), "0");
        EXPECT_EQ((*control(*table, 801 + i))["text"].str(), "");
    }
    // Clearing reaches the file as well. It keeps its full 540 bytes, all zero, and is not deleted
    // or shortened.
    EXPECT_EQ(hsc(dir), std::string(540, '\0'));
    // Escape does not close the table.
    EXPECT_TRUE(has_window(g.dumps[3], "Zandorix High Scores  "));
}

// The sizes are texts, not numbers, so that a case can also type something that is no number. An
// empty text stands for a field that is cleared.
struct SizeCase {
    std::string cols, rows;
    int x, y;    // the board after OK
    int checked; // the checked size item after OK
};

class CustomSize : public testing::TestWithParam<SizeCase> {};

// Fills the two fields of the Custom Size dialog in turn and presses OK. For an empty text the
// script sends Delete in place of `type`, which would have nothing to give.
TEST_P(CustomSize, ClampsOrRefuses) {
    const SizeCase& c = GetParam();
    std::string s = start + "menu 110\n";
    s += c.cols.empty() ? "key Delete\n" : "type " + c.cols + "\n";
    s += "key Tab\n";
    s += c.rows.empty() ? "key Delete\n" : "type " + c.rows + "\n";
    s += "press 1\ndump\n";
    Played g = play(s);
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_EQ(g.last()["Puzzle_X"].num(), c.x);
    EXPECT_EQ(g.last()["Puzzle_Y"].num(), c.y);
    EXPECT_EQ(g.last()["Checked"].num(), c.checked);
    // The dialog closes on OK whether the size was taken or refused, and no message box comes up.
    EXPECT_EQ(g.last()["windows"].size(), 1u);
}

// Sizes above 20 are cut to 20, so 25 by 30 gives 20 by 20. A size that is refused leaves the 4 by
// 7 board and its own menu item, 106. Typing 4 and 7 gives the same board but moves the check to
// 110, which is how a size taken differs from one refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomSize,
    testing::Values(SizeCase{"1", "2", 1, 2, 110}, SizeCase{"2", "1", 2, 1, 110},
                    SizeCase{"25", "30", 20, 20, 110}, SizeCase{"4", "7", 4, 7, 110},
                    SizeCase{"1", "1", 4, 7, 106}, SizeCase{"0", "9", 4, 7, 106},
                    SizeCase{"", "5", 4, 7, 106}, SizeCase{"-3", "5", 4, 7, 106},
                    SizeCase{"ab", "5", 4, 7, 106}));

// What is typed is in seconds; Display_Time is in milliseconds.
struct TimeCase {
    std::string typed;
    int display_time;
};

class DisplayTime : public testing::TestWithParam<TimeCase> {};

// The first dump shows the stored time after OK. The dialog is then opened again, so that the
// second dump shows how the stored time is written back into the field.
TEST_P(DisplayTime, ConvertsTheFieldOnOk) {
    const TimeCase& c = GetParam();
    std::string s = start + "menu 111\nkey Delete\n";
    if (!c.typed.empty()) s += "type " + c.typed + "\n";
    s += "press 1\ndump\nmenu 111\ndump\n";
    Played g = play(s);
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_EQ(g.dumps[0]["Display_Time"].num(), c.display_time);
    EXPECT_EQ(g.dumps[0]["SpeedClick"].num(), 0);
    // 0.7 is stored as 699, yet the field must show "0.7" again, not 0.699 or 0.6.
    if (c.typed == "0.7") {
        const JsonValue* box = window_titled(g.dumps[1], "Zandorix  --  Display Time");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ((*control(*box, 701))["text"].str(), "0.7");
    }
}

// The result is held between 100 and 10000: 12 gives 10000, while 0, .05, -1 and texts that are no
// number give 100. Only the first decimal counts, so 1.25 gives 1200. 0.7 has no exact binary
// form, and its expected value is 699, just under 700.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayTime,
                         testing::Values(TimeCase{"0.1", 100}, TimeCase{"0.7", 699},
                                         TimeCase{"1.25", 1200}, TimeCase{"10", 10000},
                                         TimeCase{"10.0", 10000}, TimeCase{"12", 10000},
                                         TimeCase{"0", 100}, TimeCase{".05", 100},
                                         TimeCase{"-1", 100}, TimeCase{"ab", 100},
                                         TimeCase{"", 100}, TimeCase{"2.5", 2500}));

// Opens the dialog three times. First 5 seconds are typed, but with the speed box 704 ticked OK
// stores 1000. Then 3 is typed and the box unticked, and Cancel (2) must drop both changes. Last,
// Escape closes the dialog.
TEST(DisplayTimeDialog, SpeedForcesOneSecondAndCancelKeepsEverything) {
    Played g = play(start + "menu 111\nkey Delete\ntype 5\npress 704\npress 1\ndump\n" +
                    "menu 111\ndump\nkey Delete\ntype 3\npress 704\npress 2\ndump\n" +
                    "menu 111\nkey Escape\ndump\n");
    ASSERT_EQ(g.dumps.size(), 4u) << g.run.err;
    EXPECT_EQ(g.dumps[0]["Display_Time"].num(), 1000);
    EXPECT_EQ(g.dumps[0]["SpeedClick"].num(), 1);
    const JsonValue* box = window_titled(g.dumps[1], "Zandorix  --  Display Time");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE((*control(*box, 704))["checked"].boolean());
    EXPECT_EQ(g.dumps[2]["Display_Time"].num(), 1000);
    EXPECT_EQ(g.dumps[2]["SpeedClick"].num(), 1);
    // The dialog has a system menu; Escape answers Cancel and closes it.
    EXPECT_FALSE(has_window(g.dumps[3], "Zandorix  --  Display Time"));
}

// The size items and the pair 119 and 121 are two separate groups, each with one check mark.
// Choosing a size moves only the first mark, from 110 to 105; choosing 121 moves only the second,
// and choosing 105 again disturbs neither.
TEST(Menu, BoardSizesMoveTheCheckMark) {
    Played g = play(start + "menu 110\ntype 5\nkey Tab\ntype 5\npress 1\ndump\nmenu 105\ndump\n"
                            "menu 121\ndump\nmenu 105\ndump\n");
    ASSERT_EQ(g.dumps.size(), 4u) << g.run.err;
    // Sorted, so that the comparison does not depend on the order in which the dump lists the
    // items.
    auto checked = [](const JsonValue& d) {
        std::vector<long long> ids;
        for (const JsonValue& v : d["menu_checked"].arr())
            ids.push_back(v.num());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(checked(g.dumps[0]), (std::vector<long long>{110, 119}));
    EXPECT_EQ(checked(g.dumps[1]), (std::vector<long long>{105, 119}));
    EXPECT_EQ(g.dumps[1]["Puzzle_X"].num(), 3);
    EXPECT_EQ(g.dumps[1]["Puzzle_Y"].num(), 5);
    // A 3 by 5 board has 15 places, one too many for pairs. The middle one, index 7, holds picture
    // 0 and is already in state 2, so it takes no part in the game.
    EXPECT_EQ(g.dumps[1]["tiles"][7][0].num(), 0);
    EXPECT_EQ(g.dumps[1]["tiles"][7][1].num(), 2);
    EXPECT_EQ(checked(g.dumps[2]), (std::vector<long long>{105, 121}));
    EXPECT_EQ(checked(g.dumps[3]), (std::vector<long long>{105, 121}));
}

// Menu 130 opens the high score table. The driver then reports `menu 101` in its error output and
// still goes on to the dump, where the table is open.
TEST(Menu, IsRefusedWhileADialogIsOpen) {
    Played g = play(start + "menu 130\nmenu 101\ndump\n");
    ASSERT_EQ(g.dumps.size(), 1u);
    EXPECT_NE(g.run.err.find("menu 101"), std::string::npos) << g.run.err;
    EXPECT_TRUE(has_window(g.last(), "Zandorix High Scores  "));
}

TEST(Help, TopicsOpenAWindowOfTheirOwnAndTheGameGoesOn) {
    Played g = play(start + "menu 113\ndump\nmenu 116\ndump\n" + scripts::tile(0) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 3u) << g.run.err;
    EXPECT_TRUE(has_window(g.dumps[0], "Zandorix Help - Playing Zandorix"));
    EXPECT_TRUE(has_window(g.dumps[1], "Zandorix Help - Using Help"));
    // The second topic leaves two windows, the main one and one for help, so it takes the place of
    // the first topic.
    EXPECT_EQ(g.dumps[1]["windows"].size(), 2u);
    // 2 is the state that waits for the second tile. The click on tile 0 got through, so the help
    // window does not block the game as a dialog would.
    EXPECT_EQ(g.dumps[2]["Game_State"].num(), 2);
}

TEST(Help, WithoutAHelpFileSaysSo) {
    // A copy of the program in a directory of its own finds no help file
    // beside it, nor in the directory it runs in.
    TempDir tmp;
    const std::string& dir = tmp.path();
    std::string program = dir + "/zandorix-headless";
    {
        // The two streams live in a block of their own so that the copy is flushed and closed
        // before it runs. Linux refuses to execute a file that is still open for writing.
        std::ifstream from(ZANDORIX_HEADLESS, std::ios::binary);
        std::ofstream to(program, std::ios::binary);
        to << from.rdbuf();
    }
    // A file made by ofstream has no execute permission, so the copy needs it set before it can be
    // started.
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    testing_support::Run run =
        run_process(program, {}, start + "menu 113\ndump\npress 1\ndump\n", dir);
    // The copy is started with run_process, so its output is parsed here: each line is the JSON of
    // one dump.
    std::vector<JsonValue> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        dumps.push_back(JsonValue::parse(line));
    ASSERT_EQ(dumps.size(), 2u) << run.err;
    const JsonValue& box = dumps[0]["windows"][0];
    EXPECT_EQ(box["text"].str(), "Zandorix");
    EXPECT_EQ((*control(box, -1))["text"].str(), "Error running help.");
    EXPECT_EQ(dumps[1]["windows"].size(), 1u);
}
