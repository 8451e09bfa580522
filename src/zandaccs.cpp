// Zandorix 2.1: what the game tells a screen reader. The board answers the
// window system as a grid of its tiles, each showing "face down" or the name
// of its picture; the turns, pairs, misses, pauses and the end of a game are
// announced as they happen.
#include <windows.h>
#include <access.h>

#include "zandorix.h"

namespace zandorix {

// The pictures, by their index in hIcons: the Zandorix tile, the twenty
// shapes (icons 301 to 320), the twenty pictures (icons 401 to 420).
static LPCSTR TileNames[NUM_ICONS] = {
    "the Zandorix tile",
    "a cyan diamond",
    "a white star",
    "a yellow crescent",
    "a blue square",
    "a black disc",
    "a cluster of coloured balls",
    "a blue and magenta curl",
    "a magenta plus sign",
    "a green club",
    "a purple omega",
    "a red stop sign",
    "a dark red pennant",
    "a blue and magenta triangle",
    "a no-smoking sign",
    "a red heart",
    "five interlaced yellow rings",
    "a rainbow",
    "a yellow lightning bolt",
    "concentric magenta and cyan squares",
    "a magenta cube",
    "a grinning yellow face with sunglasses and a crown",
    "a wounded yellow face",
    "a slice of bread",
    "a small green figure with sunglasses",
    "a red telephone",
    "a caterpillar",
    "a traffic light",
    "the green figure saying YO",
    "a person at a desk",
    "a pair of eyes",
    "sunglasses",
    "the Earth",
    "bloodshot eyes",
    "a key",
    "a unicycle",
    "a rabbit's head",
    "a snake",
    "a house",
    "a slice of watermelon",
    "a television set",
};

static LPCSTR TileShows(short tiles_index) {
    if (Tiles[tiles_index].State == TILE_COVERED) return "face down";
    return TileNames[Tiles[tiles_index].Icon];
}

// WM_ACCESSGRID: the board's columns and rows, and the tile of the cursor
// while it is shown on the focused board.
LRESULT BoardGrid(LPACCESSGRID grid) {
    grid->name = "Board";
    grid->columns = Puzzle_X;
    grid->rows = Puzzle_Y;
    grid->focus = (Cursor_Shown && GetFocus() == hPuzzle) ? Cursor_Tile : -1;
    return TRUE;
}

// WM_ACCESSCELL: what tile `tiles_index` shows.
LRESULT TileText(WPARAM tiles_index, LPSTR buffer) {
    if (tiles_index >= (WPARAM)Puzzle_XY) return 0;
    lstrcpy(buffer, TileShows((short)tiles_index));
    return lstrlen(buffer);
}

// A tile was turned face up.
void AnnounceTurn(short tiles_index) {
    char text[ACCESS_TEXT_MAX + 40];

    wsprintf(text, "Row %d, column %d: %s.", tiles_index / Puzzle_X + 1, tiles_index % Puzzle_X + 1,
             (LPSTR)TileShows(tiles_index));
    AccessAnnounce(text);
}

// The second tile made a pair, or did not.
void AnnouncePair(BOOL found) {
    char text[80];

    if (found)
        wsprintf(text, "A pair. Score %d, points on offer %d.", Score, Points);
    else
        wsprintf(text, "No pair. Points on offer %d.", Points);
    AccessAnnounce(text);
}

// The two tiles of a miss were turned face down again.
void AnnounceTurnedBack() {
    AccessAnnounce("Both tiles face down again.");
}

void AnnouncePause(BOOL paused) {
    AccessAnnounce(paused ? "Paused." : "Resumed.");
}

void AnnounceEnd(BOOL won) {
    char text[80];

    if (won)
        wsprintf(text, "Well done! The game is won with a score of %d.", Score);
    else
        lstrcpy(text, "Given up: every tile is shown.");
    AccessAnnounce(text);
}

} // namespace zandorix
