// The "edit" class, single line: a caret and a selection, typing, Backspace
// and Delete, the arrow keys, Home and End (Shift extends the selection),
// the mouse, EM_GETSEL/EM_SETSEL/EM_LIMITTEXT and the window text.
//
// Without ES_AUTOHSCROLL the field never scrolls, so it takes a character
// only while the whole text still fits between its margins; with it, the
// text scrolls to keep the caret in view.
#include <algorithm>
#include <cctype>

#include "user/controls.h"
#include "user/dialog.h"
#include "user/edit_model.h"
#include "user/gdi_scope.h"
#include "user/window_data.h"

namespace user {

namespace {

constexpr size_t default_limit = 30000;

// Lives from WM_CREATE to WM_DESTROY; outside that span edit_window_proc finds no data and leaves
// the message to DefWindowProc.
struct EditData {
    EditModel model;
    // Bounds typing only: text given at creation or by WM_SETTEXT may be longer.
    size_t limit = default_limit;
    int scroll = 0; // pixels of text scrolled out to the left
    bool focus = false;
    bool tracking_mouse = false;
};

WindowData<EditData> edits() {
    return {};
}

DWORD style_of(HWND hwnd) {
    return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

// The text as shown: a password field shows an asterisk for each character.
std::string shown_text(HWND hwnd, std::string_view text) {
    // Painting and measuring both use this text, so caret and mouse positions match the asterisks,
    // and one asterisk per character keeps the indexes the same.
    if (style_of(hwnd) & ES_PASSWORD) return std::string(text.size(), '*');
    return std::string(text);
}

int width_on(HDC hdc, std::string_view text) {
    // GetTextExtent packs the width into the low word and the height into the high word.
    return LOWORD(GetTextExtent(hdc, text.data(), int(text.size())));
}

int text_width(HWND hwnd, std::string_view text) {
    HDC hdc = GetDC(hwnd);
    int w = width_on(hdc, shown_text(hwnd, text));
    ReleaseDC(hwnd, hdc);
    return w;
}

// The width between the margins.
int text_area(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(0, r.right - r.left - 2 * edit_margin);
}

void notify(HWND hwnd, UINT code) {
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)), MAKELONG(hwnd.value, code));
}

void redraw(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Scrolls an automatically scrolling field so that the caret stays in view.
void keep_caret_visible(HWND hwnd, EditData& data) {
    if (!(style_of(hwnd) & ES_AUTOHSCROLL)) {
        data.scroll = 0;
        return;
    }
    int caret_x =
        text_width(hwnd, std::string_view(data.model.text()).substr(0, data.model.caret()));
    int area = text_area(hwnd);
    // With an area of 100, a caret at 130 and no scroll, scroll becomes 30; if the caret then goes
    // back to 10, the next line lowers scroll to 10.
    if (caret_x - data.scroll > area) data.scroll = caret_x - area;
    if (caret_x < data.scroll) data.scroll = caret_x;
}

// The window text kept by the window system follows the field's own.
void sync_window_text(HWND hwnd, const EditData& data) {
    // Called directly, since sending WM_SETTEXT to the field would come back through edit_message
    // and after_change and recurse without end.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(data.model.text().c_str()));
}

void after_move(HWND hwnd, EditData& data) {
    keep_caret_visible(hwnd, data);
    redraw(hwnd);
}

// The window text is brought up to date before the parent hears of the change. EN_CHANGE goes last
// because the parent's handler may destroy this window, and with it data.
void after_change(HWND hwnd, EditData& data) {
    sync_window_text(hwnd, data);
    after_move(hwnd, data);
    notify(hwnd, EN_CHANGE);
}

char cased(HWND hwnd, char c) {
    // std::toupper and std::tolower are undefined for a negative char, so characters above 127 go
    // in as unsigned.
    auto u = static_cast<unsigned char>(c);
    if (style_of(hwnd) & ES_UPPERCASE) return char(std::toupper(u));
    if (style_of(hwnd) & ES_LOWERCASE) return char(std::tolower(u));
    return c;
}

void type_char(HWND hwnd, EditData& data, char c) {
    if (c == '\b') {
        if (data.model.erase_backward()) after_change(hwnd, data);
        return;
    }
    // Control characters such as Tab and Enter are dropped without a beep.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return;
    // Left empty with ES_AUTOHSCROLL, which turns the width test off; otherwise it measures the
    // whole text as it would be after the insertion.
    std::function<bool(std::string_view)> fits;
    if (!(style_of(hwnd) & ES_AUTOHSCROLL)) {
        int area = text_area(hwnd);
        fits = [hwnd, area](std::string_view text) { return text_width(hwnd, text) <= area; };
    }
    if (data.model.type(cased(hwnd, c), data.limit, fits) == EditModel::Typed::Inserted) {
        after_change(hwnd, data);
    } else {
        MessageBeep(0);
        notify(hwnd, EN_MAXTEXT);
    }
}

void press_key(HWND hwnd, EditData& data, UINT key) {
    bool extend = shift_down();
    switch (key) {
    case VK_LEFT:
    case VK_UP: data.model.move_left(extend); break;
    case VK_RIGHT:
    case VK_DOWN: data.model.move_right(extend); break;
    case VK_HOME: data.model.move_home(extend); break;
    case VK_END: data.model.move_end(extend); break;
    case VK_DELETE:
        if (data.model.erase_forward()) after_change(hwnd, data);
        // after_change has already scrolled and redrawn, and a Delete that removed nothing needs
        // neither.
        return;
    default: return;
    }
    after_move(hwnd, data);
}

// The character boundary nearest to x (client pixels).
size_t position_at(HWND hwnd, const EditData& data, int x) {
    // Turns the client position into a distance from the start of the text, which lies scroll
    // pixels left of the margin.
    int want = x - edit_margin + data.scroll;
    const std::string& text = data.model.text();
    size_t best = 0;
    int best_distance = std::abs(want);
    for (size_t i = 1; i <= text.size(); ++i) {
        int d = std::abs(text_width(hwnd, std::string_view(text).substr(0, i)) - want);
        // Strictly less, so a tie goes to the left boundary: with characters 8 pixels wide, 12
        // gives index 1 and 13 gives index 2.
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

void paint(HWND hwnd, const EditData& data) {
    Painting painting(hwnd);
    HDC hdc = painting.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = control_colors(hwnd, hdc, CTLCOLOR_EDIT);
    FillRect(hdc, &client, brush);
    // Comes after control_colors so that the gray wins over a text color set there.
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, color_gray_text);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    std::string shown = shown_text(hwnd, data.model.text());
    int x = client.left + edit_margin - data.scroll;
    int y = client.top + std::max(0, (client.bottom - client.top - tm.tmHeight) / 2);
    SetBkMode(hdc, TRANSPARENT);
    size_t begin = data.model.selection_begin(), end = data.model.selection_end();
    if (!data.focus || begin == end) {
        TextOut(hdc, x, y, shown.c_str(), int(shown.size()));
    } else {
        std::string_view all(shown);
        // Three pieces, each placed by the width of everything before it: with 2 to 4 selected in
        // "abcdef", "ab", then "cd" highlighted, then "ef".
        TextOut(hdc, x, y, shown.c_str(), int(begin));
        int sel_x = x + width_on(hdc, all.substr(0, begin));
        COLORREF text_color = SetTextColor(hdc, color_highlight_text);
        SetBkMode(hdc, OPAQUE);
        COLORREF bk = SetBkColor(hdc, color_highlight);
        TextOut(hdc, sel_x, y, shown.c_str() + begin, int(end - begin));
        SetBkColor(hdc, bk);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, text_color);
        int after_x = x + width_on(hdc, all.substr(0, end));
        TextOut(hdc, after_x, y, shown.c_str() + end, int(shown.size() - end));
    }
    if (data.focus) {
        // A steady caret: a blinking one would wake the program twice a second.
        int caret_x = x + width_on(hdc, std::string_view(shown).substr(0, data.model.caret()));
        fill_solid(
            hdc, RECT{int16_t(caret_x), int16_t(y), int16_t(caret_x + 1), int16_t(y + tm.tmHeight)},
            color_black);
    }
}

LRESULT get_text(const EditData& data, WPARAM max, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || max == 0) return 0;
    // max counts the terminating zero: with max 5, "window" is cut to "wind" and 4 is returned. A
    // max of 0 has to be turned away above, or the subtraction would wrap.
    size_t n = std::min<size_t>(data.model.text().size(), size_t(max) - 1);
    std::copy_n(data.model.text().data(), n, out);
    out[n] = '\0';
    return LRESULT(n);
}

void set_selection(HWND hwnd, EditData& data, LPARAM lParam) {
    UINT start = LOWORD(lParam), end = HIWORD(lParam);
    // A start of 0xFFFF drops the selection where the caret is. Otherwise select holds both ends
    // to the text, so 0 and 0xFFFF in a text of 5 characters select 0 to 5.
    if (start == 0xFFFF)
        data.model.select(data.model.caret(), data.model.caret());
    else
        data.model.select(start, end);
    after_move(hwnd, data);
}

POINT point_of(LPARAM lParam) {
    // Signed, because during a captured drag the pointer can be left of or above the field: 0xFFFB
    // is -5.
    return POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
}

LRESULT edit_message(HWND hwnd, EditData& data, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        if (data.tracking_mouse) ReleaseCapture();
        // data refers to what is erased here, so nothing may use it afterwards.
        edits().erase(hwnd);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd, data); return 0;
    case WM_CHAR: type_char(hwnd, data, char(wParam)); return 0;
    case WM_KEYDOWN: press_key(hwnd, data, wParam); return 0;
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<const char*>(lParam);
        data.model.set_text(text ? text : "");
        after_change(hwnd, data);
        return TRUE;
    }
    case WM_GETTEXT: return get_text(data, wParam, lParam);
    case WM_GETTEXTLENGTH: return LRESULT(data.model.text().size());
    case EM_GETSEL: return MAKELONG(data.model.selection_begin(), data.model.selection_end());
    case EM_SETSEL: set_selection(hwnd, data, lParam); return 0;
    // Zero asks for 65535, not for default_limit. Text already longer is not cut.
    case EM_LIMITTEXT: data.limit = wParam ? size_t(wParam) : 0xFFFF; return 0;
    case WM_SETFOCUS:
        data.focus = true;
        note_dialog_focus(hwnd);
        redraw(hwnd);
        notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        data.focus = false;
        if (data.tracking_mouse) {
            data.tracking_mouse = false;
            ReleaseCapture();
        }
        redraw(hwnd);
        notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd) SetFocus(hwnd);
        // SetFocus sends messages whose handlers may destroy this window, so the data is looked up
        // again instead of using the reference.
        EditData* still = edits().find(hwnd);
        if (!still) return 0;
        still->model.move_to(position_at(hwnd, *still, point_of(lParam).x),
                             (wParam & MK_SHIFT) != 0);
        // Capture keeps the moves coming when the pointer leaves the field, so the drag can go on.
        SetCapture(hwnd);
        still->tracking_mouse = true;
        after_move(hwnd, *still);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (data.tracking_mouse) {
            data.model.move_to(position_at(hwnd, data, point_of(lParam).x), true);
            after_move(hwnd, data);
        }
        return 0;
    case WM_LBUTTONUP:
        if (data.tracking_mouse) {
            data.tracking_mouse = false;
            ReleaseCapture();
        }
        return 0;
    case WM_ENABLE: redraw(hwnd); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT CALLBACK edit_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // No EN_CHANGE goes out for the initial text, which is set on the model directly.
        if (EditData* data = edits().create(hwnd))
            data->model.set_text(cs && cs->lpszName ? cs->lpszName : "");
        return 0;
    }
    EditData* data = edits().find(hwnd);
    if (!data) return DefWindowProc(hwnd, message, wParam, lParam);
    return edit_message(hwnd, *data, message, wParam, lParam);
}

} // namespace user
