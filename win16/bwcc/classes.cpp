#include <bwcc.h>

#include "bwcc/bwcc.h"
#include "user/access.h"
#include "user/dialog.h"
#include "user/msgbox.h"

namespace bwcc {

namespace {

// BWCC's grey: its dialogs and the statics on them.
const user::DialogLook grey_look{user::color_face, LTGRAY_BRUSH, true};

// BWCC's message boxes: grey, with the standard faces on 32 x 20 buttons.
const user::MessageBoxLook message_box_look{BORDLGCLASS, BUTTON_CLASS, 32, 20, 28};

void register_class(const char* name, WNDPROC proc, HBRUSH background) {
    // Zeroed first, so the fields not set below, such as the style and the extra bytes, are 0.
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace

LRESULT CALLBACK dialog_window_proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    return user::dialog_message(hDlg, message, wParam, lParam, grey_look);
}

namespace {

// A button with a standard face is named by its label, not by its text.
LRESULT face_label(HWND hwnd, LPARAM buffer) {
    Face face = standard_face(GetDlgCtrlID(hwnd));
    if (!face.label) return 0;
    lstrcpy(reinterpret_cast<LPSTR>(buffer), face.label);
    return lstrlen(face.label);
}

} // namespace

LRESULT CALLBACK button_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == user::access_label_message) return face_label(hwnd, lParam);
    return user::button_message(hwnd, message, wParam, lParam, paint_button);
}

LRESULT CALLBACK check_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return user::button_message(hwnd, message, wParam, lParam, paint_check);
}

void register_classes() {
    register_class(BORDLGCLASS, dialog_window_proc, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    // No background brush here or for the next two classes: their own painting covers what they
    // need.
    register_class(BUTTON_CLASS, button_window_proc, HBRUSH());
    register_class(CHECK_CLASS, check_window_proc, HBRUSH());
    register_class(SHADE_CLASS, shade_window_proc, HBRUSH());
}

} // namespace bwcc

int BWCCMessageBox(HWND parent, LPCSTR text, LPCSTR caption, UINT style) {
    return user::message_box(parent, text, caption, style, bwcc::message_box_look);
}
