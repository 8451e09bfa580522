// Zandorix 2.1: the constants, records, globals and functions that the
// program's three source files share.
//
// The program's own names live in the namespace zandorix, because its main
// window procedure is called WNDPROC, which windows.h also uses as the name
// of the type of a window procedure; everything else is plain globals and
// functions, seen from outside under their own names.
#pragma once

#include <windows.h>
#include <access.h>

#define TILE_SIZE 32
#define MAX_TILES 400
#define NUM_ICONS 41

// Tile states
#define TILE_COVERED 0
#define TILE_SHOWN 1
#define TILE_MATCHED 2

// Game states
#define GS_PAUSED 0
#define GS_PICK_FIRST 1
#define GS_PICK_SECOND 2
#define GS_SHOWING_MISS 3
#define GS_OVER 4
#define GS_NEW 5

// The game timer of the main window and its children
#define ID_TIMER 1
#define ID_PAUSE 401
#define ID_PUZZLE 402

// Menu commands
#define IDM_NEW 101
#define IDM_GIVEUP 102
#define IDM_ABOUT 104
#define IDM_3X5 105
#define IDM_4X7 106
#define IDM_6X8 107
#define IDM_9X9 108
#define IDM_12X12 109
#define IDM_CUSTOM 110
#define IDM_DISPLAYTIME 111
#define IDM_HELP_PLAYING 113
#define IDM_HELP_SCORING 114
#define IDM_HELP_INDEX 115
#define IDM_HELP_HELP 116
#define IDM_VIEW_SHAPES 117
#define IDM_VIEW_PICTURES 118
#define IDM_TILES_SHAPES 119
#define IDM_TILES_PICTURES 120
#define IDM_TILES_BOTH 121
#define IDM_HELP_MENUS 122
#define IDM_HIGHSCORES 130

// Dialog controls
#define ID_CUSTOM_X 601
#define ID_CUSTOM_Y 602
#define ID_TIME 701
#define ID_SPEED 704
#define ID_CLEARSCORES 800
#define ID_HINAME 801
#define ID_HISCORE 901
#define ID_HIQUOTE 1001
#define ID_EDITNAME 850
#define ID_EDITQUOTE 851
#define ID_EDITSCORE 852

// Colours of the info panel
#define CLR_LTGREY RGB(192, 192, 192)
#define CLR_DKGREY RGB(130, 130, 130)
#define CLR_WHITE RGB(255, 255, 255)

// The high-score file, and the room for the name of the temporary file a
// new table is written to before it takes the old one's place.
#define HI_FILE "ZANDORIX.HSC"
#define HI_TEMPLEN 13

namespace zandorix {

typedef struct tile_struct {
    short Icon;
    short State;
    RECT Rect;
} tile_struct;

typedef struct histruct {
    short Score;
    char Name[21];
    char Quote[31];
} histruct;

// ---- zandorix.cpp: main window, board window, info panel ---------------------
extern char szAppName[];
extern HINSTANCE hInstance;
extern DLGPROC lpfnAboutDlgProc;
extern DLGPROC lpfnHighScoresDlgProc;
extern DLGPROC lpfnViewDlgProc;
extern DLGPROC lpfnCustomDlgProc;
extern DLGPROC lpfnTimeDlgProc;
extern HWND hwndPause;
extern HWND hPuzzle;
extern HBITMAP hBM_Info;

extern short Game_State;
extern short Old_State;
extern short Score;
extern short Points;
extern short Done_Count;
extern short Tile_One;
extern short Tile_Two;
extern short Display_Time;
extern short SpeedClick;
extern short Checked;
extern short Game_Clock;
extern short Pause_Clock;
extern LPCSTR PauseString;
extern short Timer_Period;

extern short Info_Dim_X;
extern short Info_Dim_Y;
extern short Tile_Pos_X;
extern short Tile_Pos_Y;
extern short CXmain;
extern short CYmain;
extern RECT Score_Text_Rect;
extern RECT Points_Text_Rect;
extern RECT Time_Text_Rect;
extern RECT Score_Rect;
extern RECT Points_Rect;
extern RECT Time_Rect;
extern char Score_Str[7];
extern char Points_Str[7];
extern char Time_Str[9];

int PASCAL WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdParam, int nCmdShow);
LRESULT CALLBACK WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PUZZLEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void DrawBitmap(HDC hdc, HBITMAP hBitmap, short xStart, short yStart);
void DrawInfo(HWND hwnd);
short FormatTime();
short ClockReading();
short ResumedClock();
void RestartTimer(HWND hwnd, short period);
void RestorePeriod(HWND hwnd);
void TileClick(HWND hwnd, HINSTANCE hInstance, short tiles_index);

// ---- zandstrt.cpp: deal, board window, info bitmap, high scores --------------
extern tile_struct Tiles[MAX_TILES];
extern short Puzzle_X;
extern short Puzzle_Y;
extern short Puzzle_XY;
extern short Puzzle_Odd;
extern short Middle_XY;
extern short TileChecked;
extern HICON hCovered;
extern HICON hIcons[NUM_ICONS];
extern histruct Hiscores[10];
extern short NewScorePos;
extern BOOL Hi_File_Kept;

void PuzzleInit();
void SetPuzzleDims(HWND hwnd, short xdim, short ydim);
void SetTilesMatched();
void IconLoad(HINSTANCE hInstance);
void CreatePuzzle(HINSTANCE hInstance, HWND hwnd);
void MovePuzzle();
void GenerateInfoBM(HWND hwnd, short x_text, short y_text);
void HiLoad();
void HiSave();
void ClearHiSave();
BOOL HiPlace();
void DoHiScore(HWND hwnd, HINSTANCE hInstance);

// ---- zandkeys.cpp: the board by the keyboard -----------------------------------
extern short Cursor_Tile;
extern BOOL Cursor_Shown;

void CursorReset();
void CursorPaint(HDC hdc);
void CursorClick(short tiles_index);
void CursorFocus();
BOOL BoardKey(HWND hwnd, HINSTANCE hInstance, WPARAM key, LPARAM lParam);
BOOL FocusKey(LPMSG msg);

// ---- zandaccs.cpp: what a screen reader is told ---------------------------------
LRESULT BoardGrid(LPACCESSGRID grid);
LRESULT TileText(WPARAM tiles_index, LPSTR buffer);
void AnnounceTurn(short tiles_index);
void AnnouncePair(BOOL found);
void AnnounceTurnedBack();
void AnnouncePause(BOOL paused);
void AnnounceEnd(BOOL won);

// ---- zanddlgs.cpp: the dialogs ------------------------------------------------
BOOL CALLBACK ABOUTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK HIGHSCORESDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK GETSCOREDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK VIEWDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK CUSTOMDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK TIMEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
short ReadDisplayTime(LPCSTR timestr);

} // namespace zandorix

// Seen from outside under their own names; the main window procedure only as
// zandorix::WNDPROC, so that WNDPROC stays the name of the type.
using zandorix::ABOUTDLGPROC;
using zandorix::AnnounceEnd;
using zandorix::AnnouncePair;
using zandorix::AnnouncePause;
using zandorix::AnnounceTurn;
using zandorix::AnnounceTurnedBack;
using zandorix::BoardGrid;
using zandorix::BoardKey;
using zandorix::Checked;
using zandorix::ClearHiSave;
using zandorix::ClockReading;
using zandorix::CreatePuzzle;
using zandorix::Cursor_Shown;
using zandorix::Cursor_Tile;
using zandorix::CursorClick;
using zandorix::CursorFocus;
using zandorix::CursorPaint;
using zandorix::CursorReset;
using zandorix::CUSTOMDLGPROC;
using zandorix::CXmain;
using zandorix::CYmain;
using zandorix::Display_Time;
using zandorix::DoHiScore;
using zandorix::Done_Count;
using zandorix::DrawBitmap;
using zandorix::DrawInfo;
using zandorix::FocusKey;
using zandorix::FormatTime;
using zandorix::Game_Clock;
using zandorix::Game_State;
using zandorix::GenerateInfoBM;
using zandorix::GETSCOREDLGPROC;
using zandorix::hBM_Info;
using zandorix::hCovered;
using zandorix::Hi_File_Kept;
using zandorix::hIcons;
using zandorix::HIGHSCORESDLGPROC;
using zandorix::HiLoad;
using zandorix::hInstance;
using zandorix::HiPlace;
using zandorix::HiSave;
using zandorix::Hiscores;
using zandorix::histruct;
using zandorix::hPuzzle;
using zandorix::hwndPause;
using zandorix::IconLoad;
using zandorix::Info_Dim_X;
using zandorix::Info_Dim_Y;
using zandorix::lpfnAboutDlgProc;
using zandorix::lpfnCustomDlgProc;
using zandorix::lpfnHighScoresDlgProc;
using zandorix::lpfnTimeDlgProc;
using zandorix::lpfnViewDlgProc;
using zandorix::Middle_XY;
using zandorix::MovePuzzle;
using zandorix::NewScorePos;
using zandorix::Old_State;
using zandorix::Pause_Clock;
using zandorix::PauseString;
using zandorix::Points;
using zandorix::Points_Rect;
using zandorix::Points_Str;
using zandorix::Points_Text_Rect;
using zandorix::Puzzle_Odd;
using zandorix::Puzzle_X;
using zandorix::Puzzle_XY;
using zandorix::Puzzle_Y;
using zandorix::PuzzleInit;
using zandorix::PUZZLEWNDPROC;
using zandorix::ReadDisplayTime;
using zandorix::RestartTimer;
using zandorix::RestorePeriod;
using zandorix::ResumedClock;
using zandorix::Score;
using zandorix::Score_Rect;
using zandorix::Score_Str;
using zandorix::Score_Text_Rect;
using zandorix::SetPuzzleDims;
using zandorix::SetTilesMatched;
using zandorix::SpeedClick;
using zandorix::szAppName;
using zandorix::Tile_One;
using zandorix::Tile_Pos_X;
using zandorix::Tile_Pos_Y;
using zandorix::tile_struct;
using zandorix::Tile_Two;
using zandorix::TileChecked;
using zandorix::TileClick;
using zandorix::Tiles;
using zandorix::TileText;
using zandorix::Time_Rect;
using zandorix::Time_Str;
using zandorix::Time_Text_Rect;
using zandorix::TIMEDLGPROC;
using zandorix::Timer_Period;
using zandorix::VIEWDLGPROC;
using zandorix::WINMAIN;
