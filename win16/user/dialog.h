// The dialog manager inside the window system: dialogs laid out in pixels,
// the modal loop, the dialog window procedure and the per-dialog state that
// DialogBox, EndDialog, DefDlgProc and IsDialogMessage share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "kernel/templates.h"

namespace user {

// One control of a dialog, placed in pixels of the dialog's client area.
struct DialogItem {
    std::string class_name;
    std::string text;
    uint16_t id = 0;
    DWORD style = 0;
    RECT rect{};
    std::vector<uint8_t> creation_data;
};

// A dialog ready to be made: its window, with its client area in screen
// pixels, and its controls in the order of its template.
struct DialogLayout {
    std::string class_name; // empty for the standard dialog class
    std::string caption;
    DWORD style = 0;
    RECT client{};
    std::vector<DialogItem> items;
};

// The colours of a dialog class: its background, and the brush it answers
// WM_CTLCOLOR with for everything but edit fields. With `transparent_statics`
// static controls get no brush and draw their text straight onto the
// dialog's background, so that overlapping statics never wipe each other.
struct DialogLook {
    COLORREF background;
    int stock_brush;
    bool transparent_statics;
};
extern const DialogLook standard_dialog_look; // white

// Dialog base units: the system font's average character width and height.
// A horizontal dialog unit is a quarter of the first, a vertical one an eighth
// of the second, rounded as MulDiv rounds.
int dialog_base_x();
int dialog_base_y();
int mul_div(int a, int b, int c);
int dialog_x_to_pixels(int x);
int dialog_y_to_pixels(int y);

// Places a template for `owner`: its position is taken from the owner's client
// area (from the screen with DS_ABSALIGN or without an owner).
DialogLayout layout_dialog(const kernel::DialogTemplate& dialog, HWND owner);

// Makes the dialog, sends WM_INITDIALOG with `param`, disables the owner
// (the top-level window of `owner`) and runs the modal loop until EndDialog.
// Returns the EndDialog value; -1 when the dialog or one of its controls
// cannot be made, or when it is destroyed without EndDialog; `quit_answer`
// when the session ends while it runs.
int run_modal_dialog(const DialogLayout& layout, HINSTANCE instance, HWND owner, DLGPROC proc,
                     LPARAM param, int quit_answer);

// DialogBox for a template that is already parsed.
int dialog_box_template(HINSTANCE instance, const kernel::DialogTemplate& dialog, HWND owner,
                        DLGPROC proc, LPARAM param);

// The work of a dialog window procedure: the dialog procedure first, then the
// default handling of a dialog in the colours of `look`.
LRESULT dialog_message(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam,
                       const DialogLook& look);
LRESULT CALLBACK standard_dialog_window_proc(HWND, UINT, WPARAM, LPARAM);

// Whether a window is a dialog made by the dialog manager and not yet destroyed.
bool is_dialog(HWND hwnd);
// The param the dialog was started with (WM_INITDIALOG's lParam).
LPARAM dialog_init_param(HWND hDlg);
// A control of a dialog tells it that it has the focus, so that the dialog
// gives it back when it is activated again.
void note_dialog_focus(HWND control);

// Gives the focus to a control as the dialog manager does: an edit field has
// all its text selected first.
void set_dialog_focus(HWND control);

// The top-level window that holds `hwnd` (itself when it is one).
HWND top_level_of(HWND hwnd);
// Whether `hwnd` lies inside `ancestor` (a child, a child's child, ...).
bool is_descendant(HWND ancestor, HWND hwnd);
// The child of `hDlg` that holds `hwnd`, or nothing.
HWND dialog_child_of(HWND hDlg, HWND hwnd);

} // namespace user
