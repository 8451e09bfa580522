// What the dialog manager keeps for each dialog while it exists.
#pragma once

#include <memory>

#include <windows.h>

#include "user/dialog.h"

namespace user {

struct DialogState {
    DLGPROC proc = nullptr;
    // The dialog procedure gets messages once the dialog and its controls exist.
    bool proc_active = false;
    const DialogLook* look = nullptr;
    LPARAM init_param = 0;
    bool ended = false;
    int result = 0;
    bool running = false;    // its modal loop is waiting for messages
    uint16_t default_id = 0; // 0: none set, Enter answers IDOK
    HWND saved_focus;
};

// The state of a dialog, or nothing for other windows. Shared, so that the
// modal loop still holds it when the dialog is destroyed under it.
std::shared_ptr<DialogState> dialog_state(HWND hDlg);
void attach_dialog_state(HWND hDlg, std::shared_ptr<DialogState> state);
void detach_dialog_state(HWND hDlg);

} // namespace user
