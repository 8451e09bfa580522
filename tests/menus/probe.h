// A window-system session for one test with a top-level window that records
// its messages, a menu bar of its own, and input given as the host gives it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "host/host.h"
#include "user/session.h"

namespace menus_test {

struct Seen {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// The window `top` at (100, 100), 300 x 200, with the caption, system menu,
// thick frame and minimise box of the program's main window, and this bar:
//   "&File": "&New" 101, "&Open" 102 (grayed), separator, "&Recent" (a popup:
//            "&One" 201, "&Two" 202)
//   "&Edit": "&Undo\tAlt+Backspace" 301
//   "&Go" 401, a command on the bar itself
class ProbeTest : public ::testing::Test {
  protected:
    ProbeTest();
    ~ProbeTest() override;

    HWND top;
    HMENU bar, file, recent, edit;

    // Runs the message loop: each step runs when the task is idle; it
    // returns once the task is idle after the last.
    void run(std::vector<std::function<void()>> steps = {});

    std::vector<Seen> seen(std::vector<UINT> messages) const;
    void forget() { log().clear(); }

    // Input on the screen, as the host gives it on the surface of whatever
    // top-level window lies there (or `top`'s).
    void press(POINT screen);
    void release(POINT screen);
    void move(POINT screen, bool button_down);
    void click(POINT screen) {
        press(screen);
        release(screen);
    }
    void key(UINT vk, unsigned modifiers = 0);
    void key_down(UINT vk, unsigned modifiers = 0);
    void key_up(UINT vk, unsigned modifiers = 0);
    // A typed character with its key, as the driver types it.
    void type(char c, unsigned modifiers = 0);

    // Where things lie on the screen.
    POINT bar_item(int position) const;
    POINT popup_row(HWND popup, int row) const;
    // The open popup windows, topmost first.
    std::vector<HWND> popups() const;

  public:
    static std::vector<Seen>& log();
    static Handler& handler();

  private:
    std::unique_ptr<user::Session> session_;
    void push_mouse(host::Event::Kind kind, POINT screen, unsigned buttons);
};

} // namespace menus_test
