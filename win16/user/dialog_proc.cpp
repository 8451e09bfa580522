// The dialog window procedure: every message goes to the dialog procedure
// first; what it leaves (returns FALSE for) gets the default handling here.
#include "user/controls.h"
#include "user/dialog.h"
#include "user/dialog_state.h"

namespace user {

const DialogLook standard_dialog_look{color_white, WHITE_BRUSH, false};

namespace {

void erase_background(HWND hDlg, HDC hdc, const DialogLook& look) {
    RECT r;
    GetClientRect(hDlg, &r);
    FillRect(hdc, &r, HBRUSH(GetStockObject(look.stock_brush)));
}

LRESULT control_color(HDC hdc, int type, const DialogLook& look) {
    // Edit fields stay white in every dialog.
    bool edit = type == CTLCOLOR_EDIT;
    SetTextColor(hdc, color_black);
    SetBkColor(hdc, edit ? color_white : look.background);
    if (type == CTLCOLOR_STATIC && look.transparent_statics) {
        SetBkMode(hdc, TRANSPARENT);
        return LRESULT(GetStockObject(NULL_BRUSH).value);
    }
    return LRESULT(GetStockObject(edit ? WHITE_BRUSH : look.stock_brush).value);
}

// Puts the focus back where it was when the dialog was last active, or on
// its first tab stop.
void restore_focus(HWND hDlg, DialogState* state) {
    HWND target = state && state->saved_focus && IsWindow(state->saved_focus) &&
                          is_descendant(hDlg, state->saved_focus)
                      ? state->saved_focus
                      : GetNextDlgTabItem(hDlg, HWND(), FALSE);
    if (target) SetFocus(target);
}

void set_default_id(HWND hDlg, DialogState& state, uint16_t id) {
    // Only push buttons change their look with it.
    if (HWND old = state.default_id ? GetDlgItem(hDlg, state.default_id) : HWND();
        old && is_push_button(old))
        SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    state.default_id = id;
    if (HWND now = GetDlgItem(hDlg, id); now && is_push_button(now))
        SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void next_control(HWND hDlg, WPARAM wParam, LPARAM lParam) {
    HWND target;
    if (LOWORD(lParam)) {
        target = HWND(uint16_t(wParam));
    } else {
        HWND from = dialog_child_of(hDlg, GetFocus());
        target = GetNextDlgTabItem(hDlg, from, wParam != 0);
    }
    if (target && is_descendant(hDlg, target)) set_dialog_focus(target);
}

LRESULT default_handling(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam,
                         const DialogLook& look, DialogState* state) {
    switch (message) {
    case WM_ERASEBKGND: erase_background(hDlg, HDC(uint16_t(wParam)), look); return 1;
    case WM_CTLCOLOR: return control_color(HDC(uint16_t(wParam)), HIWORD(lParam), look);
    case WM_CLOSE: {
        // Closing a dialog (its system menu's Close) is the same as Cancel.
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(cancel.value, BN_CLICKED));
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (state && is_descendant(hDlg, GetFocus())) state->saved_focus = GetFocus();
        } else {
            restore_focus(hDlg, state);
        }
        return 0;
    case WM_SETFOCUS: restore_focus(hDlg, state); return 0;
    case DM_GETDEFID:
        return state && state->default_id ? MAKELONG(state->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (state) set_default_id(hDlg, *state, uint16_t(wParam));
        return TRUE;
    case WM_NEXTDLGCTL: next_control(hDlg, wParam, lParam); return 0;
    default: return DefWindowProc(hDlg, message, wParam, lParam);
    }
}

// Messages whose answer is the dialog procedure's own return value, not just
// whether it handled them.
bool answers_with_value(UINT message) {
    return message == WM_CTLCOLOR || message == WM_INITDIALOG;
}

} // namespace

LRESULT dialog_message(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam,
                       const DialogLook& look) {
    std::shared_ptr<DialogState> state = dialog_state(hDlg);
    if (state && !state->look) state->look = &look;
    LRESULT answer = 0;
    BOOL handled = FALSE;
    if (state && state->proc && state->proc_active) {
        handled = state->proc(hDlg, message, wParam, lParam);
        if (handled && answers_with_value(message)) answer = handled;
    }
    if (!handled && message != WM_INITDIALOG)
        answer = default_handling(hDlg, message, wParam, lParam, look, state.get());
    // From its destruction on, the window is no dialog any more. Destroyed
    // without EndDialog (its owner went, say), it ends with no answer, and
    // its modal loop is woken to see that.
    if (message == WM_DESTROY && state) {
        if (!state->ended) {
            state->ended = true;
            state->result = -1;
            if (state->running) PostMessage(HWND(), WM_NULL, 0, 0);
        }
        detach_dialog_state(hDlg);
    }
    return answer;
}

LRESULT CALLBACK standard_dialog_window_proc(HWND hDlg, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    return dialog_message(hDlg, message, wParam, lParam, standard_dialog_look);
}

} // namespace user

LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    auto state = user::dialog_state(hDlg);
    const user::DialogLook& look = state && state->look ? *state->look : user::standard_dialog_look;
    return user::dialog_message(hDlg, message, wParam, lParam, look);
}
