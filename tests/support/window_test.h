// A window-system session on the headless host for one test, with a window
// class whose procedure records the messages it gets.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "host/headless/headless.h"
#include "host/host.h"
#include "user/inspect.h"
#include "user/session.h"

namespace user_test {

// One message as a window procedure got it.
struct Seen {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The class "probe": records every message in `log` and lets `handler` act
// on it first; what the handler leaves (returns nothing for) goes to DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class WindowTest : public ::testing::Test {
  protected:
    WindowTest();
    ~WindowTest() override;

    // Runs the message loop: each step runs when the task is idle, and the
    // loop returns once the task is idle after the last.
    void run(std::vector<std::function<void()>> steps = {});

    // A window of the class "probe".
    HWND make(DWORD style, int x, int y, int w, int h, HWND parent = HWND(), UINT id = 0,
              const char* text = "");

    // The messages seen so far that are among `messages` (all when empty).
    std::vector<Seen> seen(std::vector<UINT> messages = {}) const;
    // The same as "window:message" names, e.g. "main:WM_SIZE".
    std::vector<std::string> trace(std::vector<UINT> messages) const;
    void name(HWND hwnd, std::string n) { names_.emplace_back(hwnd, std::move(n)); }
    void forget() { log().clear(); }

    // Input as the host gives it, on the surface of top-level window `top`
    // at (x, y) of its client area.
    void press(HWND top, int x, int y);
    void release(HWND top, int x, int y);
    void click(HWND top, int x, int y);
    // The pointer moved there with `buttons` held (bit 0 the left button).
    void move(HWND top, int x, int y, unsigned buttons);
    void key(UINT vk, unsigned modifiers = 0);
    // The window manager's Close, Minimize, Restore or Activate on `top`.
    void window_event(HWND top, host::Event::Kind action);
    // The user drags `top`'s frame to `outer`, in screen coordinates.
    void resize(HWND top, RECT outer);

  public:
    static std::vector<Seen>& log();
    static Handler& handler();

  private:
    std::unique_ptr<user::Session> session_;
    std::vector<std::pair<HWND, std::string>> names_;
};

const char* message_name(UINT message);

} // namespace user_test
