// Zandorix 2.1: the program entry, the main window with its info panel and
// menu commands, and the board window with the rules of a turn, the tick of
// the game timer and the game clock.
#include <windows.h>
#include <bwcc.h>
#include <crt.h>

#include "zandorix.h"

namespace zandorix {

char szAppName[] = "Zandorix 2.1  ";
HINSTANCE hInstance;
DLGPROC lpfnAboutDlgProc;
DLGPROC lpfnHighScoresDlgProc;
DLGPROC lpfnViewDlgProc;
DLGPROC lpfnCustomDlgProc;
DLGPROC lpfnTimeDlgProc;
HWND hwndPause;
HWND hPuzzle;
HBITMAP hBM_Info;

short Game_State = GS_NEW;
short Old_State = 0;
short Score = 0;
short Points = 0;
short Done_Count = 0;
short Tile_One = 0;
short Tile_Two = 0;
short Display_Time = 1000;
short SpeedClick = 0;
short Checked = IDM_4X7;
short Game_Clock = 0;
short Pause_Clock = 0;
LPCSTR PauseString = "Pause";
// The period the game timer was last started with, 0 while none runs.
short Timer_Period = 0;

short Info_Dim_X;
short Info_Dim_Y;
short Tile_Pos_X;
short Tile_Pos_Y;
short CXmain;
short CYmain;
RECT Score_Text_Rect;
RECT Points_Text_Rect;
RECT Time_Text_Rect;
RECT Score_Rect;
RECT Points_Rect;
RECT Time_Rect;
char Score_Str[7];
char Points_Str[7];
char Time_Str[9];

// ---- Program entry -------------------------------------------------------------

static void RegisterClasses(HINSTANCE hInstance) {
    WNDCLASS wndclass;

    wndclass.style = 0;
    wndclass.lpfnWndProc = WNDPROC;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInstance;
    wndclass.hIcon = LoadIcon(hInstance, "IC_ZANDORIX");
    wndclass.hCursor = LoadCursor(NULL, IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wndclass.lpszMenuName = "MU_ZANDORIX";
    wndclass.lpszClassName = szAppName;
    RegisterClass(&wndclass);

    wndclass.lpfnWndProc = PUZZLEWNDPROC;
    wndclass.hIcon = NULL;
    wndclass.lpszClassName = "puzzle_class";
    RegisterClass(&wndclass);
}

int PASCAL WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdParam, int nCmdShow) {
    HWND hwnd;
    MSG msg;

    (void)lpszCmdParam;
    if (!hPrevInstance) RegisterClasses(hInstance);

    hwnd =
        CreateWindow(szAppName, szAppName, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                     CW_USEDEFAULT, CW_USEDEFAULT, 200, 200, NULL, NULL, hInstance, NULL);

    while (!SetTimer(hwnd, ID_TIMER, 1000, NULL)) {
        if (BWCCMessageBox(hwnd, "Too many clocks or timers!", szAppName,
                           MB_RETRYCANCEL | MB_ICONEXCLAMATION) == IDCANCEL)
            return 0;
    }
    Timer_Period = 1000;

    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    while (GetMessage(&msg, NULL, 0, 0)) {
        if (FocusKey(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

// ---- The game timer ------------------------------------------------------------

// Starts the game timer anew with `period` milliseconds. When the system has
// no timer left, the player may retry as often as it fails, or go on without
// one (Cancel); then no tick comes until a later restart succeeds.
void RestartTimer(HWND hwnd, short period) {
    KillTimer(hwnd, ID_TIMER);
    Timer_Period = 0;
    while (!SetTimer(hwnd, ID_TIMER, period, NULL)) {
        if (BWCCMessageBox(hwnd, "Error resetting timers!", szAppName,
                           MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return;
    }
    Timer_Period = period;
}

// A new deal or Give Up leaves the game ticking once a second: the timer
// may still run at the display time of a miss that was on show (or was on
// show when the game was paused), or may not run at all after a failed
// restart. A timer already at 1000 milliseconds is left alone.
void RestorePeriod(HWND hwnd) {
    if (Timer_Period != 1000) RestartTimer(hwnd, 1000);
}

// ---- Game clock ----------------------------------------------------------------

// The clock now, in whole seconds, kept in 16 bits.
short ClockReading() {
    return (short)(long)(clock() / CLK_TCK);
}

// The game's start moved forward by the whole seconds between the pause
// reading and the clock now.
short ResumedClock() {
    return (short)(long)(clock() / CLK_TCK - Pause_Clock + Game_Clock);
}

// Brings the seconds shown up to date and formats them into Time_Str as
// minutes and seconds; returns the length of the text.
short FormatTime() {
    static short time;
    short minutes, seconds;

    if (Game_State != GS_PAUSED && Game_State != GS_OVER)
        time = (short)(long)(clock() / CLK_TCK - Game_Clock);
    if (Game_State == GS_NEW) time = 0;
    minutes = time / 60;
    seconds = time - minutes * 60;
    return (short)wsprintf(Time_Str, "%02d:%02d", minutes, seconds);
}

static void PauseGo(HWND hwndButton) {
    if (Game_State != GS_PAUSED) {
        Pause_Clock = ClockReading();
        Old_State = Game_State;
        SetWindowText(hwndButton, "Go");
        PauseString = "Go";
        Game_State = GS_PAUSED;
    } else {
        Game_Clock = ResumedClock();
        SetWindowText(hwndButton, "Pause");
        PauseString = "Pause";
        Game_State = Old_State;
    }
    AnnouncePause(Game_State == GS_PAUSED);
}

// ---- Info panel ----------------------------------------------------------------

void DrawBitmap(HDC hdc, HBITMAP hBitmap, short xStart, short yStart) {
    BITMAP bm;
    HDC hdcMem;
    POINT ptSize, ptOrg;

    hdcMem = CreateCompatibleDC(hdc);
    SelectObject(hdcMem, hBitmap);
    SetMapMode(hdcMem, GetMapMode(hdc));
    GetObject(hBitmap, sizeof(BITMAP), (LPVOID)&bm);

    ptSize.x = bm.bmWidth;
    ptSize.y = bm.bmHeight;
    DPtoLP(hdc, &ptSize, 1);

    ptOrg.x = 0;
    ptOrg.y = 0;
    DPtoLP(hdcMem, &ptOrg, 1);

    BitBlt(hdc, xStart, yStart, ptSize.x, ptSize.y, hdcMem, ptOrg.x, ptOrg.y, SRCCOPY);
    DeleteDC(hdcMem);
}

void DrawInfo(HWND hwnd) {
    HDC hdc;
    short length;

    hdc = GetDC(hwnd);
    SelectObject(hdc, GetStockObject(SYSTEM_FIXED_FONT));
    SetBkColor(hdc, CLR_LTGREY);

    length = FormatTime();
    DrawText(hdc, Time_Str, length, &Time_Rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

    length = (short)wsprintf(Score_Str, "%05d", Score);
    DrawText(hdc, Score_Str, length, &Score_Rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

    length = (short)wsprintf(Points_Str, "%02d", Points);
    DrawText(hdc, Points_Str, length, &Points_Rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);

    ReleaseDC(hwnd, hdc);
}

static void PaintInfo(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc;

    hdc = BeginPaint(hwnd, &ps);
    DrawBitmap(hdc, hBM_Info, 0, 0);
    DrawBitmap(hdc, hBM_Info, 0, Info_Dim_Y);
    DrawBitmap(hdc, hBM_Info, 0, 2 * Info_Dim_Y);
    SetBkColor(hdc, CLR_LTGREY);
    DrawText(hdc, "Score", -1, &Score_Text_Rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    DrawText(hdc, "Points", -1, &Points_Text_Rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    DrawText(hdc, "Time", -1, &Time_Text_Rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EndPaint(hwnd, &ps);
    DrawInfo(hwnd);
}

// ---- Main window ---------------------------------------------------------------

static void MainCreate(HWND hwnd, LPCREATESTRUCT lpcs) {
    HDC hdc;
    TEXTMETRIC tm;
    short x_text, y_text;

    hInstance = lpcs->hInstance;

    lpfnAboutDlgProc = MakeProcInstance(ABOUTDLGPROC, hInstance);
    lpfnHighScoresDlgProc = MakeProcInstance(HIGHSCORESDLGPROC, hInstance);
    lpfnViewDlgProc = MakeProcInstance(VIEWDLGPROC, hInstance);
    lpfnCustomDlgProc = MakeProcInstance(CUSTOMDLGPROC, hInstance);
    lpfnTimeDlgProc = MakeProcInstance(TIMEDLGPROC, hInstance);

    hdc = GetDC(hwnd);
    GetTextMetrics(hdc, &tm);
    y_text = tm.tmHeight + tm.tmExternalLeading;
    x_text = 8 * tm.tmAveCharWidth;
    ReleaseDC(hwnd, hdc);

    GenerateInfoBM(hwnd, x_text, y_text);
    IconLoad(hInstance);
    HiLoad();
    PuzzleInit();
    CreatePuzzle(hInstance, hwnd);

    hwndPause =
        CreateWindow("button", "Pause", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 3 * Info_Dim_Y,
                     Info_Dim_X, CYmain - 3 * Info_Dim_Y, hwnd, (HMENU)ID_PAUSE, hInstance, NULL);

    DialogBox(hInstance, "DL_ABOUT", hwnd, lpfnAboutDlgProc);
}

// The window keeps the one client size that the board and the info panel
// need: whatever size it is given, it takes back the difference at once,
// keeping its top-left corner. MoveWindow sends WM_SIZE again before it
// returns; that call finds the size right and only sets the button text.
static void FixedSize(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    RECT Rect;

    if (wParam != SIZE_RESTORED) return;
    if (HIWORD(lParam) != CYmain || LOWORD(lParam) != CXmain) {
        GetWindowRect(hwnd, &Rect);
        MoveWindow(hwnd, Rect.left, Rect.top, (Rect.right - Rect.left) + (CXmain - LOWORD(lParam)),
                   (Rect.bottom - Rect.top) + (CYmain - HIWORD(lParam)), TRUE);
        MoveWindow(hwndPause, 0, 3 * Info_Dim_Y, Info_Dim_X, CYmain - 3 * Info_Dim_Y, TRUE);
    }
    SetWindowText(hwndPause, PauseString);
}

// One tick of the game timer.
static void Tick(HWND hwnd) {
    if (Game_State == GS_PAUSED || Game_State == GS_OVER || Game_State == GS_NEW) return;

    Points = Points - 1;
    if (Points < 0) Points = 0;
    DrawInfo(hwnd);

    if (Game_State == GS_SHOWING_MISS && SpeedClick == 0) {
        Tiles[Tile_Two].State = TILE_COVERED;
        Tiles[Tile_One].State = TILE_COVERED;
        InvalidateRect(hPuzzle, &Tiles[Tile_One].Rect, FALSE);
        InvalidateRect(hPuzzle, &Tiles[Tile_Two].Rect, FALSE);
        Game_State = GS_PICK_FIRST;
        AnnounceTurnedBack();
        RestartTimer(hwnd, 1000);
    }
}

static void NewGame(HWND hwnd) {
    PuzzleInit();
    InvalidateRect(hwnd, NULL, TRUE);
    PauseString = "Pause";
    SetWindowText(hwndPause, PauseString);
    RestorePeriod(hwnd);
}

static void GiveUp(HWND hwnd) {
    SetTilesMatched();
    Game_State = GS_OVER;
    AnnounceEnd(FALSE);
    InvalidateRect(hwnd, NULL, FALSE);
    RestorePeriod(hwnd);
}

static void BoardSize(HWND hwnd, HMENU hMenu, WPARAM wParam, short xdim, short ydim) {
    CheckMenuItem(hMenu, Checked, MF_UNCHECKED);
    Checked = wParam;
    CheckMenuItem(hMenu, Checked, MF_CHECKED);
    SetPuzzleDims(hwnd, xdim, ydim);
    PuzzleInit();
    PauseString = "Pause";
    SetWindowText(hwndPause, PauseString);
    MovePuzzle();
    InvalidateRect(hwnd, NULL, TRUE);
    RestorePeriod(hwnd);
}

static void TileSet(HWND hwnd, HMENU hMenu, WPARAM wParam) {
    CheckMenuItem(hMenu, TileChecked, MF_UNCHECKED);
    TileChecked = wParam;
    CheckMenuItem(hMenu, TileChecked, MF_CHECKED);
    PuzzleInit();
    PauseString = "Pause";
    SetWindowText(hwndPause, PauseString);
    InvalidateRect(hwnd, NULL, TRUE);
    RestorePeriod(hwnd);
}

static void Help(HWND hwnd, UINT command, DWORD data) {
    if (!WinHelp(hwnd, "zandorix.hlp", command, data))
        BWCCMessageBox(hwnd, "Error running help.", "Zandorix", MB_OK | MB_ICONEXCLAMATION);
}

static LRESULT MainCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HMENU hMenu = GetMenu(hwnd);

    switch (wParam) {
    case IDM_NEW: NewGame(hwnd); return 0;
    case IDM_GIVEUP: GiveUp(hwnd); return 0;
    case IDM_ABOUT: DialogBox(hInstance, "DL_ABOUT", hwnd, lpfnAboutDlgProc); return 0;
    case IDM_3X5: BoardSize(hwnd, hMenu, wParam, 3, 5); return 0;
    case IDM_4X7: BoardSize(hwnd, hMenu, wParam, 4, 7); return 0;
    case IDM_6X8: BoardSize(hwnd, hMenu, wParam, 6, 8); return 0;
    case IDM_9X9: BoardSize(hwnd, hMenu, wParam, 9, 9); return 0;
    case IDM_12X12: BoardSize(hwnd, hMenu, wParam, 12, 12); return 0;
    case IDM_CUSTOM: DialogBox(hInstance, "DL_CUSTOM", hwnd, lpfnCustomDlgProc); return 0;
    case IDM_DISPLAYTIME: DialogBox(hInstance, "DL_TIME", hwnd, lpfnTimeDlgProc); return 0;
    case IDM_HELP_PLAYING: Help(hwnd, HELP_CONTEXT, 2); return 0;
    case IDM_HELP_SCORING: Help(hwnd, HELP_CONTEXT, 3); return 0;
    case IDM_HELP_MENUS: Help(hwnd, HELP_CONTEXT, 4); return 0;
    case IDM_HELP_INDEX: Help(hwnd, HELP_INDEX, 0); return 0;
    case IDM_HELP_HELP: Help(hwnd, HELP_HELPONHELP, 0); return 0;
    case IDM_VIEW_SHAPES: DialogBox(hInstance, "DL_VIEWS", hwnd, lpfnViewDlgProc); return 0;
    case IDM_VIEW_PICTURES: DialogBox(hInstance, "DL_VIEWP", hwnd, lpfnViewDlgProc); return 0;
    case IDM_TILES_SHAPES:
    case IDM_TILES_PICTURES:
    case IDM_TILES_BOTH: TileSet(hwnd, hMenu, wParam); return 0;
    case IDM_HIGHSCORES:
        DialogBox(hInstance, "DL_HIGHSCORES", hwnd, lpfnHighScoresDlgProc);
        return 0;
    case ID_PAUSE:
        if (HIWORD(lParam) == BN_CLICKED) PauseGo((HWND)LOWORD(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: MainCreate(hwnd, (LPCREATESTRUCT)lParam); return 0;
    case WM_SIZE: FixedSize(hwnd, wParam, lParam); return 0;
    case WM_PAINT: PaintInfo(hwnd); return 0;
    case WM_TIMER: Tick(hwnd); return 0;
    case WM_COMMAND: return MainCommand(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
        // The keys go to the board, where the arrows move its cursor.
        if (!IsIconic(hwnd)) SetFocus(hPuzzle);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, ID_TIMER);
        Timer_Period = 0;
        DeleteObject(hBM_Info);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- Board window --------------------------------------------------------------

static void PaintTiles(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc;
    short tiles_index;
    tile_struct* tile;

    hdc = BeginPaint(hwnd, &ps);
    for (tiles_index = 0; tiles_index < Puzzle_XY; tiles_index++) {
        tile = &Tiles[tiles_index];
        if (RectVisible(hdc, &tile->Rect))
            DrawIcon(hdc, tile->Rect.left, tile->Rect.top,
                     tile->State != TILE_COVERED ? hIcons[tile->Icon] : hCovered);
    }
    CursorPaint(hdc);
    EndPaint(hwnd, &ps);
}

// The tile under a press at board-window pixel (x, y) in lParam, or -1 for
// a press outside the grid, which only a message made up elsewhere can hold.
static short HitTile(LPARAM lParam) {
    short column = LOWORD(lParam) >> 5;
    short row = HIWORD(lParam) >> 5;

    if (column >= Puzzle_X || row >= Puzzle_Y) return -1;
    return (short)(row * Puzzle_X + column);
}

// The last pair is found: the result is shown and offered to the table.
static void Completion(HWND hwnd, HINSTANCE hInstance, short tiles_index) {
    char donetext[50];

    Game_State = GS_OVER;
    DrawInfo(GetParent(hwnd));
    AnnounceEnd(TRUE);
    InvalidateRect(hwnd, &Tiles[tiles_index].Rect, FALSE);
    wsprintf(donetext, "Well Done!\nPoints: %s  Time: %s", (LPSTR)Score_Str, (LPSTR)Time_Str);
    BWCCMessageBox(GetParent(hwnd), donetext, szAppName, MB_OK);
    DoHiScore(hwnd, hInstance);
}

static void SecondTile(HWND hwnd, HINSTANCE hInstance, short tiles_index) {
    Tile_Two = tiles_index;
    if (Tiles[Tile_One].Icon == Tiles[Tile_Two].Icon) {
        Tiles[Tile_Two].State = TILE_MATCHED;
        Tiles[Tile_One].State = TILE_MATCHED;
        Score = Score + Points;
        Points = 50;
        Game_State = GS_PICK_FIRST;
        Done_Count = Done_Count - 1;
        AnnounceTurn(tiles_index);
        AnnouncePair(TRUE);
        if (Done_Count > 0)
            InvalidateRect(hwnd, &Tiles[tiles_index].Rect, FALSE);
        else
            Completion(hwnd, hInstance, tiles_index);
    } else {
        Tiles[tiles_index].State = TILE_SHOWN;
        Game_State = GS_SHOWING_MISS;
        Points = Points - 5;
        if (Points < 0) Points = 0;
        AnnounceTurn(tiles_index);
        AnnouncePair(FALSE);
        RestartTimer(GetParent(hwnd), Display_Time);
        InvalidateRect(hwnd, &Tiles[tiles_index].Rect, FALSE);
    }
}

// A press on tile `tiles_index` of the board window `hwnd`, by the pointer
// or by Space or Enter on the board's cursor.
void TileClick(HWND hwnd, HINSTANCE hInstance, short tiles_index) {
    if (Tiles[tiles_index].State == TILE_COVERED) {
        switch (Game_State) {
        case GS_NEW: Game_Clock = ClockReading(); [[fallthrough]];
        case GS_PICK_FIRST:
            Game_State = GS_PICK_SECOND;
            Tiles[tiles_index].State = TILE_SHOWN;
            Tile_One = tiles_index;
            InvalidateRect(hwnd, &Tiles[tiles_index].Rect, FALSE);
            AnnounceTurn(tiles_index);
            break;
        case GS_PICK_SECOND: SecondTile(hwnd, hInstance, tiles_index); break;
        }
    } else if (Game_State == GS_SHOWING_MISS && SpeedClick == 1) {
        // Speed mode: a click on any face-up tile turns the shown miss back.
        Tiles[Tile_One].State = TILE_COVERED;
        Tiles[Tile_Two].State = TILE_COVERED;
        InvalidateRect(hwnd, &Tiles[Tile_One].Rect, FALSE);
        InvalidateRect(hwnd, &Tiles[Tile_Two].Rect, FALSE);
        Game_State = GS_PICK_FIRST;
        AnnounceTurnedBack();
        RestartTimer(GetParent(hwnd), 1000);
    }
}

LRESULT CALLBACK PUZZLEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static HINSTANCE hInstance;
    short tiles_index;

    switch (message) {
    case WM_CREATE: hInstance = ((LPCREATESTRUCT)lParam)->hInstance; return 0;
    case WM_PAINT: PaintTiles(hwnd); return 0;
    case WM_LBUTTONDOWN:
        tiles_index = HitTile(lParam);
        if (tiles_index >= 0) {
            CursorClick(tiles_index);
            TileClick(hwnd, hInstance, tiles_index);
        }
        return 0;
    case WM_KEYDOWN:
        if (BoardKey(hwnd, hInstance, wParam, lParam)) return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: CursorFocus(); return 0;
    case WM_ACCESSGRID: return BoardGrid((LPACCESSGRID)lParam);
    case WM_ACCESSCELL: return TileText(wParam, (LPSTR)lParam);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace zandorix
