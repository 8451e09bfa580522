// The "static" class: text (left, centred or right, wrapped at blanks and at
// "\n"), an icon, or a plain rectangle or frame. It takes no input.
#include "user/controls.h"
#include "user/gdi_scope.h"
#include "user/window_data.h"

namespace user {

namespace {

struct StaticData {
    HICON icon;
    // Drawn without a brush of its own last time: what it showed can only be
    // wiped by its parent's background.
    bool transparent = false;
};

WindowData<StaticData> statics() {
    return {};
}

UINT kind_of(HWND hwnd) {
    return UINT(GetWindowLong(hwnd, GWL_STYLE) & 0x0F);
}

std::string text_of(HWND hwnd) {
    std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

// An icon named by the control's text: a name, or "#number". The program's
// own icons come first, then the system's.
HICON load_named_icon(HINSTANCE instance, const std::string& name) {
    if (name.empty()) return HICON();
    HICON icon = LoadIcon(instance, name.c_str());
    if (icon || name[0] != '#' || name.size() > 6) return icon;
    unsigned number = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return icon;
        number = number * 10 + unsigned(c - '0');
    }
    return number <= 0xFFFF ? LoadIcon(HINSTANCE(), MAKEINTRESOURCE(number)) : icon;
}

void fit_to_icon(HWND hwnd) {
    // An icon control takes the size of its icon, whatever the template said.
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT at{r.left, r.top};
    if (HWND parent = GetParent(hwnd)) ScreenToClient(parent, &at);
    MoveWindow(hwnd, at.x, at.y, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), FALSE);
}

// Asks for the control to be drawn anew; a transparent one has its parent
// draw the background under it first.
void redraw(HWND hwnd) {
    StaticData* data = statics().find(hwnd);
    HWND parent = GetParent(hwnd);
    if (!data || !data->transparent || !parent) return InvalidateRect(hwnd, nullptr, FALSE);
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(parent, &tl);
    ScreenToClient(parent, &br);
    RECT in_parent{tl.x, tl.y, br.x, br.y};
    InvalidateRect(parent, &in_parent, TRUE);
}

void paint_text(HWND hwnd, HDC hdc, const RECT& client, UINT kind) {
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, color_gray_text);
    SetBkMode(hdc, TRANSPARENT);
    bool prefix = !(GetWindowLong(hwnd, GWL_STYLE) & SS_NOPREFIX);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    std::string text = text_of(hwnd);
    Measure measure = [&](std::string_view piece) {
        std::string shown = prefix ? without_prefix(piece) : std::string(piece);
        return int(LOWORD(GetTextExtent(hdc, shown.c_str(), int(shown.size()))));
    };
    // A control with room for one line only shows that line unbroken (cut at
    // its edge), rather than a first word with the rest wrapped out of sight.
    bool one_line = kind == SS_SIMPLE || client.bottom - client.top < 2 * tm.tmHeight;
    std::vector<std::string> lines =
        wrap_text(text, one_line ? 0x7FFF : client.right - client.left, measure);
    UINT align = kind == SS_CENTER ? DT_CENTER : kind == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    UINT format = DT_SINGLELINE | DT_TOP | align | (prefix ? 0 : DT_NOPREFIX);
    int y = client.top;
    for (const std::string& line : lines) {
        if (y >= client.bottom) break;
        RECT r{client.left, int16_t(y), client.right, int16_t(y + tm.tmHeight)};
        DrawText(hdc, line.c_str(), int(line.size()), &r, format);
        y += tm.tmHeight + tm.tmExternalLeading;
    }
}

void paint(HWND hwnd) {
    Painting painting(hwnd);
    HDC hdc = painting.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = control_colors(hwnd, hdc, CTLCOLOR_STATIC);
    bool transparent = HGDIOBJ(brush) == GetStockObject(NULL_BRUSH);
    if (StaticData* data = statics().find(hwnd)) data->transparent = transparent;
    UINT kind = kind_of(hwnd);
    switch (kind) {
    case SS_BLACKRECT: return fill_solid(hdc, client, color_black);
    case SS_GRAYRECT: return fill_solid(hdc, client, color_shadow);
    case SS_WHITERECT: return fill_solid(hdc, client, color_white);
    case SS_BLACKFRAME: return frame_solid(hdc, client, color_black);
    case SS_GRAYFRAME: return frame_solid(hdc, client, color_shadow);
    case SS_WHITEFRAME: return frame_solid(hdc, client, color_white);
    default: break;
    }
    if (!transparent) FillRect(hdc, &client, brush);
    if (kind == SS_ICON) {
        StaticData* data = statics().find(hwnd);
        if (data && data->icon) DrawIcon(hdc, 0, 0, data->icon);
        return;
    }
    paint_text(hwnd, hdc, client, kind);
}

} // namespace

LRESULT CALLBACK static_window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        StaticData* data = statics().create(hwnd);
        if (data && kind_of(hwnd) == SS_ICON) {
            auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            data->icon = load_named_icon(cs->hInstance, cs->lpszName ? cs->lpszName : "");
            fit_to_icon(hwnd);
        }
        return 0;
    }
    case WM_DESTROY: statics().erase(hwnd); return 0;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ENABLE: redraw(hwnd); return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        redraw(hwnd);
        return r;
    }
    case STM_SETICON: {
        StaticData* data = statics().find(hwnd);
        if (!data) return 0;
        HICON old = data->icon;
        data->icon = HICON(uint16_t(wParam));
        redraw(hwnd);
        return old.value;
    }
    case STM_GETICON: {
        StaticData* data = statics().find(hwnd);
        return data ? data->icon.value : 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace user
