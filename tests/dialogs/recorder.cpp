/*
 * Keeps one static record that a dialog procedure fills and the tests read. It outlives each
 * dialog, so a test resets it first and only then changes what ends the dialog.
 */
#include "recorder.h"

namespace dialogs_test {

Recorder& recorder() {
    static Recorder r;
    return r;
}

void reset_recorder() {
    recorder() = Recorder{};
}

BOOL CALLBACK recording_proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    Recorder& r = recorder();
    switch (message) {
    case WM_INITDIALOG:
        r.dialog = hDlg;
        r.init_focus_param = HWND(uint16_t(wParam));
        return r.init_returns;
    case WM_COMMAND:
        r.commands.push_back({wParam, lParam});
        if (int(wParam) == r.end_on) {
            EndDialog(hDlg, r.end_with);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace dialogs_test
