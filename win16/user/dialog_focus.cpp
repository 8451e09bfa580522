// Where the focus is within a dialog, and the window-tree questions that
// the dialog manager asks to find out.
#include "user/dialog.h"
#include "user/dialog_state.h"

namespace user {

namespace {

bool is_child_window(HWND hwnd) {
    return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD) != 0;
}

} // namespace

HWND top_level_of(HWND hwnd) {
    while (hwnd && is_child_window(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

bool is_descendant(HWND ancestor, HWND hwnd) {
    return ancestor && hwnd && IsChild(ancestor, hwnd);
}

HWND dialog_child_of(HWND hDlg, HWND hwnd) {
    // GetParent of a top-level window gives its owner, so the walk stops at
    // the first window that is no child.
    while (hwnd && is_child_window(hwnd)) {
        HWND parent = GetParent(hwnd);
        if (parent == hDlg) return hwnd;
        hwnd = parent;
    }
    return HWND();
}

void set_dialog_focus(HWND control) {
    if (!control) return;
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    SetFocus(control);
}

void note_dialog_focus(HWND control) {
    HWND parent = GetParent(control);
    if (auto state = parent && is_child_window(control) ? dialog_state(parent) : nullptr)
        state->saved_focus = control;
}

} // namespace user
