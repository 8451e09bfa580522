/*
 * Keeps one shared DialogState with each dialog's window, so a window counts as a dialog from
 * attach_dialog_state until detach_dialog_state.
 */
#include "user/dialog_state.h"

#include "user/window_data.h"

namespace user {

namespace {

// Kept with the dialog's window.
WindowData<std::shared_ptr<DialogState>> dialogs() {
    return {};
}

} // namespace

std::shared_ptr<DialogState> dialog_state(HWND hDlg) {
    std::shared_ptr<DialogState>* state = dialogs().find(hDlg);
    // Returns a copy of the pointer, so a caller's state outlives a detach in the middle of a
    // message.
    return state ? *state : nullptr;
}

void attach_dialog_state(HWND hDlg, std::shared_ptr<DialogState> state) {
    dialogs().create(hDlg, std::move(state));
}

void detach_dialog_state(HWND hDlg) {
    dialogs().erase(hDlg);
}

bool is_dialog(HWND hwnd) {
    return hwnd && dialog_state(hwnd) != nullptr;
}

LPARAM dialog_init_param(HWND hDlg) {
    auto state = dialog_state(hDlg);
    return state ? state->init_param : 0;
}

} // namespace user
