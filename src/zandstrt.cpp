// Zandorix 2.1: the board and its deal, the icons, the board window's
// creation and moves, the info-panel bitmap, and the high-score table with
// its file.
#include <windows.h>
#include <crt.h>

#include "zandorix.h"

namespace zandorix {

tile_struct Tiles[MAX_TILES];
short Puzzle_X = 4;
short Puzzle_Y = 7;
short Puzzle_XY = 28;
short Puzzle_Odd = 0;
short Middle_XY = 14;
short TileChecked = IDM_TILES_SHAPES;
HICON hCovered;
HICON hIcons[NUM_ICONS];
histruct Hiscores[10];
short NewScorePos;
BOOL Hi_File_Kept; // TRUE when the file could not be read: it is not saved over

// The file holds each row as it lies in memory: a little-endian score, then
// the two texts, 54 bytes without padding.
static_assert(sizeof(histruct) == 54, "a row of the high-score file is 54 bytes");
static_assert(sizeof(Hiscores) == 540, "the high-score file is 540 bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "scores are stored low byte first");

// ---- The board -----------------------------------------------------------------

void PuzzleInit() {
    short rand_picked[MAX_TILES];
    short firsticon = 1, numicons = 20;
    short tiles_index, rand_tile;
    tile_struct* tile;

    memset(rand_picked, 0, sizeof(rand_picked));
    srand((UINT)time(NULL));

    Game_State = GS_NEW;
    CursorReset();
    Score = 0;
    Points = 50;
    Done_Count = Puzzle_XY / 2;

    switch (TileChecked) {
    case IDM_TILES_SHAPES:
        firsticon = 1;
        numicons = 20;
        break;
    case IDM_TILES_PICTURES:
        firsticon = 21;
        numicons = 20;
        break;
    case IDM_TILES_BOTH:
        firsticon = 1;
        numicons = 40;
        break;
    }

    for (tiles_index = 0; tiles_index < Puzzle_XY; tiles_index++) {
        tile = &Tiles[tiles_index];
        tile->Rect.left = (tiles_index % Puzzle_X) * TILE_SIZE;
        tile->Rect.top = (tiles_index / Puzzle_X) * TILE_SIZE;
        tile->Rect.right = tile->Rect.left + TILE_SIZE;
        tile->Rect.bottom = tile->Rect.top + TILE_SIZE;

        if (Puzzle_Odd == 1 && tiles_index == Middle_XY) {
            tile->State = TILE_MATCHED;
            tile->Icon = 0;
            continue;
        }
        tile->State = TILE_COVERED;
        if (rand_picked[tiles_index]) continue;

        tile->Icon = firsticon + (short)(((LONG)numicons * rand()) / 32768L);
        do {
            rand_tile =
                tiles_index + 1 + (short)(((LONG)(Puzzle_XY - tiles_index - 1) * rand()) / 32768L);
        } while ((Puzzle_Odd == 1 && rand_tile == Middle_XY) || rand_picked[rand_tile]);

        Tiles[rand_tile].Icon = tile->Icon;
        rand_picked[rand_tile] = 1;
    }
}

// The client size the main window must have for the board in force.
static void MainSize() {
    CXmain = Puzzle_X * TILE_SIZE + Tile_Pos_X;
    if (Puzzle_Y * TILE_SIZE + Tile_Pos_Y > 4 * Info_Dim_Y)
        CYmain = Puzzle_Y * TILE_SIZE + Tile_Pos_Y;
    else
        CYmain = 4 * Info_Dim_Y;
}

void SetPuzzleDims(HWND hwnd, short xdim, short ydim) {
    RECT Rect;

    Puzzle_X = xdim;
    Puzzle_Y = ydim;
    Puzzle_XY = xdim * ydim;
    Puzzle_Odd = (Puzzle_XY / 2) * 2 != Puzzle_XY ? 1 : 0;
    Middle_XY = Puzzle_XY / 2;

    // The window is first given the client size as its whole size; the
    // WM_SIZE that follows adds what frame, caption and menu bar take.
    MainSize();
    GetWindowRect(hwnd, &Rect);
    MoveWindow(hwnd, Rect.left, Rect.top, CXmain, CYmain, TRUE);
}

void SetTilesMatched() {
    short i;

    for (i = 0; i < Puzzle_XY; i++)
        Tiles[i].State = TILE_MATCHED;
}

// ---- The board window and its icons ---------------------------------------------

void IconLoad(HINSTANCE hInstance) {
    short i;

    hCovered = LoadIcon(hInstance, "IC_COVERED");
    hIcons[0] = LoadIcon(hInstance, "IC_ZANDORIX");
    for (i = 1; i <= 20; i++)
        hIcons[i] = LoadIcon(hInstance, MAKEINTRESOURCE(300 + i));
    for (i = 21; i <= 40; i++)
        hIcons[i] = LoadIcon(hInstance, MAKEINTRESOURCE(380 + i));
}

void CreatePuzzle(HINSTANCE hInstance, HWND hwnd) {
    hPuzzle = CreateWindow("puzzle_class", NULL, WS_CHILD | WS_VISIBLE, Tile_Pos_X, Tile_Pos_Y,
                           Puzzle_X * TILE_SIZE, Puzzle_Y * TILE_SIZE, hwnd, (HMENU)ID_PUZZLE,
                           hInstance, NULL);
}

void MovePuzzle() {
    MoveWindow(hPuzzle, Tile_Pos_X, Tile_Pos_Y, Puzzle_X * TILE_SIZE, Puzzle_Y * TILE_SIZE, TRUE);
}

// ---- The info panel's layout and cell bitmap ------------------------------------

static void InfoRects(short x_text, short y_text) {
    Score_Text_Rect.left = 8;
    Score_Text_Rect.top = 11;
    Score_Text_Rect.right = 8 + x_text;
    Score_Text_Rect.bottom = 11 + y_text;

    Time_Text_Rect = Score_Text_Rect;
    Points_Text_Rect = Score_Text_Rect;
    Points_Text_Rect.top += Info_Dim_Y;
    Points_Text_Rect.bottom += Info_Dim_Y;
    Time_Text_Rect.top += 2 * Info_Dim_Y;
    Time_Text_Rect.bottom += 2 * Info_Dim_Y;

    Time_Rect = Score_Text_Rect;
    Points_Rect = Score_Text_Rect;
    Score_Rect = Score_Text_Rect;
    Score_Rect.top = Score_Text_Rect.top + y_text + 2;
    Score_Rect.bottom = Score_Rect.top + y_text;
    Points_Rect.top = Score_Rect.top + Info_Dim_Y;
    Points_Rect.bottom = Score_Rect.bottom + Info_Dim_Y;
    Time_Rect.top = Score_Rect.top + 2 * Info_Dim_Y;
    Time_Rect.bottom = Score_Rect.bottom + 2 * Info_Dim_Y;
}

// The face of one empty cell: light grey, a black border, a raised frame and
// a sunken text area.
static void InfoCell(HWND hwnd, short x_text, short y_text) {
    HDC hdc, hdcMem;
    HBRUSH hBrush;
    HPEN hPen;

    hdc = GetDC(hwnd);
    hBM_Info = CreateCompatibleBitmap(hdc, Info_Dim_X, Info_Dim_Y);
    hdcMem = CreateCompatibleDC(hdc);
    ReleaseDC(hwnd, hdc);
    SelectObject(hdcMem, hBM_Info);

    hBrush = CreateSolidBrush(CLR_LTGREY);
    SelectObject(hdcMem, hBrush);
    SelectObject(hdcMem, GetStockObject(BLACK_PEN));
    Rectangle(hdcMem, 0, 0, Info_Dim_X, Info_Dim_Y);

    hPen = CreatePen(PS_SOLID, 2, CLR_DKGREY);
    SelectObject(hdcMem, hPen);
    Rectangle(hdcMem, 1, 1, Info_Dim_X - 1, Info_Dim_Y - 1);

    hPen = CreatePen(PS_SOLID, 2, CLR_WHITE);
    DeleteObject(SelectObject(hdcMem, hPen));
    MoveTo(hdcMem, 1, Info_Dim_Y - 2);
    LineTo(hdcMem, 1, 1);
    LineTo(hdcMem, Info_Dim_X - 2, 1);

    hPen = CreatePen(PS_SOLID, 2, CLR_DKGREY);
    DeleteObject(SelectObject(hdcMem, hPen));
    MoveTo(hdcMem, 8, 2 * y_text + 15);
    LineTo(hdcMem, x_text + 8, 2 * y_text + 15);
    LineTo(hdcMem, x_text + 8, 11);

    hPen = CreatePen(PS_SOLID, 2, CLR_WHITE);
    DeleteObject(SelectObject(hdcMem, hPen));
    MoveTo(hdcMem, 8, 2 * y_text + 15);
    LineTo(hdcMem, 8, 9);
    LineTo(hdcMem, x_text + 8, 9);

    DeleteObject(SelectObject(hdcMem, GetStockObject(BLACK_BRUSH)));
    DeleteObject(SelectObject(hdcMem, GetStockObject(BLACK_PEN)));
    DeleteDC(hdcMem);
}

void GenerateInfoBM(HWND hwnd, short x_text, short y_text) {
    Info_Dim_X = x_text + 16;
    Info_Dim_Y = 2 * y_text + 23;
    Tile_Pos_X = Info_Dim_X;
    Tile_Pos_Y = 0;
    MainSize();

    InfoRects(x_text, y_text);
    InfoCell(hwnd, x_text, y_text);
}

// ---- The high-score table ------------------------------------------------------

// Every copy of the program reads the file under a lock that keeps writers
// out (SH_DENYWR) and saves under one that keeps everyone out (SH_DENYRW),
// so that no copy reads a table that another is writing over; a save reads
// the table as it is then, so that the rows other copies saved since this
// one started are kept. When the name is given to a new file in between,
// the locks follow the name (_fsopen); a new file made where there was none
// may meet one that another copy made at the same moment, and the work is
// done again on that one, a few times at most.
#define HI_TRIES 3

static BOOL HiStore(FILE* old, BOOL replace, BOOL commit);
static BOOL HiInsert(short score);

// Reads the table of an open file from its start over `table`: a shorter
// file replaces only as many bytes as it holds. FALSE when the read fails.
static BOOL HiRead(FILE* fp, histruct* table) {
    fread(table, 1, sizeof(Hiscores), fp);
    return !ferror(fp);
}

// A table is read only from a plain file. Where there is none, an empty
// table is made and saved, unless another copy has just made one, which is
// then read. Nothing waits for the disk to have the new file: a power cut
// that takes it loses nothing, since what it leaves (no file, an empty one,
// a part of one) is read as the same empty table. Where one exists but
// cannot be read (no right to read it, no handle left, a read error, a pipe
// or a device, a lock held for seconds), it is kept as it is: the run plays
// with an empty table and saves none. Temporary files that saves left
// behind are removed.
void HiLoad() {
    FILE* fp = NULL;
    short tries;

    _rmtmp();
    Hi_File_Kept = FALSE;
    for (tries = 0; tries < HI_TRIES; tries++) {
        fp = _fsopen(HI_FILE, "rb", SH_DENYWR);
        if (fp != NULL || errno != ENOENT) break;
        memset(Hiscores, 0, sizeof(Hiscores));
        if (HiStore(NULL, FALSE, FALSE)) return;
    }
    if (fp != NULL) {
        Hi_File_Kept = !HiRead(fp, Hiscores);
        fclose(fp);
    } else {
        Hi_File_Kept = TRUE;
    }
    if (Hi_File_Kept) memset(Hiscores, 0, sizeof(Hiscores));
}

// Writes the table to an open file from its start; TRUE only when every
// byte has been written and, with `commit`, has reached the disk; otherwise
// errno tells why.
static BOOL HiWrite(FILE* fp, BOOL commit) {
    rewind(fp);
    if (fwrite(Hiscores, 1, sizeof(Hiscores), fp) != sizeof(Hiscores)) return FALSE;
    if (fflush(fp) != 0) return FALSE;
    return !commit || _commit(fileno(fp)) == 0;
}

// A new file beside the score file, with the old file's permissions, owner
// and group; NULL where none can be made so.
static FILE* HiNewFile(FILE* old, char* tempname) {
    FILE* fp;

    fp = _fcreattemp(tempname);
    if (fp != NULL && old != NULL && _fcopyattr(fp, old) != 0) {
        fclose(fp);
        remove(tempname);
        fp = NULL;
    }
    return fp;
}

// Puts the table in the file's place, called with the file locked. The new
// table is written whole to a new file of its own, which then takes the old
// file's place in one step; until then the old file stands untouched, so a
// crash or a full disk leaves one whole table there, old or new. `old` is
// the score file open for writing, or NULL where it is a link (replaced,
// never written through) or there is none (`replace` FALSE: the new file
// only takes the name while no other file has it).
// Where the new file cannot be made, or written for want of space, or
// cannot take the old one's place (a file of another user, a directory that
// refuses the rename), the table is written over the old file, which is
// never emptied first and is locked against every reader.
// Without `commit` (a new file only), nothing waits for the disk to have it.
// FALSE only when another copy made a file first, and nothing was written.
static BOOL HiStore(FILE* old, BOOL replace, BOOL commit) {
    FILE* fp;
    char tempname[HI_TEMPLEN];
    BOOL written = FALSE, replaced = FALSE, full = FALSE, taken = FALSE;

    _rmtmp();
    fp = HiNewFile(old, tempname);
    if (fp != NULL) {
        written = HiWrite(fp, commit);
        full = !written && (errno == ENOSPC || errno == EDQUOT);
        if (written && replace) replaced = rename(tempname, HI_FILE) == 0;
        if (written && !replace) {
            replaced = (commit ? _renamenew(tempname, HI_FILE)
                               : _renamenew_unsynced(tempname, HI_FILE)) == 0;
            taken = !replaced && errno == EEXIST;
        }
        fclose(fp);
        if (!replaced) remove(tempname);
    }
    if (old != NULL && (fp == NULL || full || (written && !replaced))) HiWrite(old, TRUE);
    return !taken;
}

// The score file locked against every other copy: open for writing in place
// where it may be, else, where a link stands in its place, for reading
// through it. NULL with errno ENOENT where there is none, ELOOP for a link
// to nothing, another errno where it may not be used.
static FILE* HiHold(BOOL* writable) {
    FILE* fp;

    fp = _fsopen(HI_FILE, "r+b", SH_DENYRW);
    *writable = fp != NULL;
    if (fp == NULL && errno == ELOOP) {
        fp = _fsopen(HI_FILE, "rb", SH_DENYRW);
        if (fp == NULL && errno == ENOENT) errno = ELOOP;
    }
    return fp;
}

// Copies a text of the entry dialog as it reads its fields: at most
// `count` - 1 characters and the terminating zero; the bytes after stay.
static void HiText(char* field, const char* text, short count) {
    short i;

    for (i = 0; i < count - 1 && text[i] != '\0'; i++)
        field[i] = text[i];
    field[i] = '\0';
}

// Places `row` in the table as the file `held` holds it now (an empty table
// where there is none): the table in memory becomes the file's, with the
// row placed as a final score is placed and its texts as the entry dialog
// reads them. FALSE, and nothing to save, where the file cannot be read
// (the table in memory is left as it is, with the row) or where the row no
// longer reaches the tenth place (NewScorePos is then -1).
static BOOL HiMerge(FILE* held, histruct* row) {
    histruct table[10];

    memset(table, 0, sizeof(table));
    if (held != NULL && !HiRead(held, table)) return FALSE;
    memcpy(Hiscores, table, sizeof(Hiscores));
    if (!HiInsert(row->Score)) {
        NewScorePos = -1;
        return FALSE;
    }
    HiText(Hiscores[NewScorePos].Name, row->Name, 20);
    HiText(Hiscores[NewScorePos].Quote, row->Quote, 30);
    return TRUE;
}

// Saves under the file's lock: the table in memory as it is, or, with a
// `row`, the file's table with that row placed in it (HiMerge). A file the
// player may not write, or that is not a plain file, is left as it is.
static void HiSaveLocked(histruct* row) {
    FILE* held;
    BOOL writable, stored = FALSE;
    short tries, why;

    if (Hi_File_Kept) return;
    for (tries = 0; tries < HI_TRIES && !stored; tries++) {
        held = HiHold(&writable);
        why = held == NULL ? errno : 0;
        if (held == NULL && why != ENOENT && why != ELOOP) return;
        if (row == NULL || HiMerge(held, row))
            stored = HiStore(writable ? held : NULL, why != ENOENT, TRUE);
        else
            stored = TRUE;
        if (held != NULL) fclose(held);
    }
}

// Saves the row being entered (Hiscores[NewScorePos]) into the table as the
// file holds it at this moment, which may have rows that other copies saved
// since this one read it; the table in memory becomes the one saved.
void HiSave() {
    histruct row;

    if (NewScorePos < 0 || NewScorePos > 9) return;
    memcpy(&row, &Hiscores[NewScorePos], sizeof(histruct));
    HiSaveLocked(&row);
}

// Empties the table and the file, whatever the file holds now.
void ClearHiSave() {
    memset(Hiscores, 0, sizeof(Hiscores));
    HiSaveLocked(NULL);
}

// Places a final score in the table, below every row that scored as much or
// more; rows below move down one place and the tenth is lost. FALSE when
// the score does not reach the tenth row.
static BOOL HiInsert(short score) {
    short loop, pos = 9;

    if (score < Hiscores[9].Score) return FALSE;
    for (loop = 8; loop >= 0; loop--) {
        if (Hiscores[loop].Score < score) {
            memcpy(&Hiscores[loop + 1], &Hiscores[loop], sizeof(histruct));
            pos = loop;
        } else {
            pos = loop + 1;
            break;
        }
    }
    Hiscores[pos].Score = score;
    NewScorePos = pos;
    return TRUE;
}

// Places the final Score of the game just won.
BOOL HiPlace() {
    return HiInsert(Score);
}

void DoHiScore(HWND hwnd, HINSTANCE hInstance) {
    DLGPROC lpfnGetScoreDlgProc;

    if (!HiPlace()) return;

    lpfnGetScoreDlgProc = MakeProcInstance(GETSCOREDLGPROC, hInstance);
    DialogBox(hInstance, "DL_EDITSCORE", GetParent(hwnd), lpfnGetScoreDlgProc);
    FreeProcInstance(lpfnGetScoreDlgProc);

    PostMessage(GetParent(hwnd), WM_COMMAND, IDM_HIGHSCORES, 0L);
}

} // namespace zandorix
