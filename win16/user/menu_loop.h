// The menu loop: the modal loop in which the user works a window's menus,
// its menu bar and its system menu, or a popup of TrackPopupMenu, with the
// mouse and the keyboard. It sends WM_INITMENU as it begins, WM_INITMENUPOPUP
// before each popup shows and WM_MENUSELECT as the selection moves, and
// posts the command of the chosen item when it ends (WM_SYSCOMMAND for an
// item of the system menu).
#pragma once

#include <string>

#include <windows.h>

#include "user/window.h"

namespace user {

// Why the menus of the top-level window `w` cannot be opened now (empty when
// they can): hidden, disabled (a modal dialog is open), a menu loop running,
// and for the menu bar, minimised or without a menu.
std::string menu_refusal(const Window& w, bool bar);

// The menu from the keyboard (SC_KEYMENU): `key` is the mnemonic typed with
// Alt (its bar item opens), ' ' for the system menu, or 0 for F10 or Alt
// alone (the first bar item is selected, nothing opens).
void menu_from_key(HWND hwnd, char key);

// The menu from a press (SC_MOUSEMENU) at `screen` on the menu bar
// (`hit` HTMENU) or on the control box (HTSYSMENU): that popup opens.
void menu_from_mouse(HWND hwnd, int hit, POINT screen);

// A popup at `at` on the screen, its left edge, centre or right edge there
// (TPM_LEFTALIGN, TPM_CENTERALIGN, TPM_RIGHTALIGN); false when it has nothing to show.
bool track_popup_menu(HMENU menu, HWND owner, POINT at, UINT align);

} // namespace user
