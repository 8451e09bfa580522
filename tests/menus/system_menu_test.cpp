// The system menu and the caption of the main window on the headless host:
// Close ends the program, grayed items cannot be chosen, Move and Size by
// keys, the minimise button, and the caption and frame dragged with the mouse.
#include <gtest/gtest.h>

#include "geometry.h"
#include "inprocess.h"
#include "play.h"
#include "zandorix.h"

using namespace testing_support;
using menus_test::At;
using menus_test::MenuGeometry;
using menus_test::popups;

namespace {

const std::string start = "key Enter\n"; // closes the About box

// Rows of the system menu.
constexpr int restore_row = 0, maximize_row = 4, close_row = 6;

const MenuGeometry& geo() {
    static const MenuGeometry g = MenuGeometry::of_program();
    return g;
}

std::string at(const std::string& command, At a) {
    return command + " " + a.str() + "\n";
}

class Closing : public testing::TestWithParam<std::string> {};

TEST_P(Closing, EndsTheProgramWithZero) {
    Played g = play(start + "tile 0\n" + GetParam() + "dump\n");
    EXPECT_EQ(g.run.exit_code, 0) << g.run.err;
    EXPECT_TRUE(g.dumps.empty()) << "the program ended before the dump";
}

INSTANTIATE_TEST_SUITE_P(SystemMenu, Closing,
                         testing::Values("key Alt+Space\nkey C\n",
                                         // Up from Restore goes round to Close.
                                         "key Alt+Space\nkey Up\nkey Enter\n",
                                         at("click", menus_test::control_box()) +
                                             at("click", geo().system_row(close_row)),
                                         "drag " + menus_test::control_box().str() + " " +
                                             geo().system_row(close_row).str() + "\n",
                                         // A double click on the control box.
                                         at("dclick", menus_test::control_box())));

TEST(SystemMenu, GrayedItemsCannotBeChosen) {
    // Restore and Maximize are grayed on a window that is neither minimised
    // nor has a maximise box: Enter, their mnemonics and clicks leave the menu open.
    const std::vector<std::string> attempts = {
        "key Alt+Space\nkey Enter\n",
        "key Alt+Space\nkey X\n",
        "key Alt+Space\nkey R\n",
        at("click", menus_test::control_box()) + at("click", geo().system_row(restore_row)),
        at("click", menus_test::control_box()) + at("click", geo().system_row(maximize_row)),
    };
    for (const std::string& attempt : attempts) {
        SCOPED_TRACE(attempt);
        Played g = play(start + attempt + "dump\n");
        ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
        EXPECT_EQ(popups(g.last()).size(), 1u);
    }
}

TEST(SystemMenu, MoveByKeysMovesTheWindowWhenEnterKeepsIt) {
    Played g = play(start + "dump\nkey Alt+Space\nkey M\nkey Right\nkey Right\nkey Down\n" +
                    "key Enter\ndump\nkey Alt+Space\nkey M\nkey Left\nkey Escape\ndump\n");
    ASSERT_EQ(g.dumps.size(), 3u) << g.run.err;
    const JsonValue& before = menus_test::main_window(g.dumps[0])["rect"];
    const JsonValue& after = menus_test::main_window(g.dumps[1])["rect"];
    EXPECT_EQ(after[0].num(), before[0].num() + 16);
    EXPECT_EQ(after[1].num(), before[1].num() + 8);
    EXPECT_EQ(after[2].num() - after[0].num(), before[2].num() - before[0].num());
    const JsonValue& given_up = menus_test::main_window(g.dumps[2])["rect"];
    EXPECT_EQ(given_up[0].num(), after[0].num()) << "Escape left it where it was";
}

TEST(SystemMenu, SizeByKeysEndsInTheFixedSize) {
    // The right side goes out by 24 pixels; the program takes it back.
    Played g = play(start + "dump\nkey Alt+Space\nkey S\nkey Right\nkey Right\nkey Right\n" +
                    "key Right\nkey Enter\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    const JsonValue& before = menus_test::main_window(g.dumps[0]);
    const JsonValue& after = menus_test::main_window(g.dumps[1]);
    EXPECT_TRUE(popups(g.dumps[1]).empty());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(after["rect"][i].num(), before["rect"][i].num());
        EXPECT_EQ(after["client"][i].num(), before["client"][i].num());
    }
}

TEST(Caption, DraggedMovesTheWindow) {
    At from{100, menus_test::control_box().y}, to{150, menus_test::control_box().y + 30};
    Played g = play(start + "dump\ndrag " + from.str() + " " + to.str() + "\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    const JsonValue& before = menus_test::main_window(g.dumps[0]);
    const JsonValue& after = menus_test::main_window(g.dumps[1]);
    for (size_t i = 0; i < 4; ++i) {
        long long d = i % 2 == 0 ? 50 : 30;
        EXPECT_EQ(after["rect"][i].num(), before["rect"][i].num() + d);
        EXPECT_EQ(after["client"][i].num(), before["client"][i].num() + d);
    }
}

TEST(Frame, DraggedSnapsBackToTheFixedSize) {
    // The right side and the bottom-right corner, dragged out and in.
    const std::vector<std::pair<At, At>> drags = {
        {{202, 100}, {260, 100}},
        {{202, 226}, {150, 180}},
        {{-3, 100}, {-40, 100}},
    };
    for (const auto& [from, to] : drags) {
        SCOPED_TRACE(from.str() + " " + to.str());
        Played g = play(start + "dump\ndrag " + from.str() + " " + to.str() + "\ndump\n");
        ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
        const JsonValue& before = menus_test::main_window(g.dumps[0]);
        const JsonValue& after = menus_test::main_window(g.dumps[1]);
        EXPECT_EQ(after["client"][2].num() - after["client"][0].num(), 200);
        EXPECT_EQ(after["client"][3].num() - after["client"][1].num(), 224);
        EXPECT_EQ(after["rect"][1].num(), before["rect"][1].num());
    }
}

// Minimising from the caption's button and from the system menu, read in
// the running program; the driver's `restore` brings the window back. A press
// on the button let go elsewhere does nothing.
TEST(Minimise, TheButtonAndTheMenuMinimiseTheWindow) {
    auto iconic = [](const std::string& name) -> std::string {
        bool want = name.rfind("iconic", 0) == 0;
        HWND main = GetParent(hPuzzle);
        if (bool(IsIconic(main)) != want) return want ? "not minimised" : "still minimised";
        return {};
    };
    InProcess p = run_in_process(
        start + "check normal\n" + at("click", menus_test::minimize_button()) +
            "check iconic after the button\nrestore\ncheck normal again\n" +
            "key Alt+Space\nkey N\ncheck iconic after the menu\nrestore\ncheck normal at last\n" +
            // Pressed on the button and let go elsewhere: nothing.
            "drag " + menus_test::minimize_button().str() + " 100 100\ncheck normal after a drag\n",
        iconic);
    EXPECT_EQ(p.exit_code, 0) << p.err;
    EXPECT_TRUE(p.failures.empty()) << testing::PrintToString(p.failures);
}

} // namespace
