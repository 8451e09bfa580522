#include "user/dialog_state.h"

#include <map>

namespace user {

namespace {

std::map<uint16_t, std::shared_ptr<DialogState>>& dialogs() {
    static std::map<uint16_t, std::shared_ptr<DialogState>> all;
    return all;
}

} // namespace

std::shared_ptr<DialogState> dialog_state(HWND hDlg) {
    auto it = dialogs().find(hDlg.value);
    return it == dialogs().end() ? nullptr : it->second;
}

void attach_dialog_state(HWND hDlg, std::shared_ptr<DialogState> state) {
    dialogs()[hDlg.value] = std::move(state);
}

void detach_dialog_state(HWND hDlg) {
    dialogs().erase(hDlg.value);
}

void forget_dialogs() {
    dialogs().clear();
}

bool is_dialog(HWND hwnd) {
    return hwnd && dialog_state(hwnd) != nullptr;
}

LPARAM dialog_init_param(HWND hDlg) {
    auto state = dialog_state(hDlg);
    return state ? state->init_param : 0;
}

} // namespace user
