// The behaviour of buttons: push buttons, check boxes and group boxes. A
// click is a press and a release inside the button, with the mouse captured
// in between, or Space pressed and released while it has the focus; it sends
// BN_CLICKED to the parent. Only the automatic check boxes change their own
// check mark; the others leave that to their dialog.
#include "user/controls.h"
#include "user/dialog.h"
#include "user/gdi_scope.h"
#include "user/window_data.h"

namespace user {

namespace {

// The state of one button, made at WM_CREATE and erased at WM_DESTROY. The mouse and Space each
// have their own flag, so that a release counts only when its press began here.
struct ButtonData {
    // The low four bits of the window style; BM_SETSTYLE changes both together.
    UINT kind = BS_PUSHBUTTON;
    // 0 clear, 1 checked, 2 the third state, which only the three-state kinds reach.
    UINT check = 0;
    // Whether it looks pressed. It goes false while a captured mouse is dragged outside, though
    // `tracking_mouse` stays true.
    bool pushed = false;
    bool tracking_mouse = false;
    bool space_down = false;
    bool focus = false;
};

WindowData<ButtonData> buttons() {
    return {};
}

bool is_push_kind(UINT kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool has_check(UINT kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// The answer to WM_GETDLGCODE. Buttons learn about their siblings through these bits alone, never
// through the siblings' ButtonData, so the question can be put to a window of any class.
UINT dialog_code(UINT kind) {
    switch (kind) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

std::string text_of(HWND hwnd) {
    // The extra byte is for the terminator: "OK" needs 3 bytes, and the resize to the returned
    // length leaves 2.
    std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
}

void set_pushed(HWND hwnd, ButtonData& data, bool pushed) {
    // Mouse moves come here one after another during a press; only a real change causes a repaint.
    if (data.pushed == pushed) return;
    data.pushed = pushed;
    redraw(hwnd);
}

// The default push button of the parent looks default only while no other
// push button has the focus, so it is redrawn when a push button's focus changes.
void redraw_default_sibling(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c != hwnd && (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) redraw(c);
}

bool another_push_button_has_focus(HWND hwnd) {
    HWND focus = GetFocus();
    // Only a push button under the same parent counts, so focus in an edit field leaves the
    // default button its look.
    return focus && focus != hwnd && GetParent(focus) == GetParent(hwnd) && is_push_button(focus);
}

// Changes the check mark before telling the parent, so that a parent asking BM_GETCHECK while it
// handles WM_COMMAND gets the new state. BS_AUTO3STATE goes 0, 1, 2 and back to 0.
void click(HWND hwnd, ButtonData& data) {
    if (data.kind == BS_AUTOCHECKBOX)
        data.check = data.check ? 0 : 1;
    else if (data.kind == BS_AUTO3STATE)
        data.check = (data.check + 1) % 3;
    else if (data.kind == BS_AUTORADIOBUTTON)
        data.check = 1;
    if (has_check(data.kind)) redraw(hwnd);
    // The parent may destroy the button in answer; nothing of it is used after.
    SendMessage(GetParent(hwnd), WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)),
                MAKELONG(hwnd.value, BN_CLICKED));
}

// Ends a press of either sort without a click; callers that want one call click() afterwards. The
// flag is cleared before the capture is released, so a nested call finds nothing left to release.
void end_tracking(HWND hwnd, ButtonData& data) {
    if (data.tracking_mouse) {
        data.tracking_mouse = false;
        ReleaseCapture();
    }
    data.space_down = false;
    set_pushed(hwnd, data, false);
}

// Collects what the painter needs into a ButtonView, so that a painter depends on neither
// ButtonData nor the message code.
void paint(HWND hwnd, const ButtonData& data, ButtonPainter painter) {
    Painting painting(hwnd);
    ButtonView view;
    view.hwnd = hwnd;
    GetClientRect(hwnd, &view.client);
    view.kind = data.kind;
    view.id = GetDlgCtrlID(hwnd);
    view.text = text_of(hwnd);
    view.check = data.check;
    view.pushed = data.pushed;
    view.focus = data.focus;
    view.enabled = IsWindowEnabled(hwnd) != 0;
    // A push button with the focus looks default whatever its kind; a BS_DEFPUSHBUTTON without it
    // does so only while no sibling push button has it.
    view.is_default =
        is_push_kind(data.kind) &&
        (data.focus || (data.kind == BS_DEFPUSHBUTTON && !another_push_button_has_focus(hwnd)));
    painter(painting.dc(), view);
}

// The words are signed, because a captured mouse can be left of or above the button: 0xFFFB is -5,
// which lies outside the client area.
POINT point_of(LPARAM lParam) {
    return POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
}

// Three-state kinds keep 0 to 2 and take anything greater as 1; the other kinds take any nonzero
// value as 1. So 2 stays 2 for BS_3STATE but becomes 1 for BS_CHECKBOX. The parent is not told.
LRESULT set_check(HWND hwnd, ButtonData& data, WPARAM wParam) {
    if (!has_check(data.kind)) return 0;
    UINT check = (data.kind == BS_3STATE || data.kind == BS_AUTO3STATE) ? (wParam > 2 ? 1 : wParam)
                                                                        : (wParam ? 1 : 0);
    if (check != data.check) {
        data.check = check;
        redraw(hwnd);
    }
    return 0;
}

} // namespace

bool is_push_button(HWND hwnd) {
    return (SendMessage(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) !=
           0;
}

LRESULT button_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       ButtonPainter painter) {
    if (message == WM_CREATE) {
        buttons().create(hwnd, ButtonData{UINT(GetWindowLong(hwnd, GWL_STYLE) & 0x0F)});
        return 0;
    }
    ButtonData* data = buttons().find(hwnd);
    // Messages that come before WM_CREATE or after WM_DESTROY find no data and get the default
    // handling.
    if (!data) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        if (data->tracking_mouse) ReleaseCapture();
        buttons().erase(hwnd);
        return 0;
    case WM_GETDLGCODE: return dialog_code(data->kind);
    // Claims the background as erased and leaves it to the painter.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, *data, painter); return 0;
    case WM_LBUTTONDOWN:
        if (data->kind == BS_GROUPBOX) return 0;
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // Setting the focus may have sent messages that ended the button.
        if (!(data = buttons().find(hwnd))) return 0;
        // With the capture, the release arrives here even when it happens outside the button.
        SetCapture(hwnd);
        data->tracking_mouse = true;
        set_pushed(hwnd, *data, true);
        return 0;
    case WM_MOUSEMOVE:
        if (data->tracking_mouse) {
            RECT client;
            GetClientRect(hwnd, &client);
            set_pushed(hwnd, *data, PtInRect(&client, point_of(lParam)) != 0);
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!data->tracking_mouse) return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        bool inside = PtInRect(&client, point_of(lParam)) != 0;
        // The press is ended before the click, because `data` may be gone once the parent has
        // answered.
        end_tracking(hwnd, *data);
        if (inside) click(hwnd, *data);
        return 0;
    }
    case WM_KEYDOWN:
        // `space_down` also swallows the repeated WM_KEYDOWN of a held key, and a press by mouse
        // shuts Space out.
        if (wParam == VK_SPACE && !data->tracking_mouse && !data->space_down &&
            data->kind != BS_GROUPBOX) {
            data->space_down = true;
            set_pushed(hwnd, *data, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && data->space_down) {
            end_tracking(hwnd, *data);
            click(hwnd, *data);
        }
        return 0;
    case WM_SETFOCUS:
        data->focus = true;
        note_dialog_focus(hwnd);
        redraw(hwnd);
        if (is_push_kind(data->kind)) redraw_default_sibling(hwnd);
        return 0;
    case WM_KILLFOCUS:
        data->focus = false;
        // Losing the focus gives up a press without a click; a later release of Space then finds
        // `space_down` false.
        end_tracking(hwnd, *data);
        redraw(hwnd);
        if (is_push_kind(data->kind)) redraw_default_sibling(hwnd);
        return 0;
    case WM_ENABLE: redraw(hwnd); return 0;
    case WM_SETTEXT: {
        // The default handling comes first, so that the repaint finds the new text.
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        redraw(hwnd);
        return r;
    }
    case BM_GETCHECK: return has_check(data->kind) ? data->check : 0;
    case BM_SETCHECK: return set_check(hwnd, *data, wParam);
    case BM_GETSTATE:
        // The check state is in the low bits, 4 means pressed and 8 focused: a checked box held
        // down with the focus gives 1 + 4 + 8 = 13.
        return (has_check(data->kind) ? data->check : 0) | (data->pushed ? 0x0004 : 0) |
               (data->focus ? 0x0008 : 0);
    case BM_SETSTATE: set_pushed(hwnd, *data, wParam != 0); return 0;
    case BM_SETSTYLE:
        data->kind = UINT(wParam & 0x0F);
        // Replaces only the four kind bits and keeps the rest of the style.
        SetWindowLong(hwnd, GWL_STYLE,
                      (GetWindowLong(hwnd, GWL_STYLE) & ~0x0FL) | LONG(data->kind));
        if (LOWORD(lParam)) redraw(hwnd);
        return 0;
    case button_click_message: click(hwnd, *data); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK button_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return button_message(hwnd, message, wParam, lParam, paint_standard_button);
}

} // namespace user
