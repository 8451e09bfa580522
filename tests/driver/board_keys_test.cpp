// The board played by the keyboard through the driver: Space or Enter on the
// cursor does what a click on that tile does in every state of a game, Tab
// moves the focus between the board and the Pause/Go button, and a whole
// game with its dialogs and its high-score entry is played by keys alone.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "scripts.h"

using namespace testing_support;
using scripts::pairs_of_first_deal;
using scripts::start;
using scripts::wait;

namespace {

constexpr int GS_PAUSED = 0, GS_PICK_FIRST = 1, GS_OVER = 4, GS_NEW = 5;
constexpr int columns = 4; // the 4x7 board the program starts with

// The key lines that take the cursor from tile `at` to tile `to`, one row
// or column a key; `at` follows.
std::string cursor_to(int& at, int to, int cols) {
    std::string s;
    for (; at / cols < to / cols; at += cols)
        s += "key Down\n";
    for (; at / cols > to / cols; at -= cols)
        s += "key Up\n";
    for (; at % cols < to % cols; ++at)
        s += "key Right\n";
    for (; at % cols > to % cols; --at)
        s += "key Left\n";
    return s;
}

// A script in which "turn N" stands for turning tile N: as a click on the
// tile, or by keys: the cursor shown on the first tile by Home before the
// first turn, then walked to each tile and turned by Space and Enter in turn.
std::string by_clicks(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);)
        out += (line.rfind("turn ", 0) == 0 ? "tile " + line.substr(5) : line) + "\n";
    return out;
}

std::string by_keys(const std::string& script, int cols = columns) {
    std::istringstream in(script);
    std::string out;
    int at = -1;
    bool space = true;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("turn ", 0) != 0) {
            out += line + "\n";
            continue;
        }
        if (at < 0) {
            out += "key Home\n";
            at = 0;
        }
        out += cursor_to(at, std::stoi(line.substr(5)), cols);
        out += space ? "key Space\n" : "key Enter\n";
        space = !space;
    }
    return out;
}

std::string turn(int n) {
    return "turn " + std::to_string(n) + "\n";
}

std::vector<std::string> dump_lines(const Played& p) {
    std::vector<std::string> lines;
    std::istringstream out(p.run.out);
    for (std::string line; std::getline(out, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(line);
    return lines;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct StateCase {
    const char* what;
    std::string (*script)(const std::vector<TilePair>& pairs);
    int final_state;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.what;
}

const StateCase state_cases[] = {
    {"a miss on show, its tick, then a pair",
     [](const std::vector<TilePair>& p) {
         int a = p.front().a, b = p.back().a, covered = p[1].a;
         // While the miss is on show neither a face-up nor a covered tile turns.
         return start + turn(a) + "dump\n" + turn(b) + "dump\n" + turn(b) + "dump\n" +
                turn(covered) + "dump\n" + wait(1000) + "dump\n" + turn(p[2].a) + turn(p[2].b) +
                "dump\n";
     },
     GS_PICK_FIRST},
    {"Speed mode's click-away",
     [](const std::vector<TilePair>& p) {
         int a = p.front().a, b = p.back().a, covered = p[1].a;
         return start + "menu 111\npress 704\npress 1\n" + turn(a) + turn(b) + wait(3000) +
                "dump\n" + turn(covered) + "dump\n" + turn(a) + "dump\n";
     },
     GS_PICK_FIRST},
    {"paused and going on",
     [](const std::vector<TilePair>& p) {
         // Tab, Space on the button, Tab back: the same lines in both scripts.
         std::string pause_go = "key Tab\nkey Space\nkey Tab\n";
         return start + turn(p[0].a) + pause_go + "dump\n" + turn(p[0].b) + "dump\n" +
                turn(p[3].a) + "dump\n" + pause_go + turn(p[0].b) + "dump\n";
     },
     GS_PICK_FIRST},
    {"after the end",
     [](const std::vector<TilePair>& p) {
         return start + turn(p[0].a) + "menu 102\ndump\n" + turn(p[0].a) + turn(p[1].b) + "dump\n" +
                wait(2000) + "dump\n";
     },
     GS_OVER},
};

class KeysAsClicks : public testing::TestWithParam<StateCase> {};

// Every dump of the keyed game equals the same dump of the clicked one: the
// tiles, the state, the score and points, the timer and every window.
TEST_P(KeysAsClicks, TurnTheCursorsTileExactlyAsAClickOnIt) {
    std::vector<TilePair> pairs = pairs_of_first_deal();
    ASSERT_EQ(pairs.size(), 14u);
    std::string script = GetParam().script(pairs);
    Played clicked = play(by_clicks(script));
    Played keyed = play(by_keys(script));
    std::vector<std::string> want = dump_lines(clicked), got = dump_lines(keyed);
    ASSERT_FALSE(want.empty()) << clicked.run.err;
    ASSERT_EQ(got.size(), want.size()) << keyed.run.err;
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "dump " << i;
    EXPECT_EQ(keyed.last()["Game_State"].num(), GetParam().final_state);
}

INSTANTIATE_TEST_SUITE_P(States, KeysAsClicks, testing::ValuesIn(state_cases));

const JsonValue& main_window(const JsonValue& dump) {
    return *window_titled(dump, "Zandorix 2.1  ");
}

bool has_focus(const JsonValue& dump, int id) {
    return (*control(main_window(dump), id))["focus"].boolean();
}

TEST(BoardFocus, TabMovesItBetweenTheBoardAndTheButtonWhoseSpacePressesIt) {
    Played g = play(start + "dump\nkey Tab\ndump\nkey Space\ndump\nkey Tab\nkey Space\ndump\n" +
                    "key Tab\nkey Space\ndump\n");
    ASSERT_EQ(g.dumps.size(), 5u) << g.run.err;
    // The board has the keys from the start; Tab gives them to the button.
    EXPECT_TRUE(has_focus(g.dumps[0], 402));
    EXPECT_FALSE(has_focus(g.dumps[0], 401));
    EXPECT_TRUE(has_focus(g.dumps[1], 401));
    EXPECT_FALSE(has_focus(g.dumps[1], 402));
    EXPECT_EQ(g.dumps[2]["Game_State"].num(), GS_PAUSED);
    EXPECT_EQ(g.dumps[2]["PauseString"].str(), "Go");
    // Tab again: the board. Space there only shows its cursor: still paused.
    EXPECT_TRUE(has_focus(g.dumps[3], 402));
    EXPECT_FALSE(has_focus(g.dumps[3], 401));
    EXPECT_EQ(g.dumps[3]["Game_State"].num(), GS_PAUSED);
    EXPECT_TRUE(has_focus(g.dumps[4], 401));
    EXPECT_EQ(g.dumps[4]["Game_State"].num(), GS_NEW) << "Go: the game as it was";
    EXPECT_EQ(g.dumps[4]["PauseString"].str(), "Pause");
}

TEST(BoardFocus, ComesBackToTheBoardWhenADialogClosesAndAfterTheWindowIsRestored) {
    Played g =
        play(start + "key Tab\nmenu 104\nkey Enter\ndump\nkey Tab\nminimize\nrestore\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    for (const JsonValue& d : g.dumps) {
        EXPECT_TRUE(has_focus(d, 402));
        EXPECT_FALSE(has_focus(d, 401));
    }
}

// A whole game by the keyboard alone: the About box, the Setup menu and its
// Custom Size and Display Time dialogs, a miss turned back in Speed mode,
// every pair, the message box, the name and quote of the high score, and
// the table.
TEST(KeysAlone, AWholeGameWithItsDialogsAndTheHighScore) {
    const int cols = 3, rows = 4;
    std::string setup = "key Enter\n"                                            // the About box
                        "key Alt+S\nkey c\ntype 3\nkey Tab\ntype 4\nkey Enter\n" // Custom Size
                        "key Alt+S\nkey d\nkey Tab\nkey Space\nkey Enter\n";     // Speed mode
    Played deal = play(setup + "dump\n");
    ASSERT_EQ(deal.dumps.size(), 1u) << deal.run.err;
    const JsonValue& d = deal.last();
    ASSERT_EQ(d["Puzzle_X"].num(), cols);
    ASSERT_EQ(d["Puzzle_Y"].num(), rows);
    ASSERT_EQ(d["SpeedClick"].num(), 1);
    std::vector<std::vector<int>> by_icon(41);
    for (size_t i = 0; i < d["tiles"].size(); ++i)
        by_icon[size_t(d["tiles"][i][0].num())].push_back(int(i));
    std::string game;
    TilePair miss{-1, -1};
    for (const auto& where : by_icon) {
        if (where.empty()) continue;
        if (miss.a < 0)
            miss.a = where[0];
        else if (miss.b < 0)
            miss.b = where[0];
        for (size_t k = 0; k + 1 < where.size(); k += 2)
            game += turn(where[k]) + wait(1000) + turn(where[k + 1]);
    }
    // A miss first, turned back by a press on one of its tiles.
    game = turn(miss.a) + turn(miss.b) + turn(miss.a) + game;
    std::string script =
        setup + by_keys(game, cols) + "dump\nkey Enter\ndump\n" +
        "type Kay\nkey Tab\ntype Keys alone\nkey Enter\ndump\nkey Tab\nkey Enter\ndump\n";
    TempDir tmp;
    Played g = play(script, tmp.path());
    ASSERT_EQ(g.dumps.size(), 4u) << g.run.err;

    const JsonValue& won = g.dumps[0];
    EXPECT_EQ(won["Game_State"].num(), GS_OVER);
    EXPECT_EQ(won["Done_Count"].num(), 0);
    // 45 for the miss; the first pair waits a tick: 44; the five after, 49 each.
    EXPECT_EQ(won["Score"].num(), 44 + 5 * 49);
    EXPECT_EQ(won["windows"][0]["text"].str(), "Zandorix 2.1  ") << "the message box";
    EXPECT_NE(window_titled(g.dumps[1], "Excellent...A High Score!"), nullptr);
    const JsonValue* table = window_titled(g.dumps[2], "Zandorix High Scores  ");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*control(*table, 801))["text"].str(), "Kay");
    EXPECT_EQ((*control(*table, 1001))["text"].str(), "Keys alone");
    EXPECT_EQ((*control(*table, 901))["text"].str(), std::to_string(44 + 5 * 49));
    // Its focus starts on Clear Scores: Tab goes on to OK.
    EXPECT_EQ(g.dumps[3]["windows"].size(), 1u) << "the table closed by OK";
    std::string file = read_file(tmp.path() + "/ZANDORIX.HSC");
    ASSERT_EQ(file.size(), 540u);
    EXPECT_EQ(file.substr(2, 4), std::string("Kay\0", 4));
}

} // namespace
