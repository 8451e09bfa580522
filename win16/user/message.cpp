// Sending and posting: a message handed to a window procedure at once, or
// put in the queue. This stands at the bottom of USER, on its state alone.
#include "user/message.h"

#include <algorithm>

#include "user/access.h"
#include "user/state.h"

namespace user {

LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = hold(hwnd);
    // A window that is gone or has no procedure gives 0, and its message is not noted either.
    if (!w || !w->proc) return 0;
    note_access_message(message);
    return w->proc(hwnd, message, wParam, lParam);
}

// Needs a current state, which is not tested here; PostMessage tests for one before it calls. The
// host's time is cut to a DWORD.
MSG stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    State& s = *current();
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = DWORD(host::now_ms());
    m.pt = s.input.cursor;
    return m;
}

void queue_input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    current()->queue.input.push_back(stamped(hwnd, message, wParam, lParam));
}

void drop_messages_of(HWND hwnd) {
    State& s = *current();
    auto of = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
    std::erase_if(s.queue.posted, of);
    std::erase_if(s.queue.input, of);
}

} // namespace user

using namespace user;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return send(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    State* s = current();
    // A null hwnd is accepted and queued as it stands; a handle that is not null must still name a
    // window.
    if (!s || (hwnd && !find(hwnd))) return FALSE;
    s->queue.posted.push_back(stamped(hwnd, message, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    State* s = current();
    if (!s) return;
    // Quitting is a flag beside the queues, not a message in one of them, so drop_messages_of
    // leaves it standing. A second call replaces the exit code.
    s->queue.quit_requested = true;
    s->queue.quit_code = exitCode;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
