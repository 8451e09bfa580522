// Zandorix 2.1: the board by the keyboard. The arrow keys, Home and End move
// a cursor over the tiles, drawn as a focus rectangle inside its tile; Space
// or Enter turn the tile under it by the same rules as a click there; Tab
// moves the focus between the board and the Pause/Go button. The cursor is
// drawn only once a key has shown it, and a click hides it again, so a game
// played with the mouse looks as it always did.
#include <windows.h>

#include "zandorix.h"

namespace zandorix {

short Cursor_Tile = 0;
BOOL Cursor_Shown = FALSE;

// The cursor's tile is repainted, and with it the cursor or its absence.
static void CursorInvalidate() {
    InvalidateRect(hPuzzle, &Tiles[Cursor_Tile].Rect, FALSE);
}

// A new deal starts with the cursor hidden on the first tile.
void CursorReset() {
    Cursor_Tile = 0;
    Cursor_Shown = FALSE;
}

// Called by the board's paint after the tiles: the cursor over its tile,
// while it is shown and the board has the focus.
void CursorPaint(HDC hdc) {
    RECT rect;

    if (!Cursor_Shown || GetFocus() != hPuzzle) return;
    rect = Tiles[Cursor_Tile].Rect;
    InflateRect(&rect, -2, -2);
    if (RectVisible(hdc, &rect)) DrawFocusRect(hdc, &rect);
}

// A press of the pointer on a tile hides the cursor; the next arrow key shows
// it again on that tile.
void CursorClick(short tiles_index) {
    if (Cursor_Shown) {
        Cursor_Shown = FALSE;
        CursorInvalidate();
    }
    Cursor_Tile = tiles_index;
}

// The board gained or lost the focus: the cursor, if shown, comes or goes.
void CursorFocus() {
    if (Cursor_Shown) CursorInvalidate();
}

// The tile an arrow, Home or End moves the cursor to from `tiles_index`; it
// stops at the edges of the board.
static short CursorStep(short tiles_index, WPARAM key) {
    short column = tiles_index % Puzzle_X;
    short row = tiles_index / Puzzle_X;

    switch (key) {
    case VK_LEFT:
        if (column > 0) column--;
        break;
    case VK_RIGHT:
        if (column < Puzzle_X - 1) column++;
        break;
    case VK_UP:
        if (row > 0) row--;
        break;
    case VK_DOWN:
        if (row < Puzzle_Y - 1) row++;
        break;
    case VK_HOME: column = 0; break;
    case VK_END: column = Puzzle_X - 1; break;
    }
    return (short)(row * Puzzle_X + column);
}

// A key pressed while the board has the focus. The first key to reach a
// hidden cursor only shows it where it is; Space and Enter turn the tile
// under a shown cursor, once for each press (a held key does not repeat it).
// Returns TRUE for the keys the board takes.
BOOL BoardKey(HWND hwnd, HINSTANCE hInstance, WPARAM key, LPARAM lParam) {
    short tiles_index;

    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        if (!Cursor_Shown) {
            Cursor_Shown = TRUE;
            CursorInvalidate();
            return TRUE;
        }
        tiles_index = CursorStep(Cursor_Tile, key);
        if (tiles_index != Cursor_Tile) {
            CursorInvalidate();
            Cursor_Tile = tiles_index;
            CursorInvalidate();
        }
        return TRUE;
    case VK_SPACE:
    case VK_RETURN:
        if (lParam & (1L << 30)) return TRUE;
        if (Cursor_Shown) {
            TileClick(hwnd, hInstance, Cursor_Tile);
        } else {
            Cursor_Shown = TRUE;
            CursorInvalidate();
        }
        return TRUE;
    }
    return FALSE;
}

// Tab, with or without Shift, moves the focus from the board to the
// Pause/Go button and back; the message loop asks this before it dispatches
// a message, as a dialog's loop asks IsDialogMessage. Returns TRUE when the
// message was such a key and is done with.
BOOL FocusKey(LPMSG msg) {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) return FALSE;
    if (msg->hwnd == hPuzzle) {
        SetFocus(hwndPause);
        return TRUE;
    }
    if (msg->hwnd == hwndPause) {
        Cursor_Shown = TRUE;
        SetFocus(hPuzzle);
        return TRUE;
    }
    return FALSE;
}

} // namespace zandorix
