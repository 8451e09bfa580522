// The menus worked with the mouse, through the headless driver: clicks and
// drags on the menu bar and in the popups, and presses outside them.
#include <gtest/gtest.h>

#include "geometry.h"
#include "play.h"

using namespace testing_support;
using menus_test::At;
using menus_test::MenuGeometry;
using menus_test::popups;

namespace {

const std::string start = "key Enter\n"; // closes the About box

// Rows of the popups, by position in the menu template.
constexpr int setup_3x5 = 0, setup_6x8 = 2, setup_separator = 6, setup_tiles = 9;
constexpr int game_view_tiles = 3, view_shapes = 0, tiles_both = 2;
constexpr int game = 0, setup = 1;

const MenuGeometry& geo() {
    static const MenuGeometry g = MenuGeometry::of_program();
    return g;
}

std::string click(At at) {
    return "click " + at.str() + "\n";
}

std::string drag(At from, At to) {
    return "drag " + from.str() + " " + to.str() + "\n";
}

TEST(Clicks, OnSetupThenOn3x5ChooseTheSize) {
    Played g = play(start + click(geo().bar_item(setup)) + "dump\n" +
                    click(geo().popup_row(setup, geo().setup, setup_3x5)) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_EQ(popups(g.dumps[0]).size(), 1u) << "the click opened Setup";
    EXPECT_TRUE(popups(g.dumps[1]).empty());
    EXPECT_EQ(g.dumps[1]["Puzzle_X"].num(), 3);
    EXPECT_EQ(g.dumps[1]["Puzzle_Y"].num(), 5);
    EXPECT_EQ(g.dumps[1]["menu_checked"].arr().front().num(), 105) << "the mark moved to 3x5";
    EXPECT_EQ(g.dumps[1]["menu_checked"].size(), 2u);
}

TEST(Clicks, ThroughASubmenu) {
    // Game, then View Tiles opens its submenu beside it, then Shapes.
    At shapes = geo().submenu_row(game, geo().game, game_view_tiles, geo().view_tiles, view_shapes);
    Played g = play(start + click(geo().bar_item(game)) +
                    click(geo().popup_row(game, geo().game, game_view_tiles)) + "dump\n" +
                    click(shapes) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_EQ(popups(g.dumps[0]).size(), 2u);
    EXPECT_NE(window_titled(g.dumps[1], "Zandorix  --  View Shapes"), nullptr);
    EXPECT_TRUE(popups(g.dumps[1]).empty());
}

TEST(Clicks, OutsideTheMenusCloseThemAndGoNoFurther) {
    // Tile 3 lies right of the open Setup popup: the press that closes the
    // menu does not turn it; the next one does.
    Played g = play(start + click(geo().bar_item(setup)) + "tile 3\ndump\ntile 3\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_TRUE(popups(g.dumps[0]).empty());
    EXPECT_EQ(g.dumps[0]["tiles"][3][1].num(), 0) << "still covered";
    EXPECT_EQ(g.dumps[0]["Puzzle_X"].num(), 4);
    EXPECT_EQ(g.dumps[1]["tiles"][3][1].num(), 1) << "turned by the second click";
}

TEST(Clicks, OnTheOpenBarItemCloseTheMenu) {
    Played g = play(start + click(geo().bar_item(setup)) + click(geo().bar_item(setup)) +
                    "dump\nkey Down\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_TRUE(popups(g.dumps[0]).empty());
    EXPECT_TRUE(popups(g.dumps[1]).empty()) << "the menus were left: Down opens nothing";
}

TEST(Clicks, FromOneBarItemToAnother) {
    // With Game open, a click on Setup opens Setup in its place.
    Played g = play(start + click(geo().bar_item(game)) + click(geo().bar_item(setup)) +
                    click(geo().popup_row(setup, geo().setup, setup_6x8)) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_EQ(g.last()["Puzzle_X"].num(), 6);
}

TEST(Clicks, OnASeparatorOrAPopupItemChooseNothing) {
    Played g =
        play(start + click(geo().bar_item(setup)) +
             click(geo().popup_row(setup, geo().setup, setup_separator)) + "dump\n" +
             click(geo().popup_row(setup, geo().setup, setup_tiles)) + "dump\n" +
             click(geo().submenu_row(setup, geo().setup, setup_tiles, geo().tiles, tiles_both)) +
             "dump\n");
    ASSERT_EQ(g.dumps.size(), 3u) << g.run.err;
    EXPECT_EQ(popups(g.dumps[0]).size(), 1u);
    EXPECT_EQ(popups(g.dumps[1]).size(), 2u) << "Tiles opened its submenu";
    EXPECT_TRUE(popups(g.dumps[2]).empty());
    EXPECT_EQ(g.dumps[2]["TileChecked"].num(), 121);
}

// A popup opened by a click has no row selected: Down selects its first
// item and Up its last, as they would from the keyboard's own opening.
TEST(Clicks, ThenDownOrUpStartAtTheEndsOfThePopup) {
    constexpr int GS_PICK_SECOND = 2, GS_NEW = 5;
    struct Case {
        const char* name;
        int bar;
        std::vector<std::string> keys;
        long long state; // Game_State then (a tile was turned first)
        int columns, rows;
        const char* dialog; // a dialog the choice opened, or none
    } cases[] = {
        {"Game, Down, Enter deals anew", game, {"Down", "Enter"}, GS_NEW, 4, 7, nullptr},
        {"Setup, Down, Enter is 3x5", setup, {"Down", "Enter"}, GS_NEW, 3, 5, nullptr},
        // Up goes to Tiles, the last row, and on past the separator.
        {"Setup, Up, Up, Enter is Display Time",
         setup,
         {"Up", "Up", "Enter"},
         GS_PICK_SECOND,
         4,
         7,
         "Zandorix  --  Display Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keys;
        for (const std::string& k : c.keys)
            keys += "key " + k + "\n";
        Played g = play(start + "tile 0\n" + click(geo().bar_item(c.bar)) + keys + "dump\n");
        ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
        const JsonValue& d = g.last();
        EXPECT_EQ(d["Game_State"].num(), c.state);
        EXPECT_EQ(d["Puzzle_X"].num(), c.columns);
        EXPECT_EQ(d["Puzzle_Y"].num(), c.rows);
        EXPECT_EQ(window_titled(d, c.dialog ? c.dialog : "") != nullptr, c.dialog != nullptr);
    }
}

TEST(Drags, FromTheBarToAnItemChooseIt) {
    Played g = play(start + drag(geo().bar_item(setup), geo().popup_row(setup, geo().setup, 2)) +
                    "dump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_TRUE(popups(g.last()).empty());
    EXPECT_EQ(g.last()["Puzzle_X"].num(), 6);
    EXPECT_EQ(g.last()["Puzzle_Y"].num(), 8);
}

TEST(Drags, WithinAnOpenPopupChooseWhereTheyEnd) {
    // Pressed on 3x5 and let go on 6x8: the selection followed the pointer.
    Played g = play(start + click(geo().bar_item(setup)) +
                    drag(geo().popup_row(setup, geo().setup, setup_3x5),
                         geo().popup_row(setup, geo().setup, setup_6x8)) +
                    "dump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_EQ(g.last()["Puzzle_X"].num(), 6);
}

TEST(Drags, OffTheMenusChooseNothing) {
    At far{185, 200}; // on the board, right of the Setup popup
    Played g = play(start + drag(geo().bar_item(setup), far) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_TRUE(popups(g.last()).empty());
    EXPECT_EQ(g.last()["Puzzle_X"].num(), 4);
    for (const JsonValue& t : g.last()["tiles"].arr())
        EXPECT_EQ(t[1].num(), 0) << "the release turned no tile";
}

TEST(Ticks, GoOnWhileAMenuIsOpen) {
    // A game in play: the clock and the points run while Setup is open.
    Played g = play(start + "tile 0\nwait 1000\n" + click(geo().bar_item(setup)) + "dump\n" +
                    "wait 3000\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_EQ(popups(g.dumps[1]).size(), 1u);
    EXPECT_EQ(g.dumps[0]["Points"].num() - g.dumps[1]["Points"].num(), 3);
    EXPECT_EQ(g.dumps[1]["Time_Str"].str(), "00:04");
}

} // namespace
