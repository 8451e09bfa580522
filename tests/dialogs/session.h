// Running a small program of a test's own on a fresh headless session, and
// giving it input as a user would.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "kernel/templates.h"
#include "user/inspect.h"

namespace dialogs_test {

using Step = std::function<void()>;

// Runs `program` as the task's WinMain on a fresh session of the headless
// host. Each time the program waits with nothing to do, the next step runs;
// after the last one the session ends, as when the user's input ends.
// Returns what `program` returned.
int run_session(std::function<int(HINSTANCE)> program, std::vector<Step> steps);

// Keys and characters for the window that has the keyboard now.
void press_key(UINT vk);
void press_key_with_shift(UINT vk);
// The characters of `text` alone, with no keys (as an input method gives them).
void type_text(std::string_view text);
// A press and release of the left button at the centre of a window (a
// control, say), given to the top-level window it lies in.
void click(HWND hwnd);
// The top-level window that takes the input now.
HWND active();

// A visible top-level window to own dialogs; its timer 1 ticks every
// second and each tick adds one to `ticks()`.
HWND make_owner();
int& ticks();

// A dialog template in code: one control per line of `controls`.
struct Control {
    std::string class_name;
    std::string text;
    uint16_t id;
    DWORD style;
    int16_t x, y, cx, cy;
};
kernel::DialogTemplate make_template(std::string class_name, DWORD style, int16_t x, int16_t y,
                                     int16_t cx, int16_t cy, std::vector<Control> controls,
                                     std::string caption = "Test");

// Child window styles of the kinds the program's templates use.
inline constexpr DWORD child = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD tab_child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The text and the class name of a window.
using user::class_name;
using user::window_text;

} // namespace dialogs_test
