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
#include "window_test.h"

namespace menus_test {

using user_test::Handler;
using user_test::Seen;

// The window `top` at (100, 100), 300 x 200, with the caption, system menu,
// thick frame and minimise box of the program's main window, and this bar:
//   "&File": "&New" 101, "&Open" 102 (grayed), separator, "&Recent" (a popup:
//            "&One" 201, "&Two" 202)
//   "&Edit": "&Undo\tAlt+Backspace" 301
//   "&Go" 401, a command on the bar itself
class ProbeTest : public user_test::WindowTest {
  protected:
    ProbeTest();

    HWND top;
    HMENU bar, file, recent, edit;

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

  private:
    // The topmost visible top-level window at a point of the screen, or `top`.
    HWND window_at(POINT screen) const;
};

} // namespace menus_test
