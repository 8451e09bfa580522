// The program run whole through the headless driver, for what only a running
// program shows: the period of the game timer across deals and Give Up, and
// the high-score table showing a file written elsewhere.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files.h"
#include "play.h"
#include "zandorix.h"

namespace {

using namespace testing_support;

// Closes the About box that comes first.
const std::string start = "key Enter\n";

// A miss with a display time of 5 seconds, so the timer runs at 5000 ms.
std::string slow_miss() {
    Played first = play(start + "dump\n");
    TilePair miss = different_covered_pair(first.last());
    return start + "menu 111\nkey Delete\ntype 5\npress 1\ntile " + std::to_string(miss.a) +
           "\ntile " + std::to_string(miss.b) + "\n";
}

struct Ending {
    const char* what;
    std::string after_miss; // what happens while the miss is on show
    long long state;        // Game_State afterwards
};

TEST(TimerPeriod, EveryDealAndGiveUpLeaveTheGameTickingOnceASecond) {
    const std::string miss = slow_miss();
    const Ending endings[] = {
        {"New", "menu 101\n", GS_NEW},
        {"a board size", "menu 105\n", GS_NEW},
        {"a tile set", "menu 120\n", GS_NEW},
        {"a custom size", "menu 110\ntype 2\nkey Tab\ntype 2\npress 1\n", GS_NEW},
        {"Give Up", "menu 102\n", GS_OVER},
        {"New after pausing", "click 36 190\nmenu 101\n", GS_NEW},
        {"Give Up after pausing", "click 36 190\nmenu 102\n", GS_OVER},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        Played g = play(miss + "dump\n" + e.after_miss + "dump\n");
        ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
        EXPECT_EQ(g.dumps[0]["timer"].num(), 5000);
        EXPECT_EQ(g.dumps[0]["Game_State"].num(), GS_SHOWING_MISS);
        EXPECT_EQ(g.last()["Game_State"].num(), e.state);
        EXPECT_EQ(g.last()["timer"].num(), 1000);
    }
}

TEST(TimerPeriod, ADealStartsTheTimerAgainAfterARestartWasGivenUp) {
    Played first = play(start + "dump\n");
    TilePair miss = different_covered_pair(first.last());
    std::string s = start + "fail-timers 1\ntile " + std::to_string(miss.a) + "\ntile " +
                    std::to_string(miss.b) + "\npress 2\ndump\nmenu 101\ndump\n";
    Played g = play(s);
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_TRUE(g.dumps[0]["timer"].is_null());
    EXPECT_EQ(g.last()["timer"].num(), 1000);
    EXPECT_EQ(g.last()["windows"].size(), 1u);
}

TEST(TimerPeriod, ADealLeavesATimerAtOneSecondWhereItWas) {
    // The timer starts as the About box closes; half a second later a deal
    // that restarted it would move the next tick to 1.5 s.
    Played g = play(start + "wait 500\nmenu 101\ntile 0\nwait 500\ndump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_EQ(g.last()["Game_State"].num(), GS_PICK_SECOND);
    EXPECT_EQ(g.last()["Points"].num(), 49);
}

using HighScoreDialog = InTempDir;

TEST_F(HighScoreDialog, ShowsTextsThatFillTheirFieldsToTheFieldsEnd) {
    Bytes file(540, 0);
    std::memset(file.data() + 2, 'N', 21);  // row 0: a name without its zero
    std::memset(file.data() + 23, 'Q', 31); // and a quote without one
    file[54 * 9] = 0xFB;                    // row 9 scores -5
    file[54 * 9 + 1] = 0xFF;
    std::memcpy(file.data() + 54 * 9 + 2, "low", 4);
    write_bytes(HI_FILE, file);

    Played g = play(start + "menu 130\ndump\n", std::filesystem::current_path().string());

    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    const JsonValue* table = window_titled(g.last(), "Zandorix High Scores  ");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*control(*table, 801))["text"].str(), std::string(21, 'N'));
    EXPECT_EQ((*control(*table, 1001))["text"].str(), std::string(31, 'Q'));
    EXPECT_EQ((*control(*table, 810))["text"].str(), "low");
    EXPECT_EQ((*control(*table, 910))["text"].str(), "-5");
    EXPECT_EQ(read_bytes(HI_FILE), file);
}

} // namespace
