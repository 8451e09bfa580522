// The Borland Windows Custom Controls as the program sees them: the dialog
// class "bordlg", the controls "BorBtn", "BorShade" and "BorCheck", and the
// message box drawn in their style.
#pragma once

#include <windows.h>

#define BORDLGCLASS "bordlg"
#define BUTTON_CLASS "BorBtn"
#define SHADE_CLASS "BorShade"
#define CHECK_CLASS "BorCheck"

// "BorShade" styles
#define BSS_GROUP 1L
#define BSS_HDIP 2L
#define BSS_VDIP 3L
#define BSS_HBUMP 4L
#define BSS_VBUMP 5L

int BWCCMessageBox(HWND parent, LPCSTR text, LPCSTR caption, UINT style);
