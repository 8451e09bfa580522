#include "script.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "desktop.h"
#include "dump.h"
#include "host/headless/headless.h"
#include "user/inspect.h"
#include "zandorix.h"

namespace driver {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::optional<long> number(const std::string& s) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

HWND main_window() {
    return hPuzzle ? GetParent(hPuzzle) : HWND();
}

// A press and release of the left button at a point of the screen, given to
// the top-level window `top` that lies there.
void click_on_screen(HWND top, POINT screen, int clicks = 1) {
    RECT r;
    GetWindowRect(top, &r);
    host::Event e;
    e.surface = user::surface_of(top);
    e.x = screen.x - r.left;
    e.y = screen.y - r.top;
    for (int i = 0; i < clicks; ++i) {
        e.kind = host::Event::Kind::MouseDown;
        e.buttons = 1;
        headless::push_event(e);
        e.kind = host::Event::Kind::MouseUp;
        e.buttons = 0;
        headless::push_event(e);
    }
}

// The left button pressed at one point of the screen, moved to another and
// released there, given to the top-level window `top` that lies at the first.
void drag_on_screen(HWND top, POINT from, POINT to) {
    RECT r;
    GetWindowRect(top, &r);
    host::Event e;
    e.surface = user::surface_of(top);
    e.x = from.x - r.left;
    e.y = from.y - r.top;
    e.kind = host::Event::Kind::MouseDown;
    e.buttons = 1;
    headless::push_event(e);
    e.x = to.x - r.left;
    e.y = to.y - r.top;
    e.kind = host::Event::Kind::MouseMove;
    headless::push_event(e);
    e.kind = host::Event::Kind::MouseUp;
    e.buttons = 0;
    headless::push_event(e);
}

const std::map<std::string, unsigned>& named_keys() {
    static const std::map<std::string, unsigned> keys{
        {"Enter", VK_RETURN},   {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},   {"Space", VK_SPACE},
        {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Left", VK_LEFT}, {"Right", VK_RIGHT},
        {"Up", VK_UP},          {"Down", VK_DOWN},     {"Home", VK_HOME}, {"End", VK_END},
        {"F1", VK_F1},          {"F10", VK_F10}};
    return keys;
}

// The virtual key of a typed character, where it has one of its own.
unsigned key_of_char(unsigned char c) {
    if (c >= 'a' && c <= 'z') return unsigned(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
    return 0;
}

void push_key(host::Event::Kind kind, unsigned key, unsigned modifiers) {
    host::Event e;
    e.kind = kind;
    e.key = key;
    e.modifiers = modifiers;
    e.surface = user::surface_of(user::active_window());
    headless::push_event(e);
}

void push_char(unsigned char c, unsigned modifiers) {
    unsigned key = key_of_char(c);
    if (key) push_key(host::Event::Kind::KeyDown, key, modifiers);
    host::Event e;
    e.kind = host::Event::Kind::Char;
    e.ch = c;
    e.modifiers = modifiers;
    e.surface = user::surface_of(user::active_window());
    headless::push_event(e);
    if (key) push_key(host::Event::Kind::KeyUp, key, modifiers);
}

void push_window_event(HWND top, host::Event::Kind kind, int width = 0, int height = 0) {
    RECT r;
    GetWindowRect(top, &r);
    host::Event e;
    e.kind = kind;
    e.surface = user::surface_of(top);
    e.x = r.left;
    e.y = r.top;
    e.width = width;
    e.height = height;
    headless::push_event(e);
}

} // namespace

bool Script::next() {
    std::string line;
    while (std::getline(in_, line)) {
        ++line_number_;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        run(line.substr(start));
        std::cout.flush();
        return true;
    }
    return false;
}

void Script::refuse(const std::string& command, const std::string& why) const {
    std::cerr << "zandorix-headless: line " << line_number_ << ": " << command << ": " << why
              << '\n';
}

void Script::run(const std::string& line) {
    // `type` takes the rest of the line as it stands; elsewhere '#' starts a comment.
    std::string command = line.substr(0, line.find_first_of(" \t"));
    if (command == "type") {
        std::string text = line.size() > 5 ? line.substr(5) : "";
        for (unsigned char c : text)
            push_char(c, 0);
        return;
    }
    std::vector<std::string> w = words(line.substr(0, line.find('#')));
    auto arg = [&](size_t i) -> std::optional<long> {
        return i < w.size() ? number(w[i]) : std::nullopt;
    };
    auto need = [&](size_t n) {
        if (w.size() == n + 1) {
            for (size_t i = 1; i <= n; ++i)
                if (!arg(i)) return false;
            return true;
        }
        return false;
    };
    HWND main = main_window();

    if (command == "time" && need(1)) {
        headless::set_calendar(*arg(1));
    } else if (command == "wait" && need(1)) {
        headless::pass_time(*arg(1));
    } else if ((command == "click" || command == "dclick") && need(2)) {
        if (!main) return refuse(command, "no main window");
        POINT p{int16_t(*arg(1)), int16_t(*arg(2))};
        ClientToScreen(main, &p);
        click_on_screen(main, p, command == "dclick" ? 2 : 1);
    } else if (command == "drag" && need(4)) {
        if (!main) return refuse(command, "no main window");
        POINT from{int16_t(*arg(1)), int16_t(*arg(2))}, to{int16_t(*arg(3)), int16_t(*arg(4))};
        ClientToScreen(main, &from);
        ClientToScreen(main, &to);
        drag_on_screen(main, from, to);
    } else if (command == "tile" && need(1)) {
        long n = *arg(1);
        if (!hPuzzle || n < 0 || n >= Puzzle_XY) return refuse(command, "no such tile");
        const RECT& r = Tiles[n].Rect;
        POINT p{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
        ClientToScreen(hPuzzle, &p);
        click_on_screen(main, p);
    } else if (command == "press" && need(1)) {
        HWND top = user::active_window();
        HWND control = top ? GetDlgItem(top, int(*arg(1))) : HWND();
        if (!control || !IsWindowVisible(control))
            return refuse(command, "the active window has no control " + w[1]);
        RECT r;
        GetWindowRect(control, &r);
        click_on_screen(top,
                        POINT{int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)});
    } else if (command == "key" && w.size() == 2) {
        std::string name = w[1];
        unsigned modifiers = 0;
        if (name.rfind("Alt+", 0) == 0 && name.size() > 4) {
            modifiers = host::Alt;
            name = name.substr(4);
        }
        if (name == "Alt" && modifiers == 0) {
            // Alt pressed and released alone.
            push_key(host::Event::Kind::KeyDown, VK_MENU, host::Alt);
            push_key(host::Event::Kind::KeyUp, VK_MENU, 0);
        } else if (auto k = named_keys().find(name); k != named_keys().end()) {
            push_key(host::Event::Kind::KeyDown, k->second, modifiers);
            if (k->second == VK_SPACE) push_char(' ', modifiers);
            push_key(host::Event::Kind::KeyUp, k->second, modifiers);
        } else if (name.size() == 1) {
            push_char(static_cast<unsigned char>(name[0]), modifiers);
        } else {
            refuse(command, "unknown key " + w[1]);
        }
    } else if (command == "menu" && need(1)) {
        std::string why;
        if (!main || !user::choose_menu_command(main, UINT(*arg(1)), why))
            refuse(command + " " + w[1], main ? why : "no main window");
    } else if (command == "size" && need(2)) {
        if (!main) return refuse(command, "no main window");
        push_window_event(main, host::Event::Kind::Resized, int(*arg(1)), int(*arg(2)));
    } else if ((command == "minimize" || command == "restore" || command == "close") &&
               w.size() == 1) {
        if (!main || !IsWindowEnabled(main))
            return refuse(command, main ? "the main window is disabled" : "no main window");
        using K = host::Event::Kind;
        push_window_event(main, command == "minimize"  ? K::Minimize
                                : command == "restore" ? K::Restore
                                                       : K::Close);
    } else if (command == "fail-timers" && need(1)) {
        user::fail_next_timers(int(*arg(1)));
    } else if (command == "dump" && w.size() == 1) {
        std::cout << dump_state() << '\n';
    } else if (command == "shot" && w.size() == 2) {
        if (!write_desktop_png(w[1])) refuse(command, "cannot write " + w[1]);
    } else {
        refuse(line, "not a command, or wrong arguments");
    }
}

} // namespace driver
