// The menus worked with the keyboard, through the headless driver: Alt with a
// mnemonic, F10 and Alt alone, the arrows, Enter and Escape.
#include <gtest/gtest.h>

#include "geometry.h"
#include "play.h"

using namespace testing_support;
using menus_test::main_window;
using menus_test::popups;

namespace {

const std::string start = "key Enter\n"; // closes the About box

std::string keys(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& k : names)
        s += "key " + k + "\n";
    return s;
}

bool has_window(const JsonValue& dump, const std::string& caption) {
    return window_titled(dump, caption) != nullptr;
}

// The command of a preset board size.
long long size_command(int columns, int rows) {
    const int presets[][2] = {{3, 5}, {4, 7}, {6, 8}, {9, 9}, {12, 12}};
    for (int i = 0; i < 5; ++i)
        if (presets[i][0] == columns && presets[i][1] == rows) return 105 + i;
    return 110;
}

struct KeyCase {
    std::string name;
    std::vector<std::string> keys;
    size_t open_popups; // after the keys
    int columns, rows;  // the board then
    int tiles;          // TileChecked then
    std::string dialog; // the caption of a dialog the choice opened
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.name;
}

class KeyPaths : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPaths, LeadToTheItemAndChooseIt) {
    const KeyCase& c = GetParam();
    Played g = play(start + keys(c.keys) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    const JsonValue& d = g.last();
    EXPECT_EQ(popups(d).size(), c.open_popups);
    EXPECT_EQ(d["Puzzle_X"].num(), c.columns);
    EXPECT_EQ(d["Puzzle_Y"].num(), c.rows);
    EXPECT_EQ(d["TileChecked"].num(), c.tiles);
    // The marks are on the board size and the tile set in force.
    std::vector<long long> marks;
    for (const JsonValue& id : d["menu_checked"].arr())
        marks.push_back(id.num());
    EXPECT_EQ(marks, (std::vector<long long>{size_command(c.columns, c.rows), c.tiles}));
    if (!c.dialog.empty()) {
        EXPECT_TRUE(has_window(d, c.dialog)) << c.dialog;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, KeyPaths,
    testing::Values(
        // Alt and a mnemonic open the popup with its first item selected.
        KeyCase{"AltSEnter", {"Alt+S", "Enter"}, 0, 3, 5, 119, ""},
        KeyCase{"AltSDownDownEnter", {"Alt+S", "Down", "Down", "Enter"}, 0, 6, 8, 119, ""},
        // Down passes over the separator between Custom Size and Display Time.
        KeyCase{"DownSkipsSeparators",
                {"Alt+S", "Down", "Down", "Down", "Down", "Down", "Down", "Enter"},
                0,
                4,
                7,
                119,
                "Zandorix  --  Display Time"},
        // Up from the first item goes round to the last, Tiles, whose submenu
        // opens with Enter; Down in it, Enter chooses Pictures.
        KeyCase{"UpWrapsToTiles", {"Alt+S", "Up", "Enter", "Down", "Enter"}, 0, 4, 7, 120, ""},
        KeyCase{"UpWrapsAndOpens", {"Alt+S", "Up", "Enter"}, 2, 4, 7, 119, ""},
        // Mnemonics choose at each level, a submenu's too.
        KeyCase{"AltGVS", {"Alt+G", "V", "S"}, 0, 4, 7, 119, "Zandorix  --  View Shapes"},
        KeyCase{"AltSTB", {"Alt+S", "T", "B"}, 0, 4, 7, 121, ""},
        KeyCase{"AltG9IsNoMnemonic", {"Alt+G", "9"}, 1, 4, 7, 119, ""},
        KeyCase{"AltS9", {"Alt+S", "9"}, 0, 9, 9, 119, ""},
        // F10 selects Game without opening it; Right moves to Setup, Enter opens it.
        KeyCase{"F10", {"F10"}, 0, 4, 7, 119, ""},
        KeyCase{"F10RightEnter", {"F10", "Right", "Enter"}, 1, 4, 7, 119, ""},
        KeyCase{"F10RightEnterEnter", {"F10", "Right", "Enter", "Enter"}, 0, 3, 5, 119, ""},
        // Alt alone does what F10 does; Down opens the selected popup.
        KeyCase{
            "AltRightDown", {"Alt", "Right", "Down", "Down", "Down", "Enter"}, 0, 6, 8, 119, ""},
        // Right on an item without a submenu goes to the next popup of the
        // bar and opens it; Right on Tiles opens its submenu instead.
        KeyCase{"RightToHelp", {"Alt+S", "Right"}, 1, 4, 7, 119, ""},
        KeyCase{
            "RightIntoTiles", {"Alt+S", "Up", "Right", "Down", "Down", "Enter"}, 0, 4, 7, 121, ""},
        // Left in a submenu closes it; in a first popup it goes to the
        // previous one: from Setup's Tiles back, then on to Game's New.
        KeyCase{
            "LeftOutOfTilesThenToGame", {"Alt+S", "Up", "Right", "Left", "Left"}, 1, 4, 7, 119, ""},
        // Past the system menu, left of Game, to Help at the other end.
        KeyCase{"LeftLeftIsHelp",
                {"Alt+G", "Left", "Left", "Enter"},
                0,
                4,
                7,
                119,
                "Zandorix Help - Zandorix Help Contents"},
        // F10 or Alt with a popup open leaves the menus: the arrows and Enter
        // after them go to the game and choose nothing.
        KeyCase{
            "F10LeavesAnOpenPopup", {"Alt+S", "F10", "Down", "Down", "Enter"}, 0, 4, 7, 119, ""},
        KeyCase{
            "AltLeavesAnOpenPopup", {"Alt+S", "Alt", "Down", "Down", "Enter"}, 0, 4, 7, 119, ""}));

TEST(Escape, ClosesOneLevelAtATimeThenLeavesTheMenus) {
    // Game and View Tiles open; Escape closes View Tiles, then Game; the bar
    // keeps Game selected (Down opens it again); then Escape leaves.
    Played g = play(start + "key Alt+G\nkey V\ndump\nkey Escape\ndump\nkey Escape\ndump\n" +
                    "key Down\ndump\nkey Escape\nkey Escape\ndump\nkey Down\ndump\n");
    ASSERT_EQ(g.dumps.size(), 6u) << g.run.err;
    std::vector<size_t> open;
    for (const JsonValue& d : g.dumps)
        open.push_back(popups(d).size());
    EXPECT_EQ(open, (std::vector<size_t>{2, 1, 0, 1, 0, 0}));
}

TEST(Popups, AppearInTheDumpWhileOpenAndGoAfter) {
    menus_test::MenuGeometry geo = menus_test::MenuGeometry::of_program();
    Played g = play(start + "key Alt+S\ndump\nkey Up\nkey Right\ndump\nkey Escape\nkey Escape\n"
                            "key Escape\ndump\n");
    ASSERT_EQ(g.dumps.size(), 3u) << g.run.err;
    const JsonValue& main = main_window(g.dumps[0]);
    int cx = int(main["client"][0].num()), cy = int(main["client"][1].num());
    auto open = popups(g.dumps[0]);
    ASSERT_EQ(open.size(), 1u);
    const JsonValue& setup = *open[0];
    // Below Setup on the bar, as wide and high as its items, owned by the
    // main window: above it, not active, and with no controls.
    EXPECT_EQ(setup["rect"][0].num(), cx + geo.bar[1].left);
    EXPECT_EQ(setup["rect"][1].num(), cy + geo.bar[1].bottom);
    EXPECT_EQ(setup["rect"][2].num() - setup["rect"][0].num(), geo.setup.width);
    EXPECT_EQ(setup["rect"][3].num() - setup["rect"][1].num(), geo.setup.height);
    EXPECT_EQ(setup["text"].str(), "");
    EXPECT_TRUE(setup["visible"].boolean());
    EXPECT_TRUE(setup["controls"].arr().empty());
    EXPECT_EQ(&g.dumps[0]["windows"][0], open[0]) << "the popup is topmost";

    // The Tiles submenu: to the right of its row, the borders on one line.
    auto two = popups(g.dumps[1]);
    ASSERT_EQ(two.size(), 2u);
    const JsonValue& tiles = *two[0];
    EXPECT_EQ(tiles["rect"][0].num(), setup["rect"][2].num() - 1);
    EXPECT_EQ(tiles["rect"][1].num(), setup["rect"][1].num() + geo.setup.items[9].top - 1);
    EXPECT_EQ(tiles["rect"][3].num() - tiles["rect"][1].num(), geo.tiles.height);

    EXPECT_TRUE(popups(g.dumps[2]).empty());
    EXPECT_EQ(g.dumps[2]["windows"].size(), 1u);
}

TEST(Popups, TheSystemMenuHangsBelowTheControlBox) {
    // Alt+Space; Left from Game; Right from Help; Down on the control box
    // after F10 and Left.
    Played g = play(start + "key Alt+Space\ndump\nkey Escape\nkey Escape\nkey Alt+G\nkey Left\n" +
                    "dump\nkey Escape\nkey Escape\nkey Alt+H\nkey Right\ndump\nkey Escape\n" +
                    "key Escape\nkey F10\nkey Left\ndump\nkey Down\ndump\n");
    ASSERT_EQ(g.dumps.size(), 5u) << g.run.err;
    EXPECT_TRUE(popups(g.dumps[3]).empty()) << "F10 and Left select the box, nothing opens";
    for (size_t i : {0u, 1u, 2u, 4u}) {
        SCOPED_TRACE(i);
        auto open = popups(g.dumps[i]);
        ASSERT_EQ(open.size(), 1u);
        const JsonValue& main = main_window(g.dumps[i]);
        // At the left of the caption inside the frame, its top on the
        // caption's bottom line, over the menu bar.
        EXPECT_EQ((*open[0])["rect"][0].num(), main["rect"][0].num() + 4);
        EXPECT_EQ((*open[0])["rect"][1].num(), main["rect"][1].num() + 4 + 20 - 1);
    }
}

TEST(Keys, OutsideTheMenusGoToTheGameAgain) {
    // After Escape has left the menus, keys do nothing to them: Down opens
    // nothing, and a letter is no mnemonic without Alt.
    Played g = play(start + "key Alt+S\nkey Escape\nkey Escape\nkey Down\nkey S\ndump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_TRUE(popups(g.last()).empty());
    EXPECT_EQ(g.last()["Puzzle_X"].num(), 4);
}

TEST(Keys, AnAltKeyThatMarksNoItemOpensNothing) {
    Played g = play(start + "key Alt+Q\ndump\nkey Down\nkey Enter\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_TRUE(popups(g.dumps[0]).empty());
    EXPECT_TRUE(popups(g.dumps[1]).empty());
    EXPECT_EQ(g.last()["Puzzle_X"].num(), 4);
}

TEST(Keys, PressingAltAgainLeavesTheMenus) {
    Played g = play(start + "key Alt\nkey Alt\nkey Down\ndump\nkey Alt\nkey Down\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_TRUE(popups(g.dumps[0]).empty()) << "the second Alt left the menus";
    EXPECT_EQ(popups(g.dumps[1]).size(), 1u) << "the third entered them again";
}

TEST(Keys, TheEndOfInputEndsTheProgramFromInsideAMenu) {
    // The session ends while a menu, a submenu or a move by keys is running:
    // each loop gives way and the program ends as it does from its own loop.
    Played plain = play(start);
    for (std::string s : {"key Alt+S\n", "key Alt+G\nkey V\n", "key Alt+Space\nkey M\n"}) {
        SCOPED_TRACE(s);
        Played g = play(start + s);
        EXPECT_EQ(g.run.exit_code, plain.run.exit_code) << g.run.err;
    }
}

} // namespace
