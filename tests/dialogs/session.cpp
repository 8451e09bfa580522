/*
 * Runs a test program and plays the user against it. run_session puts the program in a slot,
 * starts it through a WinMain and runs one step each time the message loop goes idle; when none
 * are left, the session ends. Keys and clicks enter through the headless host as input, not as
 * messages sent to a window. make_owner, called from within the program, gives dialogs an owner
 * whose timer counts ticks.
 */
#include "session.h"

#include <memory>

#include "host/headless/headless.h"
#include "host/headless/input.h"
#include "kernel/instance.h"
#include "run/run.h"
#include "user/inspect.h"

namespace dialogs_test {

namespace {

// A WinMain is a plain function and cannot carry captures, so the program waits here for it.
std::function<int(HINSTANCE)>& program_slot() {
    static std::function<int(HINSTANCE)> program;
    return program;
}

int PASCAL test_winmain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return program_slot()(instance);
}

LRESULT CALLBACK owner_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        ++ticks();
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int run_session(std::function<int(HINSTANCE)> program, std::vector<Step> steps) {
    headless::reset();
    ticks() = 0;
    program_slot() = std::move(program);
    auto remaining = std::make_shared<std::vector<Step>>(std::move(steps));
    auto next = std::make_shared<size_t>(0);
    // The index is shared, so copies of the handler carry on from the same place. It moves on
    // before the step runs: a nested loop inside a step then gets the following step, not the same
    // one again.
    headless::set_idle_handler([remaining, next] {
        if (*next >= remaining->size()) return false;
        (*remaining)[(*next)++]();
        return true;
    });
    int result = run::run_program(test_winmain);
    // Steps and program may hold references to the test's locals, so neither is kept after this
    // call.
    headless::set_idle_handler({});
    program_slot() = {};
    return result;
}

HWND active() {
    return user::active_window();
}

void press_key(UINT vk) {
    headless::input::key(user::active_surface(), vk);
}

void press_key_with_shift(UINT vk) {
    // Taken once, so the key-up goes to the same surface even if the key changes the active
    // window.
    host::SurfaceId to = user::active_surface();
    headless::input::key_down(to, VK_SHIFT, host::Shift);
    headless::input::key(to, vk, host::Shift);
    headless::input::key_up(to, VK_SHIFT, 0);
}

void type_text(std::string_view text) {
    for (unsigned char c : text)
        headless::input::character(user::active_surface(), c);
}

void click(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    HWND top = hwnd;
    // Stops on the style, because GetParent of a popup gives its owner and would lead past the
    // dialog.
    while (GetWindowLong(top, GWL_STYLE) & WS_CHILD)
        top = GetParent(top);
    headless::input::click(user::surface_of(top), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

int& ticks() {
    static int count = 0;
    return count;
}

HWND make_owner() {
    static const char* name = "DialogTestOwner";
    WNDCLASS wc{};
    wc.lpfnWndProc = owner_proc;
    wc.hInstance = kernel::program_instance();
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name;
    RegisterClass(&wc);
    HWND owner = CreateWindow(name, "Owner", WS_OVERLAPPEDWINDOW, 40, 30, 400, 300, HWND(), HMENU(),
                              kernel::program_instance(), nullptr);
    ShowWindow(owner, SW_SHOWNORMAL);
    // There is no callback, so each tick arrives at owner_proc as WM_TIMER.
    SetTimer(owner, 1, 1000, nullptr);
    return owner;
}

kernel::DialogTemplate make_template(std::string class_name, DWORD style, int16_t x, int16_t y,
                                     int16_t cx, int16_t cy, std::vector<Control> controls,
                                     std::string caption) {
    kernel::DialogTemplate t;
    t.class_name = std::move(class_name);
    t.style = style;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
    t.caption = std::move(caption);
    for (Control& c : controls) {
        kernel::DialogItemTemplate item;
        item.class_name = std::move(c.class_name);
        item.text = std::move(c.text);
        item.id = c.id;
        item.style = c.style;
        item.x = c.x;
        item.y = c.y;
        item.cx = c.cx;
        item.cy = c.cy;
        t.items.push_back(std::move(item));
    }
    return t;
}

} // namespace dialogs_test
