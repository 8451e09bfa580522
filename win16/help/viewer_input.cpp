// The help window's keyboard and mouse: scrolling by keys, the scroll bar,
// its thumb and the wheel; the links by the mouse, or by Tab, Shift+Tab and
// Enter; the buttons by their underlined letters, and Backspace for Back.
#include <cctype>

#include <windows.h>

#include "help/links.h"
#include "help/viewer_state.h"
#include "user/controls.h"

namespace help {

namespace {

int page_of(const Viewer& v) {
    return view_height(v.hwnd) - line_height;
}

// The link under a point of the client area, if any.
const PlacedRun* link_at(const Viewer& v, POINT p) {
    RECT area = text_area(v.hwnd);
    if (!PtInRect(&area, p)) return nullptr;
    for (const PlacedRun& run : v.layout.runs) {
        int x = area.left + run.x, y = area.top + run.y - v.scroll;
        if (!run.target.empty() && p.x >= x && p.x < x + run.width && p.y >= y &&
            p.y < y + line_height)
            return &run;
    }
    return nullptr;
}

void follow(Viewer& v, const std::string& target) {
    if (const Topic* to = v.file->by_name(target)) go_to(v, *to, true);
}

// The target of a link, by its number.
const std::string* target_of(const Viewer& v, int link) {
    for (const PlacedRun& run : v.layout.runs)
        if (run.link == link) return &run.target;
    return nullptr;
}

void select_link(Viewer& v, bool previous) {
    int height = view_height(v.hwnd);
    int link = next_link(v.layout, v.selected, previous, v.scroll, height);
    if (link < 0) return;
    v.selected = link;
    scroll_to(v, scroll_to_show(v.layout, link, v.scroll, height));
    RECT area = text_area(v.hwnd);
    InvalidateRect(v.hwnd, &area, FALSE);
}

void follow_selected(Viewer& v) {
    if (const std::string* target = target_of(v, v.selected)) {
        std::string to = *target; // the layout goes with the topic
        follow(v, to);
    }
}

// A button pressed from the keyboard, as a click on it would: a disabled one
// only beeps.
void press_button(Viewer& v, HWND button) {
    if (!IsWindowEnabled(button)) return MessageBeep(0);
    command(v, WPARAM(GetDlgCtrlID(button)));
}

HWND button_of_mnemonic(const Viewer& v, char c) {
    if (c == 0) return HWND();
    for (HWND b : {v.contents, v.back}) {
        char text[64] = {};
        GetWindowText(b, text, sizeof text);
        if (user::mnemonic_of(text) == c) return b;
    }
    return HWND();
}

} // namespace

bool on_key(Viewer& v, WPARAM vk) {
    switch (vk) {
    case VK_UP: scroll_to(v, v.scroll - line_height); break;
    case VK_DOWN: scroll_to(v, v.scroll + line_height); break;
    case VK_PRIOR: scroll_to(v, v.scroll - page_of(v)); break;
    case VK_NEXT: scroll_to(v, v.scroll + page_of(v)); break;
    case VK_HOME: scroll_to(v, 0); break;
    case VK_END: scroll_to(v, max_scroll(track_of(v))); break;
    case VK_TAB: select_link(v, user::shift_down()); break;
    case VK_RETURN: follow_selected(v); break;
    case VK_BACK: press_button(v, v.back); break;
    case VK_ESCAPE: DestroyWindow(v.hwnd); break;
    default: return false;
    }
    return true;
}

bool on_char(Viewer& v, WPARAM ch) {
    HWND button = button_of_mnemonic(v, char(std::tolower(static_cast<unsigned char>(ch))));
    if (!button) return false;
    press_button(v, button);
    return true;
}

void on_press(Viewer& v, POINT p) {
    RECT area = text_area(v.hwnd);
    if (p.x >= area.right && p.y >= bar_height) {
        RECT t = thumb_rect(v);
        if (IsRectEmpty(&t)) return;
        if (p.y < t.top) {
            scroll_to(v, v.scroll - page_of(v));
        } else if (p.y >= t.bottom) {
            scroll_to(v, v.scroll + page_of(v));
        } else {
            v.drag_offset = p.y - t.top;
            SetCapture(v.hwnd);
        }
        return;
    }
    if (const PlacedRun* link = link_at(v, p)) {
        std::string to = link->target; // the layout goes with the topic
        follow(v, to);
    }
}

void on_move(Viewer& v, POINT p) {
    if (!v.drag_offset) return;
    if (GetCapture() != v.hwnd) {
        v.drag_offset.reset(); // the capture went elsewhere: the drag is over
        return;
    }
    scroll_to(v, scroll_for_thumb(track_of(v), p.y - *v.drag_offset));
}

void on_release(Viewer& v) {
    if (!v.drag_offset) return;
    v.drag_offset.reset();
    if (GetCapture() == v.hwnd) ReleaseCapture();
}

void on_wheel(Viewer& v, int notches) {
    scroll_to(v, v.scroll - notches * wheel_lines * line_height);
}

} // namespace help
