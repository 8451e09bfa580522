// A dialog procedure that writes down what it is told, for the tests to read.
#pragma once

#include <vector>

#include <windows.h>

namespace dialogs_test {

struct Command {
    WPARAM id;
    LPARAM lParam;
};

struct Recorder {
    HWND dialog;
    HWND init_focus_param;         // WM_INITDIALOG's wParam
    std::vector<Command> commands; // every WM_COMMAND, in order
    bool init_returns = TRUE;      // what WM_INITDIALOG answers
    int end_on = IDOK;             // the command that ends the dialog with `end_with`
    int end_with = 42;
};

// The one recorder the procedure writes to; reset at the start of each test.
Recorder& recorder();
void reset_recorder();

// Ends the dialog on `recorder().end_on` with `end_with`; handles WM_INITDIALOG
// with `init_returns`; everything else it only writes down and leaves.
BOOL CALLBACK recording_proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace dialogs_test
