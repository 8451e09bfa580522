// The Borland Windows Custom Controls inside the window system: the dialog
// class "bordlg" (grey dialogs), "BorBtn" (push buttons with the standard
// faces of OK, Cancel and the other answers), "BorShade" (panels and lines),
// "BorCheck" (check boxes) and the message box made of them.
#pragma once

#include <windows.h>

#include "user/controls.h"

namespace bwcc {

// Registers the four classes, as BWCC.DLL did when it was loaded: the run
// calls it before the program starts, in a window system that has begun.
void register_classes();

// The label and glyph of a BorBtn's standard face, by its id (IDOK to IDNO);
// no label for other ids, which show their own text.
enum class Glyph { None, Check, Cross };
struct Face {
    const char* label = nullptr;
    Glyph glyph = Glyph::None;
};
Face standard_face(int id);

LRESULT CALLBACK dialog_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK button_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK check_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK shade_window_proc(HWND, UINT, WPARAM, LPARAM);

void paint_button(HDC hdc, const user::ButtonView& view);
void paint_check(HDC hdc, const user::ButtonView& view);

} // namespace bwcc
