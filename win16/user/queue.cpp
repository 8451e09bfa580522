// The message loop's calls: GetMessage/PeekMessage, which read the host's
// events and make WM_PAINT and WM_TIMER when nothing else waits, and
// TranslateMessage and DispatchMessage.
#include "user/queue.h"

#include <algorithm>

#include "user/access.h"
#include "user/input.h"
#include "user/message.h"
#include "user/paint.h"
#include "user/state.h"
#include "user/timer.h"

namespace user {

namespace {

bool matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
    if (hwnd && m.hwnd != hwnd) return false;
    return (first == 0 && last == 0) || (m.message >= first && m.message <= last);
}

bool in_range(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool take_from(std::deque<MSG>& queue, MSG& out, HWND hwnd, UINT first, UINT last, bool remove) {
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&](const MSG& m) { return matches(m, hwnd, first, last); });
    if (it == queue.end()) return false;
    out = *it;
    if (remove) queue.erase(it);
    return true;
}

// Reads one event from the host without waiting; false when there is none.
bool poll_host() {
    auto e = host::poll_event();
    if (!e) return false;
    take_host_event(*e);
    return true;
}

// The next message, in the order the system gives them; with `wait`, waits
// for one, else returns false when there is none.
bool next_message(MSG& out, HWND hwnd, UINT first, UINT last, bool remove, bool wait) {
    State& s = *current();
    for (;;) {
        if (s.queue.ended) {
            out = stamped(HWND(), WM_QUIT, 0, 0);
            return true;
        }
        if (take_from(s.queue.posted, out, hwnd, first, last, remove)) return true;
        if (s.queue.quit_requested && in_range(WM_QUIT, first, last)) {
            out = stamped(HWND(), WM_QUIT, WPARAM(s.queue.quit_code), 0);
            if (remove) s.queue.quit_requested = false;
            return true;
        }
        if (take_from(s.queue.input, out, hwnd, first, last, remove)) return true;
        if (s.queue.input.empty() && poll_host()) continue;
        paint_nonclient_due();
        if (in_range(WM_PAINT, first, last) && paint_message(out, hwnd)) {
            out = stamped(out.hwnd, WM_PAINT, 0, 0);
            return true;
        }
        if (in_range(WM_TIMER, first, last) && timer_message(out, hwnd, remove)) return true;
        if (!wait) return false;
        present_changes();
        offer_access_model();
        if (auto e = host::wait_event(earliest_timer())) take_host_event(*e);
    }
}

} // namespace

} // namespace user

using namespace user;

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
    State* s = current();
    if (!s || !msg) return FALSE;
    next_message(*msg, hwnd, first, last, true, true);
    s->queue.message_time = msg->time;
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    State* s = current();
    if (!s || !msg) return FALSE;
    if (!next_message(*msg, hwnd, first, last, (remove & PM_REMOVE) != 0, false)) return FALSE;
    s->queue.message_time = msg->time;
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || !current() || msg->message != WM_KEYDOWN) return FALSE;
    // Printable characters come from the host as typed; these keys have
    // characters of their own.
    switch (msg->wParam) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        current()->queue.posted.push_back(stamped(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam));
        return TRUE;
    default: return FALSE;
    }
}

LONG DispatchMessage(const MSG* msg) {
    if (!msg || !current()) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, UINT(msg->wParam), DWORD(host::now_ms()));
        return 0;
    }
    return send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() {
    State* s = current();
    return s ? s->queue.message_time : 0;
}
