// Timers: a fixed number of slots. WM_TIMER is made when nothing else is
// waiting and a timer has come due; each timer has at most one due.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <windows.h>

namespace user {

// As many timers as the system has: SetTimer fails once all are taken.
constexpr int timer_slots = 16;

struct Timer {
    bool used = false;
    HWND hwnd;
    UINT id = 0;
    int period = 0;
    int64_t due = 0;
    TIMERPROC proc = nullptr;
};

struct Timers {
    std::array<Timer, timer_slots> slots{};
    int fail_next = 0;
    UINT next_free_id = 1; // for timers without a window
};

// The moment the earliest timer falls due, or nothing without timers.
std::optional<int64_t> earliest_timer();

// The WM_TIMER of a due timer that `hwnd` (or any window, when none) takes;
// with `remove` the timer's next moment is set.
bool timer_message(MSG& msg, HWND hwnd, bool remove);

// Kills every timer of a window that is destroyed.
void kill_timers_of(HWND hwnd);

} // namespace user
