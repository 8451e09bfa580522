/*
 * Puts the system's own window classes into the session's class table by the same RegisterClass
 * that programs call, so that a later registration of one of these names, in any mix of upper and
 * lower case, fails. A session must already be current, because RegisterClass adds nothing without
 * one.
 */
#include "user/builtin_classes.h"

#include <windows.h>

#include "user/controls.h"
#include "user/dialog.h"
#include "user/menu_popup.h"

namespace user {

namespace {

void register_system_class(const char* name, WNDPROC proc, UINT style, HBRUSH background,
                           int extra = 0) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = int16_t(extra);
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace

void register_builtin_classes() {
    register_system_class(popup_menu_class, popup_window_proc, 0, HBRUSH(), popup_extra_bytes);
    register_system_class("static", static_window_proc, 0, HBRUSH());
    register_system_class("edit", edit_window_proc, 0, HBRUSH());
    // The redraw styles repaint the whole button when its size changes.
    register_system_class("button", button_window_proc, CS_HREDRAW | CS_VREDRAW, HBRUSH());
    register_system_class(standard_dialog_class, standard_dialog_window_proc, 0,
                          HBRUSH(GetStockObject(WHITE_BRUSH)));
}

} // namespace user
