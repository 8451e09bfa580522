// The dialog-item calls: controls found by id, their texts, numbers and
// check marks.
#include <cstdio>
#include <string>

#include "user/dialog_number.h"

// Searches direct children only, and the first match wins when ids repeat. Ids are compared as 16
// bits, so -1 finds a control numbered 65535.
HWND GetDlgItem(HWND hDlg, int id) {
    if (!hDlg) return HWND();
    for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (uint16_t(GetDlgCtrlID(c)) == uint16_t(id)) return c;
    return HWND();
}

int GetDlgCtrlID(HWND hwnd) {
    return hwnd ? int(int16_t(LOWORD(GetWindowLong(hwnd, GWW_ID)))) : 0;
}

void SetDlgItemText(HWND hDlg, int id, LPCSTR text) {
    if (HWND control = GetDlgItem(hDlg, id)) SetWindowText(control, text ? text : "");
}

// A missing control yields an empty string instead of leaving the buffer untouched. The size `max`
// includes the terminating null.
int GetDlgItemText(HWND hDlg, int id, LPSTR buffer, int max) {
    HWND control = GetDlgItem(hDlg, id);
    if (!control) {
        if (buffer && max > 0) buffer[0] = '\0';
        return 0;
    }
    return int(SendMessage(control, WM_GETTEXT, WPARAM(max), reinterpret_cast<LPARAM>(buffer)));
}

void SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL isSigned) {
    // Eight bytes are enough: the longest text, "-32768", takes seven with its null. The value
    // 0xFFFF is written as "-1" when signed and "65535" otherwise.
    char text[8];
    if (isSigned)
        std::snprintf(text, sizeof text, "%d", int(int16_t(value)));
    else
        std::snprintf(text, sizeof text, "%u", unsigned(uint16_t(value)));
    SetDlgItemText(hDlg, id, text);
}

UINT GetDlgItemInt(HWND hDlg, int id, BOOL* translated, BOOL isSigned) {
    // Cleared first so that every early return reports failure; a returned 0 alone could also be a
    // real number.
    if (translated) *translated = FALSE;
    HWND control = GetDlgItem(hDlg, id);
    if (!control) return 0;
    int length = int(SendMessage(control, WM_GETTEXTLENGTH, 0, 0));
    // One byte more than the length leaves room for the null; the resize below then cuts the
    // string to the characters actually copied.
    std::string text(size_t(length < 0 ? 0 : length) + 1, '\0');
    int got = int(SendMessage(control, WM_GETTEXT, WPARAM(text.size()),
                              reinterpret_cast<LPARAM>(text.data())));
    text.resize(size_t(got < 0 ? 0 : got));
    std::optional<UINT> value = user::parse_dialog_number(text, isSigned != 0);
    if (!value) return 0;
    if (translated) *translated = TRUE;
    return *value;
}

void CheckDlgButton(HWND hDlg, int id, UINT check) {
    SendDlgItemMessage(hDlg, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
    return UINT(SendDlgItemMessage(hDlg, id, BM_GETCHECK, 0, 0));
}

// A missing control answers 0, so IsDlgButtonChecked reports it as unchecked.
LONG SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(hDlg, id);
    return control ? LONG(SendMessage(control, message, wParam, lParam)) : 0;
}
