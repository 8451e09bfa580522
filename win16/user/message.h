// Sending and posting messages: the very bottom of USER, used by every
// other part of it (SendMessage, PostMessage and PostQuitMessage in windows.h).
#pragma once

#include <windows.h>

namespace user {

// Calls the window procedure of `hwnd` at once; 0 for a window that is gone.
LRESULT send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A message to `hwnd` stamped as the queue stamps what it hands out: with
// the time now and the cursor's place on the screen.
MSG stamped(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Queues an input message made from a host event.
void queue_input(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Forgets the queued messages of a window that is destroyed.
void drop_messages_of(HWND hwnd);

} // namespace user
