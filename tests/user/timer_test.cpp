// Timers: the fixed slots, failures on purpose, ticks only when nothing else
// waits, one tick after a long wait, and changed periods.
#include "window_test.h"
#include "user/timer.h"

namespace user_test {
namespace {

// Sets timers and lets the headless host's clock run, then compares the moments at which WM_TIMER
// arrived. Time moves only as far as a test asks, so the moments can be compared exactly. The
// handler set up here notes the clock at each tick; a test that installs its own handler has to
// note it too.
class TimerTest : public WindowTest {
  protected:
    HWND hwnd;
    std::vector<int64_t> ticks; // the moments of the ticks seen

    void SetUp() override {
        hwnd = make(WS_POPUP, 0, 0, 50, 50);
        handler() = [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_TIMER) ticks.push_back(host::now_ms());
            return std::nullopt;
        };
    }
};

TEST_F(TimerTest, SlotsRunOutAndReplacingATimerTakesNoNewOne) {
    // Fills the table, so the replacement of timer 5 below can succeed only by reusing its own
    // slot.
    for (UINT id = 1; id <= UINT(user::timer_slots); ++id)
        EXPECT_EQ(SetTimer(hwnd, id, 100, nullptr), id);
    EXPECT_EQ(SetTimer(hwnd, 99, 100, nullptr), 0u) << "every slot is taken";
    EXPECT_EQ(SetTimer(hwnd, 5, 300, nullptr), 5u) << "the same window and id is replaced";
    EXPECT_EQ(user::timer_period(hwnd, 5), 300);
    EXPECT_TRUE(KillTimer(hwnd, 3));
    EXPECT_FALSE(KillTimer(hwnd, 3));
    EXPECT_EQ(SetTimer(hwnd, 99, 100, nullptr), 99u) << "a killed timer frees its slot";
    DestroyWindow(hwnd);
    EXPECT_EQ(user::timer_period(hwnd, 99), std::nullopt) << "a window's timers die with it";
}

TEST_F(TimerTest, FailingOnPurposeCountsCallsNotTimers) {
    // The two failures are used up by two calls for the same timer, and neither leaves a timer
    // behind.
    user::fail_next_timers(2);
    EXPECT_EQ(SetTimer(hwnd, 1, 1000, nullptr), 0u);
    EXPECT_EQ(SetTimer(hwnd, 1, 1000, nullptr), 0u);
    EXPECT_EQ(user::timer_period(hwnd, 1), std::nullopt);
    EXPECT_EQ(SetTimer(hwnd, 1, 1000, nullptr), 1u);
    EXPECT_EQ(user::timer_period(hwnd, 1), 1000);
}

TEST_F(TimerTest, TicksComeAtTheirMoments) {
    SetTimer(hwnd, 1, 1000, nullptr);
    // Stops short of the fourth tick, due at 4000.
    run({[] { headless::pass_time(3500); }});
    EXPECT_EQ(ticks, (std::vector<int64_t>{1000, 2000, 3000}));
    EXPECT_EQ(host::now_ms(), 3500);
}

TEST_F(TimerTest, NoBurstWhenTheTaskWasBusyPastSeveralPeriods) {
    SetTimer(hwnd, 1, 100, nullptr);
    // The handler of a posted message keeps the task busy for 1000 ms of host time.
    handler() = [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) ticks.push_back(host::now_ms());
        if (message == WM_USER) {
            headless::pass_time(1000);
            host::wait_event(host::now_ms() + 1000); // the host lets that time pass
        }
        return std::nullopt;
    };
    PostMessage(hwnd, WM_USER, 0, 0);
    run({[] { headless::pass_time(250); }});
    ASSERT_GE(ticks.size(), 2u);
    // Ten ticks fell due from 100 to 1000 while the handler was busy. After the single late one
    // the period counts on from 1000, and the last 250 ms leave room for 1100 and 1200.
    EXPECT_EQ(ticks[0], 1000) << "one tick for the ten periods missed";
    EXPECT_EQ(ticks[1], 1100);
    EXPECT_EQ(ticks.back(), 1200);
}

TEST_F(TimerTest, APostedMessageGoesBeforeADueTickAndAPaint) {
    SetTimer(hwnd, 1, 10, nullptr);
    ShowWindow(hwnd, SW_SHOWNA);
    name(hwnd, "w");
    run({[&] {
        headless::pass_time(10);
        // Drops what showing the window logged, so the WM_PAINT below comes from the
        // InvalidateRect in this step.
        forget();
        InvalidateRect(hwnd, nullptr, FALSE);
        PostMessage(hwnd, WM_USER, 0, 0);
    }});
    std::vector<std::string> order = trace({WM_USER, WM_PAINT, WM_TIMER});
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "w:WM_USER");
    EXPECT_EQ(order[1], "w:WM_PAINT");
    EXPECT_EQ(order[2], "w:WM_TIMER");
}

TEST_F(TimerTest, SettingAgainRestartsWithTheNewPeriod) {
    SetTimer(hwnd, 1, 1000, nullptr);
    run({[] { headless::pass_time(1500); },
         [&] {
             // As the game does after a miss: kill, then set with the display time.
             KillTimer(hwnd, 1);
             SetTimer(hwnd, 1, 2500, nullptr);
             headless::pass_time(6000);
         }});
    // The timer was set again at 1500, so its ticks are due at 1500 + 2500 = 4000 and at 6500. The
    // next, at 9000, lies past the end at 7500.
    EXPECT_EQ(ticks, (std::vector<int64_t>{1000, 4000, 6500}));
    SetTimer(hwnd, 1, 700, nullptr); // replaced without a kill
    ticks.clear();
    run({[] { headless::pass_time(1500); }});
    // Counted from 7500: 8200 and 8900. The old period's tick, due at 9000, is gone.
    EXPECT_EQ(ticks, (std::vector<int64_t>{8200, 8900}));
}

TEST_F(TimerTest, ATimerWithAProcedureCallsItAndNotTheWindow) {
    // Static because the timer procedure is a plain function pointer and its lambda can capture
    // nothing. It outlives the test, hence the clear.
    static std::vector<UINT> called;
    called.clear();
    UINT id =
        SetTimer(HWND(), 0, 50, [](HWND, UINT message, UINT, DWORD) { called.push_back(message); });
    EXPECT_NE(id, 0u);
    UINT second = SetTimer(HWND(), 0, 50, nullptr);
    EXPECT_NE(second, id) << "timers without a window get numbers of their own";
    KillTimer(HWND(), second);
    // With a period of 50, a wait of 120 holds two ticks, at 50 and 100.
    run({[] { headless::pass_time(120); }});
    EXPECT_EQ(called, (std::vector<UINT>{WM_TIMER, WM_TIMER}));
    EXPECT_TRUE(ticks.empty());
}

} // namespace
} // namespace user_test
