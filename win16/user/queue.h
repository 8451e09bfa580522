// The task's message queue: posted messages, input read from the host, the
// quit request, and the end of the session.
//
// GetMessage hands out, in this order: posted messages, then WM_QUIT when
// PostQuitMessage asked for it, then input (one host event read at a time,
// so that each lands on the windows as they stand when it is read), then
// WM_PAINT, then WM_TIMER. With nothing of that, it presents what was drawn
// and waits for the host until the earliest timer is due.
//
// When the host ends the session (its Quit event), GetMessage returns FALSE
// with a WM_QUIT of code 0 from then on, in every loop, and PeekMessage finds
// that WM_QUIT too. So a modal loop, seeing FALSE, ends its dialog and returns
// (posting the quit again, as a loop does for a PostQuitMessage it took),
// and the loops around it end in turn: a message box ended this way answers
// IDCANCEL when it has a Cancel button and its default button otherwise.
// Before that, every top-level window is sent WM_ENDSESSION with wParam
// TRUE, as when Windows ends: the session ends whatever the program would
// answer, so it is not asked first (no WM_QUERYENDSESSION), but it can keep
// what it would lose. A dialog made after that (the program goes on to its
// next dialog as the one before ends) is sent it when its loop finds the
// session ended, before the dialog ends.
#pragma once

#include <deque>

#include <windows.h>

namespace user {

struct Queue {
    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quit_requested = false;
    int quit_code = 0;
    bool ending = false; // the top-level windows are being told that it ends
    bool ended = false;  // the host ended the session
    DWORD message_time = 0;
};

} // namespace user
