// DialogBox and EndDialog: a dialog is made from its template, runs its own
// message loop while its owner is disabled, and is destroyed when it ends.
#include <algorithm>

#include "kernel/resources.h"
#include "user/controls.h"
#include "user/dialog.h"
#include "user/dialog_state.h"
#include "user/metrics.h"
#include "user/state.h"

namespace user {

namespace {

// Takes a position and a size in int and stores edges cut to 16 bits, so x 10 with width 100 gives
// left 10 and right 110.
RECT rect_of(int x, int y, int width, int height) {
    return RECT{int16_t(x), int16_t(y), int16_t(x + width), int16_t(y + height)};
}

// The whole window whose client area is `client` (screen pixels) with the
// frame and caption of `style`, moved onto the desktop where it fits.
RECT dialog_window_rect(const RECT& client, DWORD style) {
    RECT outer = client;
    AdjustWindowRect(&outer, style, FALSE);
    return onto_screen(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
}

// Makes the controls in template order. On failure those already made stay, and the caller removes
// them by destroying the dialog.
bool create_controls(HWND hDlg, HINSTANCE instance, const DialogLayout& layout,
                     DialogState& state) {
    for (const DialogItem& item : layout.items) {
        LPVOID data =
            item.creation_data.empty() ? nullptr : const_cast<uint8_t*>(item.creation_data.data());
        HWND control =
            CreateWindow(item.class_name.c_str(), item.text.c_str(), item.style | WS_CHILD,
                         item.rect.left, item.rect.top, item.rect.right - item.rect.left,
                         item.rect.bottom - item.rect.top, hDlg, HMENU(item.id), instance, data);
        if (!control) return false;
        // The first control that reports itself as the default push button supplies the default
        // id; later ones are ignored once that id is nonzero.
        if (!state.default_id && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            state.default_id = item.id;
    }
    return true;
}

// The window to activate when the dialog has ended.
HWND window_to_reactivate(HWND before, HWND owner) {
    // The window that was active before is preferred to the owner. Either must still exist, be
    // visible and accept input.
    for (HWND candidate : {before, owner})
        if (candidate && IsWindow(candidate) && IsWindowVisible(candidate) &&
            IsWindowEnabled(candidate))
            return candidate;
    return HWND();
}

} // namespace

DialogLayout layout_dialog(const kernel::DialogTemplate& dialog, HWND owner) {
    DialogLayout layout;
    layout.class_name = dialog.class_name;
    layout.caption = dialog.caption;
    layout.style = dialog.style;
    POINT origin{0, 0};
    if (owner && !(dialog.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
    layout.client =
        rect_of(origin.x + dialog_x_to_pixels(dialog.x), origin.y + dialog_y_to_pixels(dialog.y),
                dialog_x_to_pixels(dialog.cx), dialog_y_to_pixels(dialog.cy));
    for (const kernel::DialogItemTemplate& t : dialog.items) {
        DialogItem item;
        item.class_name = t.class_name;
        // A text given by number (an icon's) travels as "#number", which
        // resource lookups take as that number.
        item.text = t.text_number ? "#" + std::to_string(t.text_number) : t.text;
        item.id = t.id;
        item.style = t.style;
        item.rect = rect_of(dialog_x_to_pixels(t.x), dialog_y_to_pixels(t.y),
                            dialog_x_to_pixels(t.cx), dialog_y_to_pixels(t.cy));
        item.creation_data = t.creation_data;
        layout.items.push_back(std::move(item));
    }
    return layout;
}

int run_modal_dialog(const DialogLayout& layout, HINSTANCE instance, HWND owner_window,
                     DLGPROC proc, LPARAM param, int quit_answer) {
    HWND owner = top_level_of(owner_window);
    const char* class_name =
        layout.class_name.empty() ? standard_dialog_class : layout.class_name.c_str();
    RECT outer = dialog_window_rect(layout.client, layout.style);
    HWND hDlg = CreateWindow(class_name, layout.caption.c_str(), layout.style & ~WS_VISIBLE,
                             outer.left, outer.top, outer.right - outer.left,
                             outer.bottom - outer.top, owner, HMENU(), instance, nullptr);
    if (!hDlg) return -1;
    // A dialog made once the session has begun to end was not told of it.
    const bool made_after_end = current()->queue.ending;
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    state->init_param = param;
    attach_dialog_state(hDlg, state);
    if (!create_controls(hDlg, instance, layout, *state)) {
        DestroyWindow(hDlg);
        return -1;
    }

    state->proc_active = true;
    HWND first = GetNextDlgTabItem(hDlg, HWND(), FALSE);
    if (SendMessage(hDlg, WM_INITDIALOG, first.value, param) && first) set_dialog_focus(first);
    if (HWND focus = GetFocus(); is_descendant(hDlg, focus)) state->saved_focus = focus;

    HWND active_before = GetActiveWindow();
    bool disabled_owner = owner && IsWindowEnabled(owner);
    if (disabled_owner) EnableWindow(owner, FALSE);
    if (!state->ended && IsWindow(hDlg)) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        if (!is_descendant(hDlg, GetFocus()) && state->saved_focus && IsWindow(state->saved_focus))
            SetFocus(state->saved_focus);
    }

    state->running = true;
    while (!state->ended && IsWindow(hDlg)) {
        MSG msg{};
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            // The session ends: the dialog hears it, if it came too late to
            // be told with the others, and the loop that called us must see
            // the quit too.
            if (made_after_end && current()->queue.ended && IsWindow(hDlg))
                SendMessage(hDlg, WM_ENDSESSION, TRUE, 0);
            PostQuitMessage(int(msg.wParam));
            state->result = quit_answer;
            break;
        }
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    state->running = false;
    state->ended = true;

    if (disabled_owner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(hDlg)) {
        ShowWindow(hDlg, SW_HIDE);
        if (HWND next = window_to_reactivate(active_before, owner)) SetActiveWindow(next);
        DestroyWindow(hDlg);
    }
    return state->result;
}

int dialog_box_template(HINSTANCE instance, const kernel::DialogTemplate& dialog, HWND owner,
                        DLGPROC proc, LPARAM param) {
    HWND top = top_level_of(owner);
    return run_modal_dialog(layout_dialog(dialog, top), instance, top, proc, param, IDCANCEL);
}

} // namespace user

int DialogBox(HINSTANCE hInstance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    const kernel::Resource* resource =
        kernel::program_resources().find(kernel::RT_DIALOG, templateName);
    if (!resource) return -1;
    std::optional<kernel::DialogTemplate> dialog = kernel::parse_dialog(resource->data);
    if (!dialog) return -1;
    return user::dialog_box_template(hInstance, *dialog, parent, proc, 0);
}

// Only records the result; the modal loop destroys the window once the current message has been
// handled. A second call before that replaces the result, and a window without dialog state is
// ignored.
void EndDialog(HWND hDlg, int result) {
    if (auto state = user::dialog_state(hDlg)) {
        state->ended = true;
        state->result = result;
    }
}
