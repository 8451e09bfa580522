// SetTimer and KillTimer, and the WM_TIMER that a due timer makes.
#include "user/timer.h"

#include <algorithm>

#include "user/state.h"

namespace user {

std::optional<int64_t> earliest_timer() {
    std::optional<int64_t> first;
    for (const Timer& t : current()->timers.slots)
        if (t.used && (!first || t.due < *first)) first = t.due;
    return first;
}

bool timer_message(MSG& msg, HWND hwnd, bool remove) {
    State& s = *current();
    int64_t now = host::now_ms();
    Timer* due = nullptr;
    for (Timer& t : s.timers.slots)
        if (t.used && t.due <= now && (!hwnd || t.hwnd == hwnd) && (!due || t.due < due->due))
            due = &t;
    if (!due) return false;
    msg = MSG{};
    msg.hwnd = due->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = WPARAM(due->id);
    msg.lParam = LPARAM(due->proc);
    msg.time = DWORD(now);
    msg.pt = s.input.cursor;
    if (remove) {
        // The next tick follows one period after this one was due, and never
        // lies in the past: a timer that waited long ticks once, not in a burst.
        due->due += due->period;
        if (due->due <= now) due->due = now + due->period;
    }
    return true;
}

void kill_timers_of(HWND hwnd) {
    for (Timer& t : current()->timers.slots)
        if (t.used && t.hwnd == hwnd) t = Timer{};
}

namespace {

Timer* find_timer(HWND hwnd, UINT id) {
    for (Timer& t : current()->timers.slots)
        if (t.used && t.hwnd == hwnd && t.id == id) return &t;
    return nullptr;
}

// A number for a timer without a window, not used by another such timer.
UINT free_id(Timers& timers) {
    for (;;) {
        UINT id = timers.next_free_id++;
        if (timers.next_free_id == 0) timers.next_free_id = 1;
        if (id && !find_timer(HWND(), id)) return id;
    }
}

} // namespace

} // namespace user

using namespace user;

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
    State* s = current();
    if (!s || (hwnd && !find(hwnd))) return 0;
    if (s->timers.fail_next > 0) {
        --s->timers.fail_next;
        return 0;
    }
    // A period of 0 ticks as often as time moves on.
    int period = std::max<int>(elapse, 1);
    Timer* t = hwnd ? find_timer(hwnd, id) : nullptr;
    if (!t) {
        auto free = std::find_if(s->timers.slots.begin(), s->timers.slots.end(),
                                 [](const Timer& x) { return !x.used; });
        if (free == s->timers.slots.end()) return 0;
        t = &*free;
        t->used = true;
        t->hwnd = hwnd;
        t->id = hwnd ? id : free_id(s->timers);
    }
    t->period = period;
    t->due = host::now_ms() + period;
    t->proc = proc;
    return t->id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    if (!current()) return FALSE;
    Timer* t = find_timer(hwnd, id);
    if (!t) return FALSE;
    *t = Timer{};
    return TRUE;
}

DWORD GetTickCount() {
    return DWORD(host::now_ms());
}

DWORD GetCurrentTime() {
    return GetTickCount();
}
