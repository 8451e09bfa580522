// The dialog keyboard: Tab and Shift+Tab over the tab stops, the arrow keys
// within a group, Enter for the default button, Escape for Cancel, and the
// mnemonics of the controls' texts.
#include <vector>

#include "user/controls.h"
#include "user/dialog.h"

namespace user {

namespace {

std::vector<HWND> children_of(HWND hDlg) {
    std::vector<HWND> list;
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        list.push_back(c);
    return list;
}

DWORD style_of(HWND hwnd) {
    return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

UINT dialog_code(HWND hwnd, const MSG* msg = nullptr) {
    return UINT(SendMessage(hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)));
}

// A control the keyboard can move to. The style bits are asked, not
// IsWindowVisible: while a dialog is being set up it is itself still hidden.
// Static controls never take the focus from the keyboard.
bool can_take_focus(HWND hwnd) {
    DWORD style = style_of(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED) && !(dialog_code(hwnd) & DLGC_STATIC);
}

// The control `step` places after (or before) `from` in `list`, going round;
// from nothing, the walk starts at the first (or the last) control.
HWND walk(const std::vector<HWND>& list, HWND from, bool previous, bool (*accept)(HWND)) {
    int n = int(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (list[size_t(i)] == from) at = i;
    for (int k = 1; k <= n; ++k) {
        int i = at < 0 ? (previous ? n - k : k - 1) : ((at + (previous ? -k : k)) % n + n) % n;
        if (accept(list[size_t(i)])) return list[size_t(i)];
    }
    return HWND();
}

bool is_tab_stop(HWND hwnd) {
    return (style_of(hwnd) & WS_TABSTOP) && can_take_focus(hwnd);
}

// The controls of the group that holds `control`: from the last WS_GROUP at or
// before it up to the next WS_GROUP.
std::vector<HWND> group_of(HWND hDlg, HWND control) {
    std::vector<HWND> all = children_of(hDlg), group;
    for (HWND c : all) {
        if ((style_of(c) & WS_GROUP) && !group.empty()) {
            bool found = false;
            for (HWND g : group)
                found = found || g == control;
            if (found) return group;
            group.clear();
        }
        group.push_back(c);
    }
    return group;
}

void press_enter(HWND hDlg) {
    HWND focus = dialog_child_of(hDlg, GetFocus());
    HWND control;
    int id;
    if (focus && is_push_button(focus)) {
        control = focus;
        id = GetDlgCtrlID(focus);
    } else {
        LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        control = GetDlgItem(hDlg, id);
    }
    if (control && !IsWindowEnabled(control)) return MessageBeep(0);
    SendMessage(hDlg, WM_COMMAND, WPARAM(id), MAKELONG(control.value, BN_CLICKED));
}

void press_escape(HWND hDlg) {
    HWND cancel = GetDlgItem(hDlg, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return MessageBeep(0);
    SendMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(cancel.value, BN_CLICKED));
}

void press_tab(HWND hDlg, bool previous) {
    HWND next = GetNextDlgTabItem(hDlg, dialog_child_of(hDlg, GetFocus()), previous);
    if (next) set_dialog_focus(next);
}

void press_arrow(HWND hDlg, bool previous) {
    HWND from = dialog_child_of(hDlg, GetFocus());
    if (!from) return;
    HWND next = GetNextDlgGroupItem(hDlg, from, previous);
    if (next && next != from) set_dialog_focus(next);
}

// The control whose text marks `c` as its mnemonic, looked for after the
// focus and round: a button is clicked, a static text gives the focus to the
// control after it, any other control takes the focus.
bool press_mnemonic(HWND hDlg, char c) {
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!c) return false;
    std::vector<HWND> all = children_of(hDlg);
    HWND from = dialog_child_of(hDlg, GetFocus());
    HWND at = from;
    for (size_t k = 0; k < all.size(); ++k) {
        at = walk(all, at, false, [](HWND) { return true; });
        char text[256] = {};
        GetWindowText(at, text, sizeof text);
        DWORD style = style_of(at);
        if (mnemonic_of(text) != c || !(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
        UINT code = dialog_code(at);
        if (code & DLGC_STATIC) {
            if (HWND next = walk(all, at, false, can_take_focus)) set_dialog_focus(next);
        } else if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            if (!is_push_button(at)) SetFocus(at);
            SendMessage(at, button_click_message, 0, 0);
        } else {
            set_dialog_focus(at);
        }
        return true;
    }
    return false;
}

bool is_dialog_key(UINT key) {
    return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_LEFT ||
           key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// A WM_KEYDOWN the dialog takes for itself; false when the control gets it.
bool dialog_key(HWND hDlg, const MSG& msg) {
    UINT key = msg.wParam;
    if (!is_dialog_key(key)) return false;
    UINT code = dialog_code(msg.hwnd, &msg);
    if (code & DLGC_WANTALLKEYS) return false;
    switch (key) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        press_tab(hDlg, shift_down());
        return true;
    case VK_RETURN: press_enter(hDlg); return true;
    case VK_ESCAPE: press_escape(hDlg); return true;
    default:
        if (code & DLGC_WANTARROWS) return false;
        press_arrow(hDlg, key == VK_LEFT || key == VK_UP);
        return true;
    }
}

// A WM_CHAR the dialog takes for itself: the characters of the keys it has
// already acted on, and mnemonics typed where the control takes no characters.
bool dialog_char(HWND hDlg, const MSG& msg) {
    UINT code = dialog_code(msg.hwnd, &msg);
    if (code & DLGC_WANTALLKEYS) return false;
    char c = char(msg.wParam);
    if (c == '\t') return !(code & DLGC_WANTTAB);
    if (c == '\r' || c == 0x1B) return true;
    if (code & DLGC_WANTCHARS) return false;
    return press_mnemonic(hDlg, c);
}

} // namespace

} // namespace user

HWND GetNextDlgTabItem(HWND hDlg, HWND control, BOOL previous) {
    return user::walk(user::children_of(hDlg), control, previous != 0, user::is_tab_stop);
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND control, BOOL previous) {
    return user::walk(user::group_of(hDlg, control), control, previous != 0, user::can_take_focus);
}

BOOL IsDialogMessage(HWND hDlg, LPMSG msg) {
    if (!hDlg || !msg || !IsWindow(hDlg)) return FALSE;
    if (msg->hwnd != hDlg && !user::is_descendant(hDlg, msg->hwnd)) return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
        if (user::dialog_key(hDlg, *msg)) return TRUE;
        break;
    case WM_CHAR:
        if (user::dialog_char(hDlg, *msg)) return TRUE;
        break;
    case WM_SYSCHAR:
        if (user::press_mnemonic(hDlg, char(msg->wParam))) return TRUE;
        break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
