// Zandorix 2.1: the dialog procedures: About, the two tile viewers, the
// custom board size, the display time, and the high-score entry and table.
#include <windows.h>
#include <bwcc.h>
#include <crt.h>

#include "zandorix.h"

namespace zandorix {

// ---- About and the tile viewers ------------------------------------------------

BOOL CALLBACK ABOUTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

BOOL CALLBACK VIEWDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND hwnd;

    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: EndDialog(hDlg, 0); return TRUE;
        case IDM_VIEW_SHAPES:
        case IDM_VIEW_PICTURES:
            // The other viewer opens from the main window once this one is gone.
            hwnd = GetParent(hDlg);
            EndDialog(hDlg, 0);
            PostMessage(hwnd, WM_COMMAND, wParam, 0L);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- Setup ---------------------------------------------------------------------

static void CustomSize(HWND hDlg, UINT x, UINT y) {
    HWND hwnd = GetParent(hDlg);
    HMENU hMenu = GetMenu(hwnd);

    CheckMenuItem(hMenu, Checked, MF_UNCHECKED);
    Checked = IDM_CUSTOM;
    CheckMenuItem(hMenu, Checked, MF_CHECKED);
    SetPuzzleDims(hwnd, x, y);
    PuzzleInit();
    MovePuzzle();
    InvalidateRect(hPuzzle, NULL, TRUE);
    PauseString = "Pause";
    SetWindowText(hwndPause, PauseString);
    RestorePeriod(hwnd);
}

BOOL CALLBACK CUSTOMDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    UINT x, y;

    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemInt(hDlg, ID_CUSTOM_X, Puzzle_X, FALSE);
        SetDlgItemInt(hDlg, ID_CUSTOM_Y, Puzzle_Y, FALSE);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            x = GetDlgItemInt(hDlg, ID_CUSTOM_X, NULL, FALSE);
            y = GetDlgItemInt(hDlg, ID_CUSTOM_Y, NULL, FALSE);
            if (x > 20) x = 20;
            if (y > 20) y = 20;
            if (x * y >= 2) CustomSize(hDlg, x, y);
            EndDialog(hDlg, 0);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        }
        break;
    }
    return FALSE;
}

// The display time in milliseconds for the seconds in `timestr`, read as a
// single-precision number: below 0.1 gives 100, 10 and more 10000, and what
// lies between is the product with 1000 truncated, so 0.7, which single
// precision holds as a little less, gives 699.
short ReadDisplayTime(LPCSTR timestr) {
    float temptime;

    temptime = (float)atof(timestr);
    if (temptime < 0.1) return 100;
    if (temptime >= 10.0f) return 10000;
    return (short)((double)temptime * 1000.0f);
}

BOOL CALLBACK TIMEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    char timestr[14];

    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        sprintf(timestr, "%3.1f", Display_Time / 1000.0f);
        SetDlgItemText(hDlg, ID_TIME, timestr);
        CheckDlgButton(hDlg, ID_SPEED, SpeedClick);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case ID_SPEED:
            CheckDlgButton(hDlg, ID_SPEED, IsDlgButtonChecked(hDlg, ID_SPEED) == 0 ? 1 : 0);
            return TRUE;
        case IDOK:
            GetDlgItemText(hDlg, ID_TIME, timestr, 4);
            Display_Time = ReadDisplayTime(timestr);
            SpeedClick = IsDlgButtonChecked(hDlg, ID_SPEED);
            if (SpeedClick != 0) Display_Time = 1000;
            EndDialog(hDlg, 0);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        }
        break;
    }
    return FALSE;
}

// ---- High scores ---------------------------------------------------------------

// The row takes the name and quote typed, and is saved.
static void SaveEntry(HWND hDlg) {
    GetDlgItemText(hDlg, ID_EDITNAME, Hiscores[NewScorePos].Name, 20);
    GetDlgItemText(hDlg, ID_EDITQUOTE, Hiscores[NewScorePos].Quote, 30);
    HiSave();
}

BOOL CALLBACK GETSCOREDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemInt(hDlg, ID_EDITSCORE, Score, TRUE);
        SetFocus(GetDlgItem(hDlg, ID_EDITNAME));
        return FALSE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            SaveEntry(hDlg);
            EndDialog(hDlg, 0);
            return TRUE;
        }
        break;
    case WM_ENDSESSION:
        // The program ends with the dialog open (the desktop closes, or it
        // is told to end): the row is saved with what has been typed, as OK
        // would save it, since a won game always keeps its row.
        if (wParam) SaveEntry(hDlg);
        return TRUE;
    }
    return FALSE;
}

// Shows a text field of the table, which a file written elsewhere may have
// filled to its last byte without a terminating zero: it is shown to the
// end of its field and no further, and the table keeps its bytes.
static void SetFieldText(HWND hDlg, int id, const char* field, short size) {
    char text[32];

    strncpy(text, field, size);
    text[size] = '\0';
    SetDlgItemText(hDlg, id, text);
}

static void ShowHiscores(HWND hDlg) {
    short i;

    for (i = 0; i < 10; i++) {
        SetDlgItemInt(hDlg, ID_HISCORE + i, Hiscores[i].Score, TRUE);
        SetFieldText(hDlg, ID_HINAME + i, Hiscores[i].Name, sizeof(Hiscores[i].Name));
        SetFieldText(hDlg, ID_HIQUOTE + i, Hiscores[i].Quote, sizeof(Hiscores[i].Quote));
    }
}

BOOL CALLBACK HIGHSCORESDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: ShowHiscores(hDlg); return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: EndDialog(hDlg, 0); return TRUE;
        case ID_CLEARSCORES:
            if (BWCCMessageBox(hDlg, "Clear high scores?", szAppName,
                               MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
                ClearHiSave();
                SendMessage(hDlg, WM_INITDIALOG, 0, 0L);
            }
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace zandorix
