/*
 * Turns a text, a caption and a style into a dialog layout, runs it modally and returns the id of
 * the button that ended it. The style is the single source for the buttons: the layout, the
 * default button, the Escape answer and the dialog procedure all derive them from it through
 * message_box_buttons, so they cannot disagree. The procedure gets the style through the dialog's
 * init parameter, which points to a local of message_box.
 */
#include "user/msgbox.h"

#include <algorithm>
#include <string>

#include "gdi/font.h"
#include "user/controls.h"
#include "user/dialog_state.h"

namespace user {

const MessageBoxLook standard_message_box_look{"", "button", 40, 14, 16};

namespace {

// What the dialog procedure needs to know of its box. It lives on the stack of message_box, so the
// pointer to it holds only while run_modal_dialog has not returned.
struct BoxInfo {
    UINT style;
};

std::vector<MessageBoxButton> buttons_of_type(UINT type) {
    switch (type) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

// The system icon an MB_ICON* style names, by number; 0 for none.
int icon_of(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return 32513;
    case MB_ICONQUESTION: return 32514;
    case MB_ICONEXCLAMATION: return 32515;
    case MB_ICONASTERISK: return 32516;
    default: return 0;
    }
}

bool is_answer(UINT style, int id) {
    for (const MessageBoxButton& b : message_box_buttons(style))
        if (b.id == id) return true;
    return false;
}

BOOL CALLBACK message_box_proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        UINT style = reinterpret_cast<const BoxInfo*>(lParam)->style;
        SetFocus(GetDlgItem(hDlg, message_box_default(style)));
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
        // focus to a control of its own choice.
        return FALSE;
    }
    case WM_COMMAND: {
        UINT style = reinterpret_cast<const BoxInfo*>(dialog_init_param(hDlg))->style;
        int id = int(wParam);
        // IDCANCEL can come without a Cancel button, as Escape sends it. A box with OK alone then
        // answers IDOK; MB_YESNO has no escape answer, so the command is swallowed and the box
        // stays up.
        if (id == IDCANCEL && !is_answer(style, IDCANCEL)) {
            if (int answer = message_box_escape(style)) EndDialog(hDlg, answer);
            return TRUE;
        }
        // Commands from controls that are not answers, such as the text or the icon, must not end
        // the dialog.
        if (!is_answer(style, id)) return FALSE;
        EndDialog(hDlg, id);
        return TRUE;
    }
    default: return FALSE;
    }
}

DialogItem item(const char* cls, std::string text, uint16_t id, DWORD style, int x, int y, int w,
                int h) {
    DialogItem i;
    i.class_name = cls;
    i.text = std::move(text);
    i.id = id;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.rect = RECT{int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + h)};
    return i;
}

} // namespace

std::vector<MessageBoxButton> message_box_buttons(UINT style) {
    return buttons_of_type(style & MB_TYPEMASK);
}

int message_box_default(UINT style) {
    std::vector<MessageBoxButton> buttons = message_box_buttons(style);
    // The shift turns the MB_DEFBUTTON* bits into an index from 0. MB_YESNO with MB_DEFBUTTON3
    // gives index 2 of two buttons, so the first one, IDYES, is taken.
    size_t index = (style & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0].id;
}

int message_box_escape(UINT style) {
    std::vector<MessageBoxButton> buttons = message_box_buttons(style);
    if (is_answer(style, IDCANCEL)) return IDCANCEL;
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

DialogLayout message_box_layout(std::string_view text, std::string_view caption, UINT style,
                                const MessageBoxLook& look) {
    const gdi::BitmapFont& font = gdi::system_font();
    Measure measure = [&font](std::string_view s) { return font.text_width(s); };
    const int cx = font.metrics().tmAveCharWidth, cy = font.metrics().tmHeight;
    const int margin = 2 * cx, gap = 2 * cx;

    // The lines serve only to measure the text; the static control below gets the text unsplit.
    std::vector<std::string> lines =
        wrap_text(text, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, measure);
    int text_w = 0;
    for (const std::string& line : lines)
        text_w = std::max(text_w, measure(line));
    int text_h = int(lines.size()) * cy;

    int icon = icon_of(style);
    int icon_w = icon ? GetSystemMetrics(SM_CXICON) : 0;
    int icon_h = icon ? GetSystemMetrics(SM_CYICON) : 0;

    std::vector<MessageBoxButton> buttons = message_box_buttons(style);
    int button_w = dialog_x_to_pixels(look.button_width);
    for (const MessageBoxButton& b : buttons)
        button_w = std::max(button_w, measure(without_prefix(b.label)) + look.button_padding);
    int button_h = dialog_y_to_pixels(look.button_height);
    // There is at least one button for every style, so size() - 1 cannot wrap below 0. Three
    // buttons of 80 with gaps of 16 make a row of 272.
    int row_w = int(buttons.size()) * button_w + int(buttons.size() - 1) * gap;

    int content_w = icon_w + (icon ? gap : 0) + text_w;
    int content_h = std::max(icon_h, text_h);
    // Wide enough for its caption too, beside the system menu's box.
    int caption_w = measure(caption) + 2 * cy;
    int client_w = std::max({content_w, row_w, caption_w}) + 2 * margin;
    // One margin each above the content, between it and the buttons, and below them.
    int client_h = margin + content_h + margin + button_h + margin;

    DialogLayout layout;
    layout.class_name = look.dialog_class;
    layout.caption = std::string(caption);
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // It is the client area that is centred; the frame and caption come on top of it.
    int left = (GetSystemMetrics(SM_CXSCREEN) - client_w) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - client_h) / 2;
    layout.client =
        RECT{int16_t(left), int16_t(top), int16_t(left + client_w), int16_t(top + client_h)};

    int x = (client_w - content_w) / 2;
    // SS_NOPREFIX keeps an "&" in the message as a character. The lower of text and icon is
    // centred on the other: a text 16 high beside an icon of 32 starts 8 pixels below the margin.
    layout.items.push_back(item("static", std::string(text), message_box_text_id,
                                (icon ? SS_LEFT : SS_CENTER) | SS_NOPREFIX,
                                x + icon_w + (icon ? gap : 0), margin + (content_h - text_h) / 2,
                                text_w, text_h));
    // The text of an SS_ICON control names its icon; "#" and a number stand for a numeric resource
    // id.
    if (icon)
        layout.items.push_back(item("static", "#" + std::to_string(icon), message_box_icon_id,
                                    SS_ICON, x, margin + (content_h - icon_h) / 2, icon_w, icon_h));
    int bx = (client_w - row_w) / 2, by = margin + content_h + margin;
    int default_id = message_box_default(style);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Only the first button starts a group, so the whole row is one group for the arrow keys,
        // while Tab can stop at each button.
        DWORD s = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                  (buttons[i].id == default_id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        layout.items.push_back(item(look.button_class, buttons[i].label, uint16_t(buttons[i].id), s,
                                    bx + int(i) * (button_w + gap), by, button_w, button_h));
    }
    return layout;
}

// Boxes of every look run with the same procedure, so comparing it recognises them all, whatever
// their dialog class.
bool is_message_box(HWND hwnd) {
    std::shared_ptr<DialogState> state = dialog_state(hwnd);
    return state && state->proc == message_box_proc;
}

int message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT style, const MessageBoxLook& look) {
    DialogLayout layout =
        message_box_layout(text ? text : "", caption ? caption : "Error", style, look);
    BoxInfo info{style};
    // Unlike message_box_escape this is never 0: without a Cancel button it falls back to the
    // default one, so MB_YESNO with MB_DEFBUTTON2 gives IDNO.
    int quit_answer = is_answer(style, IDCANCEL) ? IDCANCEL : message_box_default(style);
    MessageBeep(style & MB_ICONMASK);
    return run_modal_dialog(layout, HINSTANCE(), owner, message_box_proc,
                            reinterpret_cast<LPARAM>(&info), quit_answer);
}

} // namespace user

int MessageBox(HWND parent, LPCSTR text, LPCSTR caption, UINT style) {
    return user::message_box(parent, text, caption, style, user::standard_message_box_look);
}
