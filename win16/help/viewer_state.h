// The help window's state and the pieces its drawing and its input share.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "help/helpfile.h"
#include "help/layout.h"
#include "help/scrollbar.h"
#include "user/access.h"

namespace help {

inline constexpr int bar_height = 26;   // the button bar at the top
inline constexpr int scroll_width = 16; // the scroll bar at the right
inline constexpr int id_contents = 10, id_back = 11;
inline constexpr int wheel_lines = 3; // lines a notch of the wheel scrolls

struct Viewer {
    HWND hwnd;
    HWND contents, back;
    std::shared_ptr<const HelpFile> file;
    std::string path;
    const Topic* topic = nullptr;
    std::vector<std::string> history; // names of the topics before this one
    Layout layout;
    int scroll = 0;
    int selected = -1; // the link selected from the keyboard, or -1
    // While the thumb is dragged: how far below the thumb's top it was taken.
    std::optional<int> drag_offset;
};

// The one help window of the task, while it is open.
Viewer* open_viewer();

// The part of the client area that shows the topic, and its height.
RECT text_area(HWND hwnd);
int view_height(HWND hwnd);
// The scroll bar, and its thumb (empty when the topic fits).
Track track_of(const Viewer& v);
RECT thumb_rect(const Viewer& v);

// Shows the topic, scrolled to its top, remembering the one before for Back.
void go_to(Viewer& v, const Topic& topic, bool remember);
// Scrolls to `y` (clamped), repainting the text and the scroll bar.
void scroll_to(Viewer& v, int y);
// Contents or Back, as their buttons do.
void command(Viewer& v, WPARAM id);

// The topic as assistive technology reads it (viewer_access.cpp): fills
// `document` and answers true, or false while no topic shows.
bool describe_topic(const Viewer& v, user::AccessNode& document);

// Drawing (viewer_paint.cpp).
void paint(Viewer& v, HDC hdc);

// Input (viewer_input.cpp): each answers whether it took the message.
bool on_key(Viewer& v, WPARAM vk);
bool on_char(Viewer& v, WPARAM ch);
void on_press(Viewer& v, POINT p);
void on_move(Viewer& v, POINT p);
void on_release(Viewer& v);
void on_wheel(Viewer& v, int notches);

} // namespace help
