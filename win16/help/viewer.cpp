#include "help/viewer.h"

#include <algorithm>

#include "help/layout.h"

namespace help {

namespace {

constexpr char class_name[] = "ZandorixHelp";
constexpr int bar_height = 26;   // the button bar at the top
constexpr int scroll_width = 16; // the scroll bar at the right
constexpr int id_contents = 10, id_back = 11;
constexpr COLORREF link_colour = RGB(0, 128, 0);

struct Viewer {
    HWND hwnd;
    HWND contents, back;
    std::shared_ptr<const HelpFile> file;
    std::string path;
    const Topic* topic = nullptr;
    std::vector<std::string> history; // names of the topics before this one
    Layout layout;
    int scroll = 0;
};

// The one help window of the task, while it is open.
std::unique_ptr<Viewer>& viewer() {
    static std::unique_ptr<Viewer> v;
    return v;
}

Viewer* open_viewer() {
    auto& v = viewer();
    if (v && !IsWindow(v->hwnd)) v.reset();
    return v.get();
}

RECT text_area(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    r.top = bar_height;
    r.right = int16_t(std::max<int>(r.left, r.right - scroll_width));
    return r;
}

int view_height(HWND hwnd) {
    RECT r = text_area(hwnd);
    return std::max(0, r.bottom - r.top);
}

int max_scroll(const Viewer& v) {
    return std::max(0, v.layout.height - view_height(v.hwnd));
}

void relayout(Viewer& v) {
    RECT area = text_area(v.hwnd);
    HDC hdc = GetDC(v.hwnd);
    v.layout = lay_out(*v.topic, area.right - area.left, [hdc](const std::string& s) {
        return int(LOWORD(GetTextExtent(hdc, s.c_str(), int(s.size()))));
    });
    ReleaseDC(v.hwnd, hdc);
    v.scroll = std::clamp(v.scroll, 0, max_scroll(v));
}

void go_to(Viewer& v, const Topic& topic, bool remember) {
    if (remember && v.topic) v.history.push_back(v.topic->name);
    v.topic = &topic;
    v.scroll = 0;
    relayout(v);
    EnableWindow(v.back, !v.history.empty());
    std::string caption = "Zandorix Help - " + topic.title;
    SetWindowText(v.hwnd, caption.c_str());
    InvalidateRect(v.hwnd, nullptr, TRUE);
}

void scroll_to(Viewer& v, int y) {
    int to = std::clamp(y, 0, max_scroll(v));
    if (to == v.scroll) return;
    v.scroll = to;
    RECT r;
    GetClientRect(v.hwnd, &r);
    r.top = bar_height;
    InvalidateRect(v.hwnd, &r, TRUE);
}

// The scroll bar's thumb, or an empty rectangle when the topic fits.
RECT thumb(const Viewer& v) {
    RECT bar;
    GetClientRect(v.hwnd, &bar);
    bar.top = bar_height;
    bar.left = int16_t(std::max<int>(0, bar.right - scroll_width));
    int track = bar.bottom - bar.top;
    if (v.layout.height <= track || track <= 0) return RECT{};
    int size = std::max(8, track * track / v.layout.height);
    int top = bar.top + (track - size) * v.scroll / std::max(1, max_scroll(v));
    return RECT{bar.left, int16_t(top), bar.right, int16_t(top + size)};
}

void paint(Viewer& v, HDC hdc) {
    RECT client;
    GetClientRect(v.hwnd, &client);
    RECT bar{0, 0, client.right, bar_height};
    FillRect(hdc, &bar, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    HPEN old_pen = HPEN(SelectObject(hdc, GetStockObject(BLACK_PEN)));
    MoveTo(hdc, 0, bar_height - 1);
    LineTo(hdc, client.right, bar_height - 1);

    RECT area = text_area(v.hwnd);
    FillRect(hdc, &area, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetBkMode(hdc, TRANSPARENT);
    HPEN link_pen = CreatePen(PS_SOLID, 1, link_colour);
    for (const PlacedRun& run : v.layout.runs) {
        int x = area.left + run.x, y = area.top + run.y - v.scroll;
        if (y + line_height <= area.top || y >= area.bottom) continue;
        SetTextColor(hdc, run.target.empty() ? RGB(0, 0, 0) : link_colour);
        TextOut(hdc, x, y, run.text.c_str(), int(run.text.size()));
        if (!run.target.empty()) {
            SelectObject(hdc, link_pen);
            MoveTo(hdc, x, y + line_height - 2);
            LineTo(hdc, x + run.width, y + line_height - 2);
        }
    }
    SelectObject(hdc, old_pen);
    DeleteObject(link_pen);
    for (POINT b : v.layout.bullets) {
        RECT dot{int16_t(area.left + b.x), int16_t(area.top + b.y - v.scroll),
                 int16_t(area.left + b.x + 4), int16_t(area.top + b.y - v.scroll + 4)};
        if (dot.top >= area.top) FillRect(hdc, &dot, HBRUSH(GetStockObject(BLACK_BRUSH)));
    }

    RECT track{area.right, bar_height, client.right, client.bottom};
    FillRect(hdc, &track, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
    RECT t = thumb(v);
    if (!IsRectEmpty(&t)) FillRect(hdc, &t, HBRUSH(GetStockObject(GRAY_BRUSH)));
}

// The link under a point of the client area, if any.
const PlacedRun* link_at(const Viewer& v, POINT p) {
    RECT area = text_area(v.hwnd);
    if (!PtInRect(&area, p)) return nullptr;
    for (const PlacedRun& run : v.layout.runs) {
        int x = area.left + run.x, y = area.top + run.y - v.scroll;
        if (!run.target.empty() && p.x >= x && p.x < x + run.width && p.y >= y &&
            p.y < y + line_height)
            return &run;
    }
    return nullptr;
}

void click(Viewer& v, POINT p) {
    RECT area = text_area(v.hwnd);
    if (p.x >= area.right && p.y >= bar_height) {
        RECT t = thumb(v);
        int page = view_height(v.hwnd) - line_height;
        if (p.y < t.top) scroll_to(v, v.scroll - page);
        if (p.y >= t.bottom) scroll_to(v, v.scroll + page);
        return;
    }
    if (const PlacedRun* link = link_at(v, p))
        if (const Topic* to = v.file->by_name(link->target)) go_to(v, *to, true);
}

void key(Viewer& v, WPARAM vk) {
    int page = view_height(v.hwnd) - line_height;
    switch (vk) {
    case VK_UP: scroll_to(v, v.scroll - line_height); break;
    case VK_DOWN: scroll_to(v, v.scroll + line_height); break;
    case VK_PRIOR: scroll_to(v, v.scroll - page); break;
    case VK_NEXT: scroll_to(v, v.scroll + page); break;
    case VK_HOME: scroll_to(v, 0); break;
    case VK_END: scroll_to(v, max_scroll(v)); break;
    case VK_ESCAPE: DestroyWindow(v.hwnd); break;
    }
}

void command(Viewer& v, WPARAM id) {
    if (id == id_contents) {
        if (const Topic* index = v.file->by_name("index")) go_to(v, *index, true);
    } else if (id == id_back && !v.history.empty()) {
        const Topic* to = v.file->by_name(v.history.back());
        v.history.pop_back();
        if (to) go_to(v, *to, false);
    }
    SetFocus(v.hwnd);
}

LRESULT CALLBACK HELPWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent while the window is being made come before its handle is
    // known, and go to the default handling.
    Viewer* v = viewer().get();
    if (!v || v->hwnd != hwnd) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        paint(*v, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        if (v->topic) relayout(*v);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        click(*v, POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))});
        return 0;
    case WM_KEYDOWN: key(*v, wParam); return 0;
    case WM_COMMAND: command(*v, wParam); return 0;
    case WM_DESTROY: viewer().reset(); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void register_class() {
    WNDCLASS wc{};
    if (GetClassInfo(HINSTANCE(), class_name, &wc)) return;
    wc.lpfnWndProc = HELPWNDPROC;
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = class_name;
    RegisterClass(&wc);
}

HWND make_button(HWND parent, const char* text, int x, int id) {
    return CreateWindow("button", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 3, 72, 20, parent,
                        HMENU(uint16_t(id)), HINSTANCE(), nullptr);
}

} // namespace

void show_topic(std::shared_ptr<const HelpFile> file, const std::string& path, const Topic& topic) {
    Viewer* v = open_viewer();
    if (v && v->path != path) {
        DestroyWindow(v->hwnd);
        v = nullptr;
    }
    if (!v) {
        register_class();
        auto made = std::make_unique<Viewer>();
        made->file = std::move(file);
        made->path = path;
        Viewer* raw = made.get();
        viewer() = std::move(made);
        raw->hwnd = CreateWindow(class_name, "Zandorix Help", WS_OVERLAPPEDWINDOW, 240, 40, 400,
                                 360, HWND(), HMENU(), HINSTANCE(), nullptr);
        if (!raw->hwnd) {
            viewer().reset();
            return;
        }
        raw->contents = make_button(raw->hwnd, "&Contents", 4, id_contents);
        raw->back = make_button(raw->hwnd, "&Back", 80, id_back);
        v = raw;
        go_to(*v, topic, false);
        ShowWindow(v->hwnd, SW_SHOWNORMAL);
    } else {
        // The topic belongs to the file just read, which replaces the old one.
        if (v->topic) v->history.push_back(v->topic->name);
        v->topic = nullptr;
        v->file = std::move(file);
        go_to(*v, topic, false);
        ShowWindow(v->hwnd, SW_RESTORE);
    }
    SetActiveWindow(v->hwnd);
    SetFocus(v->hwnd);
}

void close_viewer() {
    if (Viewer* v = open_viewer()) DestroyWindow(v->hwnd);
}

} // namespace help
