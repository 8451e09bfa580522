// The help window: its making, its window procedure, and moving from topic to topic.
#include "help/viewer.h"

#include <algorithm>

#include "help/engine.h"
#include "help/viewer_state.h"
#include "user/controls.h"
#include "user/input.h"
#include "user/metrics.h"

namespace help {

namespace {

// Runs the help window from creation to destruction and shows one topic of a help file at a time.
// The state lives in a Viewer that the current Engine owns, so the window procedure and the entry
// points fetch it from there. Input messages are handed to handlers that come back here through
// go_to, scroll_to and command, which change the state and invalidate what has to be repainted. A
// new topic or size runs relayout, on whose height the scroll range and thumb depend. Destroying
// the window frees the Viewer, so pointers to it must not be used afterwards.
constexpr char class_name[] = "ZandorixHelp";
constexpr char button_class[] = "ZandorixHelpButton";

// The engine's; nothing without one.
Viewer* viewer() {
    Engine* engine = Engine::current();
    return engine ? engine->viewer().get() : nullptr;
}

void drop_viewer() {
    if (Engine* engine = Engine::current()) engine->viewer().reset();
}

// Wraps the topic to the text area's width, measuring with the window's own device context. The
// scroll offset is clamped last, because track_of reads the height of the new layout: a wider
// window can make the topic shorter and leave the old offset past its end.
void relayout(Viewer& v) {
    RECT area = text_area(v.hwnd);
    HDC hdc = GetDC(v.hwnd);
    v.layout = lay_out(*v.topic, area.right - area.left, [hdc](const std::string& s) {
        return int(LOWORD(GetTextExtent(hdc, s.c_str(), int(s.size()))));
    });
    ReleaseDC(v.hwnd, hdc);
    v.scroll = std::clamp(v.scroll, 0, max_scroll(track_of(v)));
}

POINT point_of(LPARAM lParam) {
    // The halves are read as signed, since a captured mouse can lie left of or above the client
    // area: 0xFFFE means -2, not 65534.
    return POINT{int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam))};
}

LRESULT CALLBACK HELPWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent while the window is being made come before its handle is
    // known, and go to the default handling.
    Viewer* v = viewer();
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
        // There is no topic yet between the window's creation and the first go_to.
        if (v->topic) relayout(*v);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: on_press(*v, point_of(lParam)); return 0;
    case WM_MOUSEMOVE: on_move(*v, point_of(lParam)); return 0;
    case WM_LBUTTONUP: on_release(*v); return 0;
    case user::wheel_message: on_wheel(*v, int16_t(uint16_t(wParam))); return 0;
    case WM_KEYDOWN:
        // Escape destroys the window inside on_key, which frees the Viewer, so v is not touched
        // after a handled key.
        if (on_key(*v, wParam)) return 0;
        break;
    case WM_CHAR:
        if (on_char(*v, wParam)) return 0;
        break;
    case WM_SYSCHAR:
        // Alt with a button's letter presses it; any other goes to the system menu.
        if (on_char(*v, wParam)) return 0;
        break;
    case WM_COMMAND: command(*v, wParam); return 0;
    case user::access_document_message:
        return describe_topic(*v, *reinterpret_cast<user::AccessNode*>(lParam));
    case WM_DESTROY:
        // The drag is ended first, since drop_viewer frees v.
        if (v->drag_offset) ReleaseCapture();
        drop_viewer();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The buttons of the bar: push buttons that hand the keyboard back to the
// help window once the mouse lets them go, so that the keys keep working the
// topic, as they did in the help window of Windows 3.1.
LRESULT CALLBACK HELPBUTTONPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Fetched before the message is handled, because a click may run a command that destroys this
    // button; the IsWindow test below is there for the same reason.
    HWND parent = GetParent(hwnd);
    LRESULT r = user::button_message(hwnd, message, wParam, lParam, user::paint_standard_button);
    if (message == WM_LBUTTONUP && IsWindow(hwnd) && GetFocus() == hwnd) SetFocus(parent);
    return r;
}

void register_classes() {
    WNDCLASS wc{};
    // Registers only when the class is not known yet, so each new help window can call this again.
    if (!GetClassInfo(HINSTANCE(), class_name, &wc)) {
        wc.lpfnWndProc = HELPWNDPROC;
        wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = class_name;
        RegisterClass(&wc);
    }
    WNDCLASS bc{};
    if (!GetClassInfo(HINSTANCE(), button_class, &bc)) {
        bc.lpfnWndProc = HELPBUTTONPROC;
        bc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        bc.lpszClassName = button_class;
        RegisterClass(&bc);
    }
}

HWND make_button(HWND parent, const char* text, int x, int id) {
    // The id travels in the menu argument, as for any child window, and comes back in WM_COMMAND.
    // At width 72, a button at x 4 ends at 76, leaving 4 pixels before the one at 80.
    return CreateWindow(button_class, text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 3, 72, 20,
                        parent, HMENU(uint16_t(id)), HINSTANCE(), nullptr);
}

} // namespace

Viewer* open_viewer() {
    // Drops state whose window no longer exists, so that callers get either a live window or null.
    if (Viewer* v = viewer(); v && !IsWindow(v->hwnd)) drop_viewer();
    return viewer();
}

RECT text_area(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    r.top = bar_height;
    // A window narrower than the scroll bar gets an empty text area rather than a negative width.
    r.right = int16_t(std::max<int>(r.left, r.right - scroll_width));
    return r;
}

int view_height(HWND hwnd) {
    RECT r = text_area(hwnd);
    return std::max(0, r.bottom - r.top);
}

Track track_of(const Viewer& v) {
    int view = view_height(v.hwnd);
    // The track is as tall as the view, since the bar runs beside the text.
    return Track{bar_height, view, v.layout.height, view};
}

RECT thumb_rect(const Viewer& v) {
    Thumb t = thumb_of(track_of(v), v.scroll);
    // An empty rectangle stands for no thumb; on_press tests for it before paging or dragging.
    if (t.size == 0) return RECT{};
    RECT client;
    GetClientRect(v.hwnd, &client);
    int left = std::max<int>(0, client.right - scroll_width);
    return RECT{int16_t(left), int16_t(t.top), client.right, int16_t(t.top + t.size)};
}

// The Viewer keeps only a pointer to the topic, so it must belong to v.file. The topic being left
// is recorded before the pointer changes, and by name, so that the history stays usable when the
// file is replaced.
void go_to(Viewer& v, const Topic& topic, bool remember) {
    if (remember && v.topic) v.history.push_back(v.topic->name);
    v.topic = &topic;
    v.scroll = 0;
    v.selected = -1;
    relayout(v);
    EnableWindow(v.back, !v.history.empty());
    std::string caption = "Zandorix Help - " + topic.title;
    SetWindowText(v.hwnd, caption.c_str());
    InvalidateRect(v.hwnd, nullptr, TRUE);
}

void scroll_to(Viewer& v, int y) {
    int to = std::clamp(y, 0, max_scroll(track_of(v)));
    // At either end of the topic a further step changes nothing and repaints nothing.
    if (to == v.scroll) return;
    v.scroll = to;
    user::note_access_change(); // the links in view are others
    RECT r;
    GetClientRect(v.hwnd, &r);
    // Everything below the button bar is repainted, the scroll bar included, as the thumb moves
    // with the text.
    r.top = bar_height;
    InvalidateRect(v.hwnd, &r, TRUE);
}

void command(Viewer& v, WPARAM id) {
    if (id == id_contents) {
        if (const Topic* index = v.file->by_name("index")) go_to(v, *index, true);
    } else if (id == id_back && !v.history.empty()) {
        // Looked up before the pop, which destroys the name. Going back does not remember the
        // topic left: with history A, B while C is shown, Back shows B and leaves only A.
        const Topic* to = v.file->by_name(v.history.back());
        v.history.pop_back();
        if (to) go_to(v, *to, false);
    }
    SetFocus(v.hwnd);
}

void show_topic(std::shared_ptr<const HelpFile> file, const std::string& path, const Topic& topic) {
    Viewer* v = open_viewer();
    if (v && v->path != path) {
        // WM_DESTROY frees the old Viewer during this call, so a different file starts with a new
        // window and an empty history.
        DestroyWindow(v->hwnd);
        v = nullptr;
    }
    if (!v) {
        Engine* engine = Engine::current();
        if (!engine) return;
        register_classes();
        auto made = std::make_unique<Viewer>();
        made->file = std::move(file);
        made->path = path;
        Viewer* raw = made.get();
        // The engine takes ownership before the window exists; raw stays valid because moving the
        // pointer does not move the Viewer. Until hwnd is set below, the window procedure leaves
        // messages to the default handling.
        engine->viewer() = std::move(made);
        // Right of the game's window, or as near as a small screen allows.
        RECT place = user::onto_screen(240, 40, 400, 360);
        raw->hwnd = CreateWindow(class_name, "Zandorix Help", WS_OVERLAPPEDWINDOW, place.left,
                                 place.top, place.right - place.left, place.bottom - place.top,
                                 HWND(), HMENU(), HINSTANCE(), nullptr);
        if (!raw->hwnd) {
            drop_viewer();
            return;
        }
        user::take_wheel(raw->hwnd);
        raw->contents = make_button(raw->hwnd, "&Contents", 4, id_contents);
        raw->back = make_button(raw->hwnd, "&Back", 80, id_back);
        v = raw;
        go_to(*v, topic, false);
        ShowWindow(v->hwnd, SW_SHOWNORMAL);
    } else {
        // The topic belongs to the file just read, which replaces the old one.
        if (v->topic) v->history.push_back(v->topic->name);
        // Cleared before the file is replaced, since the old topic may go with the old file. The
        // name was saved just above, so go_to is told not to remember.
        v->topic = nullptr;
        v->file = std::move(file);
        go_to(*v, topic, false);
        ShowWindow(v->hwnd, SW_RESTORE);
    }
    SetActiveWindow(v->hwnd);
    SetFocus(v->hwnd);
}

void close_viewer() {
    // The state needs no separate cleanup: WM_DESTROY drops it.
    if (Viewer* v = open_viewer()) DestroyWindow(v->hwnd);
}

std::optional<ViewerInfo> inspect_viewer() {
    Viewer* v = open_viewer();
    if (!v || !v->topic) return std::nullopt;
    return ViewerInfo{v->hwnd,     v->topic->name, v->scroll, max_scroll(track_of(*v)),
                      v->selected, thumb_rect(*v)};
}

} // namespace help
