// The help window: one topic at a time, with links, scrolling, Contents and
// Back, worked as the help window of Windows 3.1 was: by the mouse (links,
// buttons, the scroll bar and its thumb, and the wheel) and by the keyboard
// (Alt or the letter alone for a button's underlined letter, Backspace for
// Back, Tab and Shift+Tab among the links, Enter to follow the selected one,
// the arrow keys, Page Up and Page Down, Home and End to scroll, Escape to
// close).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include "help/helpfile.h"

namespace help {

// Shows `topic` of `file` in the help window, creating the window the first
// time (or after it was closed) and bringing it up otherwise. The window's
// state belongs to the help engine of the run; without one nothing is shown.
void show_topic(std::shared_ptr<const HelpFile> file, const std::string& path, const Topic& topic);

// Closes the help window if it is open.
void close_viewer();

// What the tests ask of the help window as it stands: its window, the topic
// shown, how far it is scrolled and how far it can be, the link selected from
// the keyboard (-1 for none), and where the scroll bar's thumb is drawn.
struct ViewerInfo {
    HWND hwnd;
    std::string topic;
    int scroll = 0, max_scroll = 0;
    int selected = -1;
    RECT thumb{};
};
std::optional<ViewerInfo> inspect_viewer();

} // namespace help
