// Where the menus do not open: behind a modal dialog, and a second menu
// while one is open; and the driver's `menu` command, which refuses what a
// user could not do.
#include <gtest/gtest.h>

#include "geometry.h"
#include "play.h"

using namespace testing_support;
using menus_test::MenuGeometry;
using menus_test::popups;

namespace {

const std::string start = "key Enter\n"; // closes the About box

TEST(Refusals, NoMenuOpensWhileADialogIsOpen) {
    MenuGeometry geo = MenuGeometry::of_program();
    // The High Scores dialog is open; the user tries every way into the menus.
    const std::vector<std::string> attempts = {
        "key Alt+S\n",
        "key F10\nkey Down\n",
        "key Alt\nkey Down\n",
        "click " + geo.bar_item(1).str() + "\n",
        "click " + menus_test::control_box().str() + "\n",
    };
    for (const std::string& attempt : attempts) {
        SCOPED_TRACE(attempt);
        Played g = play(start + "menu 130\n" + attempt + "dump\n");
        ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
        EXPECT_TRUE(popups(g.last()).empty());
        EXPECT_NE(window_titled(g.last(), "Zandorix High Scores  "), nullptr);
        EXPECT_FALSE(menus_test::main_window(g.last())["enabled"].boolean());
    }
}

TEST(Refusals, TheDialogsOwnSystemMenuStillOpens) {
    // Display Time has a system menu of its own: Move and Close.
    Played g = play(start + "menu 111\nkey Alt+Space\ndump\nkey C\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    ASSERT_EQ(popups(g.dumps[0]).size(), 1u);
    EXPECT_NE(window_titled(g.dumps[0], "Zandorix  --  Display Time"), nullptr);
    EXPECT_EQ(window_titled(g.dumps[1], "Zandorix  --  Display Time"), nullptr)
        << "Close closed the dialog";
    EXPECT_TRUE(menus_test::main_window(g.dumps[1])["enabled"].boolean());
}

TEST(Refusals, TheMenuCommandWaitsForAnOpenMenuToClose) {
    Played g = play(start + "key Alt+S\nmenu 105\ndump\nkey Escape\nkey Escape\nmenu 105\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_NE(g.run.err.find("menu 105: a menu is open"), std::string::npos) << g.run.err;
    EXPECT_EQ(g.dumps[0]["Puzzle_X"].num(), 4);
    EXPECT_EQ(g.dumps[1]["Puzzle_X"].num(), 3);
}

} // namespace
