// Whole games played through the headless driver, checked on the dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "scripts.h"

using namespace testing_support;
using scripts::pairs_of_first_deal;
using scripts::start;
using scripts::tile;
using scripts::wait;

namespace {

// The values that the dumps give as Game_State. While the game is paused, Old_State holds the one
// to return to.
constexpr int GS_PAUSED = 0, GS_PICK_FIRST = 1, GS_PICK_SECOND = 2, GS_SHOWING_MISS = 3,
              GS_OVER = 4, GS_NEW = 5;

// Two tiles with different pictures: the first of the first pair, and the
// first of the last pair (whose picture sorts after the first's).
TilePair a_miss(const std::vector<TilePair>& pairs) {
    return {pairs.front().a, pairs.back().a};
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// One script plays the game from the deal to the saved score. Its nine dumps show, in order: the
// fresh deal, three idle seconds, one tile up, the miss, 999 ms later, the miss turned back, the
// win, the entry dialog and the table.
TEST(WholeGame, FourBySevenPlayedToTheTable) {
    std::vector<TilePair> pairs = pairs_of_first_deal();
    ASSERT_EQ(pairs.size(), 14u);
    auto [miss_a, miss_b] = a_miss(pairs);

    std::string s = start + "dump\n" + wait(3000) + "dump\n";
    // Waiting 999 ms and then 1 ms pins the moment to the millisecond: the miss must still show in
    // the first dump and be gone in the second.
    s += tile(miss_a) + "dump\n" + tile(miss_b) + "dump\n" + wait(999) + "dump\n" + wait(1) +
         "dump\n";
    // The tiles of the miss are covered again by now, so they are played here with their own
    // partners like the rest.
    for (const TilePair& p : pairs)
        s += tile(p.a) + wait(1000) + tile(p.b);
    s += "dump\npress 1\ndump\n";
    s += "type Alice\nkey Tab\ntype Never forget a face\npress 1\ndump\n";
    TempDir tmp;
    const std::string& dir = tmp.path();
    Played g = play(s, dir);
    ASSERT_EQ(g.dumps.size(), 9u) << g.run.err;

    const JsonValue& fresh = g.dumps[0];
    EXPECT_EQ(fresh["Game_State"].num(), GS_NEW);
    EXPECT_EQ(fresh["Points"].num(), 50);
    EXPECT_EQ(fresh["timer"].num(), 1000);
    EXPECT_EQ(fresh["Puzzle_X"].num(), 4);
    EXPECT_EQ(fresh["Puzzle_Y"].num(), 7);

    // Nobody has played: the ticks take nothing.
    EXPECT_EQ(g.dumps[1]["Points"].num(), 50);
    EXPECT_EQ(g.dumps[1]["Game_State"].num(), GS_NEW);

    EXPECT_EQ(g.dumps[2]["Game_State"].num(), GS_PICK_SECOND);
    EXPECT_EQ(g.dumps[2]["tiles"][size_t(miss_a)][1].num(), 1);

    // The miss costs 5 at once and restarts the timer with the display time.
    const JsonValue& miss = g.dumps[3];
    EXPECT_EQ(miss["Game_State"].num(), GS_SHOWING_MISS);
    EXPECT_EQ(miss["Points"].num(), 45);
    EXPECT_EQ(miss["timer"].num(), 1000);
    EXPECT_EQ(g.dumps[4]["Game_State"].num(), GS_SHOWING_MISS);

    // Display_Time later the tick turns the pair back and costs its point.
    const JsonValue& back = g.dumps[5];
    EXPECT_EQ(back["Game_State"].num(), GS_PICK_FIRST);
    EXPECT_EQ(back["Points"].num(), 44);
    EXPECT_EQ(back["tiles"][size_t(miss_a)][1].num(), 0);
    EXPECT_EQ(back["tiles"][size_t(miss_b)][1].num(), 0);

    // Each pair waited one tick between its two tiles: 43 for the first, 49 after.
    const JsonValue& won = g.dumps[6];
    EXPECT_EQ(won["Game_State"].num(), GS_OVER);
    // The first pair starts from the 44 points left after the miss and loses one to the tick: 43.
    // Each of the other 13 starts from 50 again and scores 49. 43 + 637 = 680.
    EXPECT_EQ(won["Score"].num(), 43 + 13 * 49);
    EXPECT_EQ(won["Done_Count"].num(), 0);
    const JsonValue* box = &won["windows"][0]; // the message box, topmost
    EXPECT_EQ((*box)["text"].str(), "Zandorix 2.1  ");
    ASSERT_NE(control(*box, -1), nullptr);
    // The clock starts with the first tile, not with the deal, so the three idle seconds do not
    // count: one second for the miss and 14 for the pairs give 00:15.
    EXPECT_EQ((*control(*box, -1))["text"].str(), "Well Done!\nPoints: 00680  Time: 00:15");

    const JsonValue* entry = window_titled(g.dumps[7], "Excellent...A High Score!");
    ASSERT_NE(entry, nullptr);
    // Control 852 shows the score. The name field, 850, has the focus as the dialog opens, which
    // is why the script can type the name straight away and reach the quote with one Tab.
    EXPECT_EQ((*control(*entry, 852))["text"].str(), "680");
    EXPECT_TRUE((*control(*entry, 850))["focus"].boolean());
    EXPECT_EQ(g.dumps[7]["NewScorePos"].num(), 0);

    // The posted command opened the table with the new row on top.
    const JsonValue& table_dump = g.dumps[8];
    const JsonValue* table = window_titled(table_dump, "Zandorix High Scores  ");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*control(*table, 801))["text"].str(), "Alice");
    EXPECT_EQ((*control(*table, 901))["text"].str(), "680");
    EXPECT_EQ((*control(*table, 1001))["text"].str(), "Never forget a face");
    EXPECT_EQ((*control(*table, 902))["text"].str(), "0");
    EXPECT_EQ(table_dump["Hiscores"][0][1].str(), "Alice");

    std::string file = read_file(dir + "/ZANDORIX.HSC");
    ASSERT_EQ(file.size(), 540u);
    // The score is stored in two bytes, low byte first: 680 is 168 + 2 * 256. The casts keep the
    // low byte from being extended as a negative char.
    EXPECT_EQ(uint8_t(file[0]) | uint8_t(file[1]) << 8, 680);
    EXPECT_EQ(file.substr(2, 6), std::string("Alice\0", 6));
}

// Control 704 turns speed mode on. The three seconds of waiting are far past the display time of
// one second, yet the miss must still be up.
TEST(WholeGame, SpeedModeTurnsAMissBackOnlyByAClickOnAFaceUpTile) {
    std::vector<TilePair> pairs = pairs_of_first_deal();
    auto [a, b] = a_miss(pairs);
    // With 14 pairs, the second pair's first tile is neither of the two shown, so it is still
    // covered.
    int covered = pairs[1].a;
    std::string s = start + "menu 111\npress 704\npress 1\n";
    s += tile(a) + tile(b) + wait(3000) + "dump\n";
    s += tile(covered) + "dump\n" + tile(a) + "dump\n";
    Played g = play(s);
    ASSERT_EQ(g.dumps.size(), 3u) << g.run.err;

    EXPECT_EQ(g.dumps[0]["SpeedClick"].num(), 1);
    EXPECT_EQ(g.dumps[0]["Game_State"].num(), GS_SHOWING_MISS);
    // The miss leaves 45 points, and each of the three ticks goes on taking one while it is shown.
    EXPECT_EQ(g.dumps[0]["Points"].num(), 45 - 3);

    // A covered tile never ends a shown miss.
    EXPECT_EQ(g.dumps[1]["Game_State"].num(), GS_SHOWING_MISS);
    EXPECT_EQ(g.dumps[1]["tiles"][size_t(covered)][1].num(), 0);

    // The click on a shown tile only turns both back. It does not also pick that tile, as the
    // state is PICK_FIRST and the tile is covered, and it costs nothing: the points stay at 42.
    const JsonValue& away = g.dumps[2];
    EXPECT_EQ(away["Game_State"].num(), GS_PICK_FIRST);
    EXPECT_EQ(away["tiles"][size_t(a)][1].num(), 0);
    EXPECT_EQ(away["tiles"][size_t(b)][1].num(), 0);
    EXPECT_EQ(away["timer"].num(), 1000);
    EXPECT_EQ(away["Points"].num(), 42);
}

// Late in a turn fewer than 5 points may be on offer: a miss then leaves
// none, and the match after it adds nothing to the score, which never goes
// below 0 (in Speed mode the shown miss waits for the click that turns it
// back, so no tick comes between the miss and the match).
TEST(WholeGame, AMissWithFewerThanFivePointsOnOfferLeavesNone) {
    std::vector<TilePair> pairs = pairs_of_first_deal();
    auto [a, b] = a_miss(pairs);
    const TilePair& match = pairs[1];
    std::string s = start + "menu 111\npress 704\npress 1\n";
    s += tile(a) + wait(47000) + "dump\n" + tile(b) + "dump\n";
    s += tile(a) + tile(match.a) + tile(match.b) + "dump\n" + wait(1000) + "dump\n";
    Played g = play(s);
    ASSERT_EQ(g.dumps.size(), 4u) << g.run.err;

    EXPECT_EQ(g.dumps[0]["Points"].num(), 3);
    EXPECT_EQ(g.dumps[1]["Game_State"].num(), GS_SHOWING_MISS);
    EXPECT_EQ(g.dumps[1]["Points"].num(), 0);
    EXPECT_EQ(g.dumps[2]["Game_State"].num(), GS_PICK_FIRST);
    EXPECT_EQ(g.dumps[2]["tiles"][size_t(match.a)][1].num(), 2);
    EXPECT_EQ(g.dumps[2]["Score"].num(), 0);
    EXPECT_EQ(g.dumps[2]["Points"].num(), 50);
    // What the panel shows after the next tick.
    EXPECT_EQ(g.dumps[3]["Score_Str"].str(), "00000");
    EXPECT_EQ(g.dumps[3]["Points_Str"].str(), "49");
}

// The timer itself is set to the display time, so the whole 2.5 seconds are one tick and cost one
// point, 45 to 44. After that the timer is back to 1000, and the next point goes exactly one
// second later.
TEST(WholeGame, ADisplayTimeOfTwoAndAHalfSecondsTurnsTheMissBackAtTheFirstTick) {
    std::vector<TilePair> pairs = pairs_of_first_deal();
    std::string s = start + "menu 111\nkey Delete\ntype 2.5\npress 1\n";
    s += tile(a_miss(pairs).a) + tile(a_miss(pairs).b) + "dump\n" + wait(2499) + "dump\n" +
         wait(1) + "dump\n" + wait(999) + "dump\n" + wait(1) + "dump\n";
    Played g = play(s);
    ASSERT_EQ(g.dumps.size(), 5u) << g.run.err;
    EXPECT_EQ(g.dumps[0]["Display_Time"].num(), 2500);
    EXPECT_EQ(g.dumps[0]["timer"].num(), 2500);
    EXPECT_EQ(g.dumps[1]["Game_State"].num(), GS_SHOWING_MISS);
    EXPECT_EQ(g.dumps[2]["Game_State"].num(), GS_PICK_FIRST);
    EXPECT_EQ(g.dumps[2]["Points"].num(), 44);
    EXPECT_EQ(g.dumps[2]["timer"].num(), 1000);
    EXPECT_EQ(g.dumps[3]["Points"].num(), 44);
    EXPECT_EQ(g.dumps[4]["Points"].num(), 43);
}

// Giving up puts every tile in state 2, face up. The wait and the click that follow must change
// nothing: Points stay at 50, Score at 0, and no entry dialog joins the main window.
TEST(WholeGame, GiveUpShowsEveryTileAndOffersNoScore) {
    Played g = play(start + "menu 102\ndump\n" + wait(2000) + tile(0) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    for (const JsonValue& t : g.dumps[0]["tiles"].arr())
        EXPECT_EQ(t[1].num(), 2);
    EXPECT_EQ(g.dumps[0]["Game_State"].num(), GS_OVER);
    EXPECT_EQ(g.dumps[1]["Score"].num(), 0);
    EXPECT_EQ(g.dumps[1]["Points"].num(), 50);
    EXPECT_EQ(g.dumps[1]["windows"].size(), 1u);
}

// The miss sets the timer to 5000. Menu 101 deals again before that tick comes, so the deal itself
// has to set the timer back, or the new game would tick every five seconds.
TEST(WholeGame, ADealWhileAMissIsShownRestoresTheOneSecondTick) {
    std::vector<TilePair> pairs = pairs_of_first_deal();
    std::string s = start + "menu 111\nkey Delete\ntype 5\npress 1\n";
    s += tile(a_miss(pairs).a) + tile(a_miss(pairs).b) + "dump\nmenu 101\ndump\n";
    Played g = play(s);
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_EQ(g.dumps[0]["timer"].num(), 5000);
    EXPECT_EQ(g.dumps[1]["Game_State"].num(), GS_NEW);
    EXPECT_EQ(g.dumps[1]["timer"].num(), 1000);
}

// 3725 seconds are 62 * 60 + 5, and the minutes run on instead of turning into hours. With far
// more ticks than the 50 points, Points stop at 0 and do not go negative.
TEST(Clock, AnHourOfPlayShowsAsMinutesPastSixty) {
    Played g = play(start + tile(0) + wait(3725000) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_EQ(g.last()["Time_Str"].str(), "62:05");
    EXPECT_EQ(g.last()["Points"].num(), 0);
}

// The readings are whole seconds. The pause begins at 100.5 s, read as 100, and ends at 130.4 s,
// read as 130, so 30 seconds are taken out although it lasted 29.9.
TEST(Clock, PauseTakesTheWholeSecondsBetweenItsReadingsOutOfTheTime) {
    // The Pause/Go button fills the left column below the three cells.
    std::string press_pause = "click 36 190\n";
    Played g = play(start + tile(0) + wait(100500) + press_pause + "dump\n" + wait(29900) +
                    press_pause + "dump\n" + wait(600) + "dump\n");
    ASSERT_EQ(g.dumps.size(), 3u) << g.run.err;
    const JsonValue& paused = g.dumps[0];
    EXPECT_EQ(paused["Game_State"].num(), GS_PAUSED);
    EXPECT_EQ(paused["Old_State"].num(), GS_PICK_SECOND);
    EXPECT_EQ(paused["Pause_Clock"].num(), 100);
    EXPECT_EQ(paused["PauseString"].str(), "Go");
    EXPECT_EQ(paused["Time_Str"].str(), "01:40");

    const JsonValue& going = g.dumps[1];
    EXPECT_EQ(going["Game_State"].num(), GS_PICK_SECOND);
    EXPECT_EQ(going["Game_Clock"].num(), 30);
    EXPECT_EQ(going["PauseString"].str(), "Pause");
    EXPECT_EQ(going["Points"].num(), paused["Points"].num());

    // At 131 s of running, 30 of them paused.
    EXPECT_EQ(g.dumps[2]["Time_Str"].str(), "01:41");
}

// Without a tile picked the clock never starts, so neither the pause nor the three seconds after
// it show. Once the game is given up, two presses of the button leave it over, with the caption
// still "Pause".
TEST(Clock, PauseAndGoInANewGameKeepTheClockAtZero) {
    std::string press_pause = "click 36 190\n";
    Played g = play(start + press_pause + wait(5000) + press_pause + wait(3000) + "dump\n" +
                    "menu 102\n" + press_pause + press_pause + "dump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    EXPECT_EQ(g.dumps[0]["Game_State"].num(), GS_NEW);
    EXPECT_EQ(g.dumps[0]["Time_Str"].str(), "00:00");
    EXPECT_EQ(g.dumps[1]["Game_State"].num(), GS_OVER);
    EXPECT_EQ(g.dumps[1]["PauseString"].str(), "Pause");
}
