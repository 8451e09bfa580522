// What a program adds to the window system's account of its windows for
// assistive technology (a screen reader, a switch): the cells of a window
// that shows a grid, and short announcements of what just happened. Windows
// 3.x had nothing of the kind; these are this window system's own, in its
// style: messages the window system sends, and one function to call.
#pragma once

#include <windows.h>

// Sent to a child window to ask whether it shows a grid of cells. A window
// that does fills the ACCESSGRID that lParam points to and returns TRUE;
// DefWindowProc answers FALSE.
#define WM_ACCESSGRID 0x03F0
typedef struct tagACCESSGRID {
    LPCSTR name; // what the grid is called ("Board"); it lives as long as the window
    short columns;
    short rows;
    short focus; // the cell the keyboard is on, or -1 for none shown
} ACCESSGRID, *LPACCESSGRID;

// Sent to a window that shows a grid for what cell wParam shows (cells count
// row by row from the top left): the window copies a zero-terminated text of
// at most ACCESS_TEXT_MAX bytes into the buffer that lParam points to, and
// returns its length. DefWindowProc answers 0 and leaves the buffer alone.
#define WM_ACCESSCELL 0x03F1
#define ACCESS_TEXT_MAX 64

// Says something that has just happened, for a screen reader to read out
// when it is free ("Tile turned: a red heart."). The texts are kept in order
// until the host takes them; the oldest go when too many wait.
void AccessAnnounce(LPCSTR text);
