// The main window's life through the headless driver: its fixed size, start
// and end, and the timer failures.
#include <gtest/gtest.h>

#include "scripts.h"

using namespace testing_support;
using scripts::start;

namespace {

// Message boxes carry the same caption as the main window, so the title alone may find a box. The
// window with control 402 is preferred, and the first match is the fallback. The result refers
// into `dump`, which must outlive it.
const JsonValue& main_window(const JsonValue& dump) {
    const JsonValue* w = window_titled(dump, "Zandorix 2.1  ");
    if (!w) throw std::runtime_error("no main window");
    // The main window is the one with the board (control 402).
    for (const JsonValue& x : dump["windows"].arr())
        if (x["text"].str() == "Zandorix 2.1  " && control(x, 402)) return x;
    return *w;
}

// A rectangle is left, top, right, bottom, so the width is element 2 less element 0.
int width(const JsonValue& r) {
    return int(r[2].num() - r[0].num());
}
int height(const JsonValue& r) {
    return int(r[3].num() - r[1].num());
}

} // namespace

struct BoardCase {
    std::string choose; // commands that set the board
    int client_w, client_h, button_h;
};

class ClientSize : public testing::TestWithParam<BoardCase> {};

// The expected sizes follow from each other: the button starts 165 below the client's top and
// reaches its bottom, so a client height of 224 leaves 59. The board starts at 72, so four columns
// of 32 give a width of 200.
TEST_P(ClientSize, FitsTheBoardAndTheInfoColumn) {
    const BoardCase& c = GetParam();
    Played g = play(start + c.choose + "dump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    const JsonValue& w = main_window(g.last());
    EXPECT_EQ(width(w["client"]), c.client_w);
    EXPECT_EQ(height(w["client"]), c.client_h);
    const JsonValue& button = *control(w, 401);
    EXPECT_EQ(width(button["rect"]), 72);
    EXPECT_EQ(height(button["rect"]), c.button_h);
    EXPECT_EQ(button["rect"][1].num() - w["client"][1].num(), 165);
    const JsonValue& board = *control(w, 402);
    EXPECT_EQ(board["rect"][0].num() - w["client"][0].num(), 72);
    EXPECT_EQ(board["rect"][2].num(), w["client"][2].num());
}

// The custom 25 by 30 expects 712 by 640, which is 72 + 20 * 32 by 20 * 32: the size of a 20 by 20
// board. The last case goes from a larger board back to the starting size, so the window must
// shrink as well as grow.
INSTANTIATE_TEST_SUITE_P(Boards, ClientSize,
                         testing::Values(BoardCase{"", 200, 224, 59},
                                         BoardCase{"menu 105\n", 168, 220, 55},
                                         BoardCase{"menu 109\n", 456, 384, 219},
                                         BoardCase{scripts::custom_size(25, 30), 712, 640, 475},
                                         BoardCase{"menu 109\nmenu 106\n", 200, 224, 59}));

// 300 by 150 is wider than the client's 200 and lower than its 224, so both directions are tried
// in one drag.
TEST(FixedSize, ADraggedFrameSnapsBackKeepingTheCorner) {
    Played g = play(start + "dump\nsize 300 150\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    const JsonValue& before = main_window(g.dumps[0]);
    const JsonValue& after = main_window(g.dumps[1]);
    EXPECT_EQ(width(after["client"]), 200);
    EXPECT_EQ(height(after["client"]), 224);
    EXPECT_EQ(after["rect"][0].num(), before["rect"][0].num());
    EXPECT_EQ(after["rect"][1].num(), before["rect"][1].num());
    EXPECT_EQ(width(after["rect"]), width(before["rect"]));
}

TEST(FixedSize, MinimiseAndRestoreKeepTheLayoutAndPutTheButtonTextBack) {
    // Row 190 lies within the button's rows, 165 to 224. The wait passes while the window is
    // minimised, and the second dump shows the state after the restore.
    Played g = play(start + "click 36 190\nminimize\ndump\nwait 3000\nrestore\ndump\n");
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    const JsonValue& restored = main_window(g.dumps[1]);
    EXPECT_EQ(width(restored["client"]), 200);
    EXPECT_EQ(height(restored["client"]), 224);
    EXPECT_EQ((*control(restored, 401))["text"].str(), "Go");
    EXPECT_EQ(g.dumps[1]["timer"].num(), 1000);
}

TEST(Lifetime, ClosingTheMainWindowEndsTheProgramWithZero) {
    Played g = play(start + "tile 0\nclose\ndump\n");
    EXPECT_EQ(g.run.exit_code, 0) << g.run.err;
    // The dump after close must print nothing, as the program has already ended.
    EXPECT_TRUE(g.dumps.empty());
}

// The dump after the refused close must still be answered, which shows that the program goes on.
TEST(Lifetime, CloseIsRefusedWhileADialogIsOpen) {
    Played g = play(start + "menu 104\nclose\ndump\n");
    ASSERT_EQ(g.dumps.size(), 1u);
    EXPECT_NE(g.run.err.find("close"), std::string::npos);
}

TEST(StartupTimer, CancelEndsTheProgramBeforeTheWindowIsShown) {
    // The failures are set before Enter closes the About box, because the start-up timer comes
    // after it. The first attempt and the retry (press 4) both fail, giving a box and a dump each;
    // after the cancel (press 2) the third dump finds no program, so two are expected.
    Played g = play("fail-timers 2\nkey Enter\ndump\npress 4\ndump\npress 2\ndump\n");
    EXPECT_EQ(g.run.exit_code, 0) << g.run.err;
    ASSERT_EQ(g.dumps.size(), 2u) << g.run.err;
    for (const JsonValue& d : g.dumps) {
        // The box is the first window in the dump, and the hidden main window is found by its
        // board, since both have the same caption.
        const JsonValue& box = d["windows"][0];
        EXPECT_EQ(box["text"].str(), "Zandorix 2.1  ");
        EXPECT_EQ((*control(box, -1))["text"].str(), "Too many clocks or timers!");
        EXPECT_NE(control(box, 4), nullptr);
        EXPECT_NE(control(box, 2), nullptr);
        EXPECT_FALSE(main_window(d)["visible"].boolean());
    }
}

TEST(StartupTimer, RetryUntilTheTimerIsSet) {
    Played g = play("fail-timers 1\nkey Enter\npress 4\ndump\n");
    ASSERT_EQ(g.dumps.size(), 1u) << g.run.err;
    EXPECT_EQ(g.last()["timer"].num(), 1000);
    EXPECT_TRUE(main_window(g.last())["visible"].boolean());
}

TEST(TimerFailure, RetryRearmsAndCancelGoesOnWithoutATimer) {
    // A first run shows the deal, from which two tiles that do not match are picked; the runs
    // below rely on the same start dealing the same tiles.
    Played first = play(start + "dump\n");
    const TilePair miss = different_covered_pair(first.last());
    std::string turn = scripts::tile(miss.a) + scripts::tile(miss.b);
    // fail-timers comes after the start here, so the start-up timer is set normally and the
    // failure falls on the one set during the turn.
    Played retry = play(start + "fail-timers 1\n" + turn + "dump\npress 4\ndump\n");
    ASSERT_EQ(retry.dumps.size(), 2u) << retry.run.err;
    const JsonValue& box = retry.dumps[0]["windows"][0];
    EXPECT_EQ((*control(box, -1))["text"].str(), "Error resetting timers!");
    EXPECT_TRUE(retry.dumps[0]["timer"].is_null());
    EXPECT_EQ(retry.dumps[1]["timer"].num(), 1000);

    // The wait is five times the timer's 1000, long enough for a timer that was still running to
    // act.
    Played cancel = play(start + "fail-timers 1\n" + turn + "press 2\nwait 5000\ndump\n");
    ASSERT_EQ(cancel.dumps.size(), 1u) << cancel.run.err;
    EXPECT_TRUE(cancel.last()["timer"].is_null());
    EXPECT_EQ(cancel.last()["Game_State"].num(), 3);
    EXPECT_EQ(cancel.last()["Points"].num(), 45);
}
