/*
 * Lets a test drive windows on the headless host and look at the messages they received. Windows
 * of the "probe" class record each message in a shared log, then offer it to the test's handler.
 * run() plays the test's steps from the idle handler while an ordinary message loop dispatches,
 * and the input helpers turn client coordinates into events on a window's surface. seen() and
 * trace() read the log afterwards.
 */
#include "window_test.h"

#include <algorithm>

#include "host/headless/headless.h"
#include "host/headless/input.h"
#include "user/inspect.h"

namespace user_test {

namespace {

// Posted by the idle handler after the last step to end `run`'s loop.
constexpr UINT stop_message = WM_USER + 0x3FF;

LRESULT CALLBACK probe_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before it is handled, so messages sent from within the handler come later in the log.
    WindowTest::log().push_back({hwnd, message, wParam, lParam});
    // A handler that returns a value replaces the default treatment; an empty result passes the
    // message on to DefWindowProc.
    if (WindowTest::handler())
        if (auto r = WindowTest::handler()(hwnd, message, wParam, lParam)) return *r;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// Static because a window procedure has no fixture object to reach. The log therefore outlives a
// test, and the constructor has to clear it.
std::vector<Seen>& WindowTest::log() {
    static std::vector<Seen> seen;
    return seen;
}

Handler& WindowTest::handler() {
    static Handler h;
    return h;
}

WindowTest::WindowTest() {
    headless::reset();
    log().clear();
    handler() = {};
    session_ = std::make_unique<user::Session>();
    WNDCLASS wc{};
    wc.lpfnWndProc = probe_proc;
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "probe";
    RegisterClass(&wc);
}

WindowTest::~WindowTest() {
    // Cleared before the session ends, so that a message arriving during the teardown cannot call
    // into a test whose local variables are gone.
    handler() = {};
    session_.reset();
    headless::set_idle_handler({});
    headless::reset();
}

// Runs one step per idle call. With two steps, the first two idle calls run them and the third
// posts the message that ends the loop.
void WindowTest::run(std::vector<std::function<void()>> steps) {
    size_t next = 0;
    headless::set_idle_handler([&] {
        if (next < steps.size()) {
            // The index moves on before the step is called. A step that runs a message loop of its
            // own thus gets the next step there, not itself again.
            steps[next++]();
        } else {
            PostMessage(HWND(), stop_message, 0, 0);
        }
        return true;
    });
    MSG msg;
    // A WM_QUIT makes GetMessage return 0 and also ends the loop, with any remaining steps left
    // out.
    while (GetMessage(&msg, HWND(), 0, 0)) {
        // The stop message is posted without a window; a window's own message with the same number
        // does not end the loop.
        if (!msg.hwnd && msg.message == stop_message) break;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The handler refers to local variables of this call and must not outlive it.
    headless::set_idle_handler({});
}

HWND WindowTest::make(DWORD style, int x, int y, int w, int h, HWND parent, UINT id,
                      const char* text) {
    // For a child window the menu argument carries the control id, cut to 16 bits here.
    return CreateWindow("probe", text, style, x, y, w, h, parent, HMENU(uint16_t(id)), HINSTANCE(),
                        nullptr);
}

// An empty list selects all messages; the order of arrival is kept.
std::vector<Seen> WindowTest::seen(std::vector<UINT> messages) const {
    std::vector<Seen> out;
    for (const Seen& s : log())
        if (messages.empty() ||
            std::find(messages.begin(), messages.end(), s.message) != messages.end())
            out.push_back(s);
    return out;
}

std::vector<std::string> WindowTest::trace(std::vector<UINT> messages) const {
    std::vector<std::string> out;
    for (const Seen& s : seen(messages)) {
        // Windows without a name show as "?", so an entry reads "top:WM_SIZE" or "?:WM_SIZE". If a
        // window has several names, the last one counts.
        std::string who = "?";
        for (const auto& [h, n] : names_)
            if (h == s.hwnd) who = n;
        out.push_back(who + ":" + message_name(s.message));
    }
    return out;
}

namespace {

// A point of `top`'s client area on the screen.
headless::input::Point on_screen(HWND top, int x, int y) {
    // The casts keep 16 bits, so coordinates must lie between -32768 and 32767.
    POINT p{int16_t(x), int16_t(y)};
    ClientToScreen(top, &p);
    return {p.x, p.y};
}

} // namespace

void WindowTest::press(HWND top, int x, int y) {
    headless::input::press(user::surface_of(top), on_screen(top, x, y));
}

void WindowTest::release(HWND top, int x, int y) {
    headless::input::release(user::surface_of(top), on_screen(top, x, y));
}

void WindowTest::click(HWND top, int x, int y) {
    headless::input::click(user::surface_of(top), on_screen(top, x, y));
}

void WindowTest::move(HWND top, int x, int y, unsigned buttons) {
    headless::input::move(user::surface_of(top), on_screen(top, x, y), buttons);
}

void WindowTest::key(UINT vk, unsigned modifiers) {
    // Keys take no window: they go to whichever surface is active at the time of the call.
    headless::input::key(user::active_surface(), vk, modifiers);
}

void WindowTest::window_event(HWND top, host::Event::Kind action) {
    headless::input::window_action(user::surface_of(top), action);
}

void WindowTest::resize(HWND top, RECT outer) {
    // Turns edges into position and size: left 10, top 20, right 110, bottom 70 becomes 10, 20,
    // 100, 50.
    headless::input::resize(user::surface_of(top), {outer.left, outer.top, outer.right - outer.left,
                                                    outer.bottom - outer.top});
}

// A message without a case here shows as "other" in a trace, so two such messages cannot be told
// apart there.
const char* message_name(UINT message) {
    switch (message) {
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    case WM_MOVE: return "WM_MOVE";
    case WM_SIZE: return "WM_SIZE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_NCACTIVATE: return "WM_NCACTIVATE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_ENABLE: return "WM_ENABLE";
    case WM_PAINT: return "WM_PAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_TIMER: return "WM_TIMER";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_SYSCOMMAND: return "WM_SYSCOMMAND";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP: return "WM_SYSKEYUP";
    case WM_SYSCHAR: return "WM_SYSCHAR";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_INITMENU: return "WM_INITMENU";
    case WM_INITMENUPOPUP: return "WM_INITMENUPOPUP";
    case WM_USER: return "WM_USER";
    case WM_USER + 1: return "WM_USER+1";
    case WM_USER + 2: return "WM_USER+2";
    default: return "other";
    }
}

} // namespace user_test
