#include "probe.h"

#include <algorithm>

#include "host/headless/headless.h"
#include "user/inspect.h"
#include "user/menu.h"
#include "user/menu_popup.h"
#include "user/nonclient.h"

namespace menus_test {

namespace {

// Posted by the idle handler after the last step to end `run`'s loop.
constexpr UINT stop_message = WM_USER + 0x3FF;

LRESULT CALLBACK probe_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ProbeTest::log().push_back({hwnd, message, wParam, lParam});
    if (ProbeTest::handler())
        if (auto r = ProbeTest::handler()(hwnd, message, wParam, lParam)) return *r;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

std::vector<Seen>& ProbeTest::log() {
    static std::vector<Seen> seen;
    return seen;
}

Handler& ProbeTest::handler() {
    static Handler h;
    return h;
}

ProbeTest::ProbeTest() {
    headless::reset();
    log().clear();
    handler() = {};
    session_ = std::make_unique<user::Session>();
    WNDCLASS wc{};
    wc.lpfnWndProc = probe_proc;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "probe";
    RegisterClass(&wc);

    bar = CreateMenu();
    file = CreatePopupMenu();
    recent = CreatePopupMenu();
    edit = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 201, "&One");
    AppendMenu(recent, MF_STRING, 202, "&Two");
    AppendMenu(file, MF_STRING, 101, "&New");
    AppendMenu(file, MF_STRING | MF_GRAYED, 102, "&Open");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_POPUP, recent.value, "&Recent");
    AppendMenu(edit, MF_STRING, 301, "&Undo\tAlt+Backspace");
    AppendMenu(bar, MF_POPUP, file.value, "&File");
    AppendMenu(bar, MF_POPUP, edit.value, "&Edit");
    AppendMenu(bar, MF_STRING, 401, "&Go");
    top = CreateWindow("probe", "Probe", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                       100, 100, 300, 200, HWND(), bar, HINSTANCE(), nullptr);
    ShowWindow(top, SW_SHOWNORMAL);
    run();
    forget();
}

ProbeTest::~ProbeTest() {
    handler() = {};
    session_.reset();
    headless::set_idle_handler({});
    headless::reset();
}

void ProbeTest::run(std::vector<std::function<void()>> steps) {
    size_t next = 0;
    headless::set_idle_handler([&] {
        if (next < steps.size())
            steps[next++]();
        else
            PostMessage(HWND(), stop_message, 0, 0);
        return true;
    });
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (!msg.hwnd && msg.message == stop_message) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    headless::set_idle_handler({});
}

std::vector<Seen> ProbeTest::seen(std::vector<UINT> messages) const {
    std::vector<Seen> out;
    for (const Seen& s : log())
        if (std::find(messages.begin(), messages.end(), s.message) != messages.end())
            out.push_back(s);
    return out;
}

void ProbeTest::push_mouse(host::Event::Kind kind, POINT screen, unsigned buttons) {
    HWND on = top;
    for (HWND w : user::top_level_windows()) {
        RECT r;
        GetWindowRect(w, &r);
        if (IsWindowVisible(w) && PtInRect(&r, screen)) {
            on = w;
            break;
        }
    }
    RECT r;
    GetWindowRect(on, &r);
    host::Event e;
    e.kind = kind;
    e.surface = user::surface_of(on);
    e.x = screen.x - r.left;
    e.y = screen.y - r.top;
    e.buttons = buttons;
    headless::push_event(e);
}

void ProbeTest::press(POINT screen) {
    push_mouse(host::Event::Kind::MouseDown, screen, 1);
}

void ProbeTest::release(POINT screen) {
    push_mouse(host::Event::Kind::MouseUp, screen, 0);
}

void ProbeTest::move(POINT screen, bool button_down) {
    push_mouse(host::Event::Kind::MouseMove, screen, button_down ? 1 : 0);
}

void ProbeTest::key_down(UINT vk, unsigned modifiers) {
    host::Event e;
    e.kind = host::Event::Kind::KeyDown;
    e.key = vk;
    e.modifiers = modifiers;
    e.surface = user::surface_of(user::active_window());
    headless::push_event(e);
}

void ProbeTest::key_up(UINT vk, unsigned modifiers) {
    host::Event e;
    e.kind = host::Event::Kind::KeyUp;
    e.key = vk;
    e.modifiers = modifiers;
    e.surface = user::surface_of(user::active_window());
    headless::push_event(e);
}

void ProbeTest::key(UINT vk, unsigned modifiers) {
    key_down(vk, modifiers);
    key_up(vk, modifiers);
}

void ProbeTest::type(char c, unsigned modifiers) {
    UINT vk = (c >= 'a' && c <= 'z') ? UINT(c - 'a' + 'A') : UINT(static_cast<unsigned char>(c));
    key_down(vk, modifiers);
    host::Event e;
    e.kind = host::Event::Kind::Char;
    e.ch = static_cast<unsigned char>(c);
    e.modifiers = modifiers;
    e.surface = user::surface_of(user::active_window());
    headless::push_event(e);
    key_up(vk, modifiers);
}

POINT ProbeTest::bar_item(int position) const {
    RECT r;
    GetWindowRect(top, &r);
    int f = user::thick_frame_width, top_of_bar = f + user::caption_height;
    for (const user::BarItem& b : user::layout_menu_bar(bar, r.right - r.left - 2 * f))
        if (b.position == position)
            return POINT{int16_t(r.left + f + (b.box.left + b.box.right) / 2),
                         int16_t(r.top + top_of_bar + (b.box.top + b.box.bottom) / 2)};
    return POINT{};
}

POINT ProbeTest::popup_row(HWND popup, int row) const {
    RECT r;
    GetWindowRect(popup, &r);
    user::PopupLayout l = user::layout_popup(user::popup_menu_of(popup));
    const gdi::Box& b = l.items.at(size_t(row));
    return POINT{int16_t(r.left + l.text_x + 4), int16_t(r.top + (b.top + b.bottom) / 2)};
}

std::vector<HWND> ProbeTest::popups() const {
    std::vector<HWND> out;
    for (HWND w : user::top_level_windows()) {
        char name[16] = {};
        GetClassName(w, name, sizeof name);
        if (std::string(name) == user::popup_menu_class) out.push_back(w);
    }
    return out;
}

} // namespace menus_test
