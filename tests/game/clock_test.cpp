// The game clock: whole-second readings kept in 16 bits, the time shown in
// minutes and seconds, and the seconds a pause takes out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "host/headless/headless.h"
#include "zandorix.h"

namespace {

// The program's clock stands at `ms` milliseconds since its start.
void set_clock(int64_t ms) {
    // Resetting first makes `ms` an absolute time, so the tests can call this repeatedly without
    // the earlier times adding up.
    headless::reset();
    headless::pass_time(ms);
    host::wait_event(ms);
    // A failed assertion here returns from this helper only; the calling test carries on.
    ASSERT_EQ(host::now_ms(), ms);
}

struct Reading {
    int64_t ms;
    short seconds;
};

TEST(GameClock, ReadsWholeSecondsInSixteenBits) {
    // Fractions are dropped, and the count wraps as a signed 16-bit number: 32768 seconds reads as
    // -32768, and 65536 seconds reads as 0 again.
    const Reading readings[] = {
        {0, 0}, {999, 0}, {1000, 1}, {32767999, 32767}, {32768000, -32768}, {65536500, 0}};
    for (const Reading& r : readings) {
        set_clock(r.ms);
        EXPECT_EQ(ClockReading(), r.seconds) << r.ms << " ms";
    }
}

struct Shown {
    const char* what;
    short state;
    // A reading in seconds, cut to 16 bits, while `now_ms` is the full time in milliseconds.
    short game_clock;
    int64_t now_ms;
    const char* text;
};

TEST(GameClock, ShowsTheSecondsSinceTheStartAsMinutesAndSeconds) {
    // Across the wrap only the 16-bit difference counts: a start at 39000 is held as -26536 and
    // 40000 seconds reads as -25536, which leaves 1000 seconds, or 16:40.
    const Shown cases[] = {
        {"3725 seconds of play", GS_PICK_FIRST, 10, 3735000, "62:05"},
        {"a fraction of a second does not count", GS_PICK_SECOND, 0, 59999, "00:59"},
        {"just under the hour", GS_SHOWING_MISS, 0, 3599000, "59:59"},
        {"an hour", GS_PICK_FIRST, 0, 3600000, "60:00"},
        {"100 minutes", GS_PICK_FIRST, 0, 6000000, "100:00"},
        {"a new game", GS_NEW, 1234, 5000000, "00:00"},
        {"readings across the 16-bit wrap", GS_PICK_FIRST, short(39000), 40000000, "16:40"},
        {"a start after the wrap", GS_PICK_SECOND, short(32800), 32900000, "01:40"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.what);
        set_clock(c.now_ms);
        Game_State = c.state;
        Game_Clock = c.game_clock;

        short length = FormatTime();

        EXPECT_STREQ(Time_Str, c.text);
        EXPECT_EQ(length, short(std::strlen(c.text)));
    }
}

TEST(GameClock, StandsStillWhilePausedOrOver) {
    Game_Clock = 0;
    Game_State = GS_PICK_FIRST;
    set_clock(100000);
    FormatTime();
    ASSERT_STREQ(Time_Str, "01:40");

    // The clock moves on but the text must stay as the last running call left it, so these steps
    // depend on the 01:40 written above.
    Game_State = GS_OVER;
    set_clock(200000);
    FormatTime();
    EXPECT_STREQ(Time_Str, "01:40");

    Game_State = GS_PAUSED;
    set_clock(300000);
    FormatTime();
    EXPECT_STREQ(Time_Str, "01:40");

    // Game_Clock is still 0, so the full 300 seconds show; FormatTime takes no pause out by
    // itself, that is left to ResumedClock.
    Game_State = GS_PICK_FIRST;
    FormatTime();
    EXPECT_STREQ(Time_Str, "05:00");
}

struct Pause {
    int64_t pause_ms, go_ms;
    short taken_out;
};

TEST(GameClock, APauseTakesOutTheWholeSecondsBetweenItsReadings) {
    const Pause pauses[] = {
        {100900, 130200, 30},                      // readings 100 and 130, whatever the fractions
        {100100, 130900, 30}, {100100, 100900, 0}, // under a second: 0 or 1
        {100900, 101100, 1},  {32768500, 32800200, 32}, // the pause reading past the 16-bit wrap
    };
    for (const Pause& p : pauses) {
        SCOPED_TRACE(std::to_string(p.pause_ms) + " to " + std::to_string(p.go_ms));
        Game_Clock = 40;
        set_clock(p.pause_ms);
        Pause_Clock = ClockReading();
        set_clock(p.go_ms);

        // The start moves forward by the difference of the two readings: 100 and 130 turn 40 into
        // 70. Just 200 ms can take out a second if they cross a second's boundary, as from 100900
        // to 101100.
        EXPECT_EQ(short(ResumedClock() - 40), p.taken_out);
    }
}

} // namespace
