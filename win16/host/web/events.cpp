/*
 * Turns one browser event at a time into window-system events appended to a queue. Pointer, wheel
 * and double-click events find their surface by position and return at once. Key, text,
 * composition and blur events instead leave the switch in `translate`, and what they appended is
 * then addressed to the topmost shown surface. The held press, the composition under way, the part
 * of a wheel notch left over and the menu-key watch carry over from event to event, so events must
 * come in the order the page queued them.
 */
#include "host/web/events.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "host/shared/text.h"

namespace webhost {

namespace {

using Kind = host::Event::Kind;

// The virtual-key codes of the 16-bit system that keys of the page become.
constexpr unsigned vk_back = 0x08, vk_tab = 0x09, vk_return = 0x0D, vk_shift = 0x10,
                   vk_control = 0x11, vk_menu = 0x12, vk_pause = 0x13, vk_capital = 0x14,
                   vk_escape = 0x1B, vk_space = 0x20, vk_prior = 0x21, vk_next = 0x22,
                   vk_end = 0x23, vk_home = 0x24, vk_left = 0x25, vk_up = 0x26, vk_right = 0x27,
                   vk_down = 0x28, vk_snapshot = 0x2C, vk_insert = 0x2D, vk_delete = 0x2E,
                   vk_numpad0 = 0x60, vk_multiply = 0x6A, vk_add = 0x6B, vk_subtract = 0x6D,
                   vk_decimal = 0x6E, vk_divide = 0x6F, vk_f1 = 0x70, vk_numlock = 0x90,
                   vk_scroll = 0x91;

struct Named {
    std::string_view name;
    unsigned vk;
};

// Keys by the name the browser gives them in `key`.
constexpr Named named_keys[] = {
    {"Backspace", vk_back},
    {"Tab", vk_tab},
    {"Enter", vk_return},
    {"Shift", vk_shift},
    {"Control", vk_control},
    {"Alt", vk_menu},
    {"Pause", vk_pause},
    {"CapsLock", vk_capital},
    {"Escape", vk_escape},
    {" ", vk_space},
    {"PageUp", vk_prior},
    {"PageDown", vk_next},
    {"End", vk_end},
    {"Home", vk_home},
    {"ArrowLeft", vk_left},
    {"ArrowUp", vk_up},
    {"ArrowRight", vk_right},
    {"ArrowDown", vk_down},
    {"PrintScreen", vk_snapshot},
    {"Insert", vk_insert},
    {"Delete", vk_delete},
    {"NumLock", vk_numlock},
    {"ScrollLock", vk_scroll},
};

// Keys by the place they have on the keyboard (`code`), where their `key`
// depends on the layout: the keypad's, and the punctuation keys as the
// 16-bit system numbers those of a US keyboard.
constexpr Named coded_keys[] = {
    {"NumpadMultiply", vk_multiply},
    {"NumpadAdd", vk_add},
    {"NumpadSubtract", vk_subtract},
    {"NumpadDecimal", vk_decimal},
    {"NumpadDivide", vk_divide},
    {"Semicolon", 0xBA},
    {"Equal", 0xBB},
    {"Comma", 0xBC},
    {"Minus", 0xBD},
    {"Period", 0xBE},
    {"Slash", 0xBF},
    {"Backquote", 0xC0},
    {"BracketLeft", 0xDB},
    {"Backslash", 0xDC},
    {"BracketRight", 0xDD},
    {"Quote", 0xDE},
    {"IntlBackslash", 0xE2},
};

// No entry in either table has code 0, so 0 can stand for "not found" and `virtual_key` can test
// the result directly.
unsigned find(std::span<const Named> table, std::string_view name) {
    for (const Named& n : table)
        if (n.name == name) return n.vk;
    return 0;
}

// The number after `prefix` in `name` ("F12", "Digit7"), or -1.
int numbered(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return -1;
    int n = 0;
    for (char c : name.substr(prefix.size())) {
        // The limit is tested before the next digit is added: 99 may still grow to 999, but a
        // further digit gives -1, so a long run of digits cannot overflow.
        if (c < '0' || c > '9' || n > 99) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The code points of UTF-8 `text`, 0 or 1 or 2 for "more than one".
int code_points(std::string_view text) {
    int n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so "é", the bytes C3 A9, counts as one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n > 2 ? 2 : n;
}

} // namespace

unsigned virtual_key(const char* key_text, const char* code_text) {
    std::string_view key(key_text), code(code_text);
    // The order of the tests matters. Names come first, so a keypad key that reports "Home" is
    // Home and not a digit.
    if (unsigned vk = find(named_keys, key)) return vk;
    if (int f = numbered(key, "F"); f >= 1 && f <= 24) return vk_f1 + unsigned(f - 1);
    // The one-byte test keeps the keypad's digit for when the key types something: "7" on Numpad7
    // gives 0x67, while "Clear" on Numpad5 goes on and ends as 0.
    if (int n = numbered(code, "Numpad"); n >= 0 && n <= 9 && key.size() == 1)
        return vk_numpad0 + unsigned(n);
    // Clearing bit 0x20 makes the letter upper case. The letter typed wins over the place: "a" on
    // KeyQ gives 'A'.
    if (key.size() == 1 && is_letter(key[0])) return unsigned(key[0] & ~0x20);
    if (int d = numbered(code, "Digit"); d >= 0 && d <= 9) return unsigned('0' + d);
    // Reached when the key types no Latin letter: "ф" on KeyA is two bytes of UTF-8, so the place
    // decides and gives 'A'.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return unsigned(code[3]);
    return find(coded_keys, code);
}

unsigned char typed_char(const char* key_text, unsigned modifiers) {
    std::string_view key(key_text);
    // Names such as "Enter" count as more than one code point, so those keys give a KeyDown but no
    // Char.
    if (code_points(key) != 1) return 0;
    if ((modifiers & host::Control) && !(modifiers & host::Alt)) return 0;
    std::string ch = hostshared::utf8_to_cp1252(key);
    if (ch.size() != 1) return 0;
    unsigned char c = static_cast<unsigned char>(ch[0]);
    return c < 0x20 || c == 0x7F ? 0 : c;
}

host::SurfaceId Input::key_surface(const hostshared::Compositor& desktop,
                                   const Surfaces& surfaces) const {
    // The first shown surface in stacking order wins; ids that `surfaces` doesn't hold are passed
    // over.
    for (host::SurfaceId id : desktop.stacking())
        if (auto it = surfaces.find(id); it != surfaces.end() && it->second.shows()) return id;
    return 0;
}

void Input::pointer(const PageEvent& e, const Canvas& canvas, const hostshared::Compositor& desktop,
                    const Surfaces& surfaces, std::deque<host::Event>& out) {
    Canvas::Point p = canvas.to_desktop(e.x, e.y);
    bool main_button = e.button == 0;
    // The surface may have been destroyed during the press. Forgetting it here keeps the `at`
    // calls below from throwing on its id.
    if (!surfaces.count(pressed_)) pressed_ = 0;
    // A held press keeps the pointer with its surface, even where another lies under it or none
    // does.
    host::SurfaceId to = pressed_ ? pressed_ : desktop.surface_at(p.x, p.y);
    Kind kind = Kind::MouseMove;
    if (e.type == PageEvent::PointerCancel) {
        if (!pressed_) return;
        cancel(surfaces.at(pressed_).outer, e.modifiers, out);
        return;
    }
    // Only the main button makes a MouseDown or MouseUp. A press or release of another goes out as
    // a MouseMove whose `buttons` tell the state.
    if (e.type == PageEvent::PointerDown && main_button) {
        kind = Kind::MouseDown;
        pressed_ = to;
    } else if (e.type == PageEvent::PointerUp && main_button) {
        if (!pressed_) return; // a release of a press that went to no window
        kind = Kind::MouseUp;
        // `to` was chosen before this, so the MouseUp still reaches the surface that took the
        // press.
        pressed_ = 0;
    }
    if (!to) return;
    const host::Rect& outer = surfaces.at(to).outer;
    unsigned buttons = unsigned(e.buttons) & (host::LeftButton | host::RightButton);
    // The mask is made to agree with the kind, whatever the page reported: left is set in a
    // MouseDown and clear in a MouseUp.
    if (kind == Kind::MouseDown) buttons |= host::LeftButton;
    if (kind == Kind::MouseUp) buttons &= ~unsigned(host::LeftButton);
    out.push_back({.kind = kind,
                   .surface = to,
                   .x = p.x - outer.x,
                   .y = p.y - outer.y,
                   .modifiers = unsigned(e.modifiers),
                   .buttons = buttons});
}

void Input::cancel(const host::Rect& outer, int32_t modifiers, std::deque<host::Event>& out) {
    // Off the desktop's top-left corner, outside every window: a button
    // that the press held lets go there without a click.
    int x = -1 - outer.x, y = -1 - outer.y;
    // With `outer` at (40, 30) both events carry (-41, -31), the desktop point (-1, -1). The move
    // comes first, with the button still held, so the surface learns that the pointer has left
    // before the release.
    for (Kind kind : {Kind::MouseMove, Kind::MouseUp})
        out.push_back({.kind = kind,
                       .surface = pressed_,
                       .x = x,
                       .y = y,
                       .modifiers = unsigned(modifiers),
                       .buttons = kind == Kind::MouseMove ? unsigned(host::LeftButton) : 0u});
    pressed_ = 0;
}

void Input::key(const PageEvent& e, std::deque<host::Event>& out) {
    bool down = e.type == PageEvent::KeyDown;
    unsigned vk = virtual_key(e.key, e.code);
    unsigned modifiers = unsigned(e.modifiers);
    if (down) {
        menu_keys_.pressed(vk, true);
        // KeyDown goes before Char: "a" gives key 0x41, then character 0x61. The surface is filled
        // in by `translate`.
        if (vk) out.push_back({.kind = Kind::KeyDown, .key = vk, .modifiers = modifiers});
        if (unsigned char ch = typed_char(e.key, modifiers))
            out.push_back({.kind = Kind::Char, .modifiers = modifiers, .ch = ch});
        return;
    }
    if (vk && menu_keys_.released(vk))
        out.push_back({.kind = Kind::KeyUp, .key = vk, .modifiers = modifiers});
}

void Input::translate(const PageEvent& e, const Canvas& canvas,
                      const hostshared::Compositor& desktop, const Surfaces& surfaces,
                      std::deque<host::Event>& out) {
    // Events already queued before this call keep their surface; only those from this index on are
    // addressed at the end.
    size_t before = out.size();
    switch (e.type) {
    case PageEvent::PointerDown:
    case PageEvent::PointerUp:
    case PageEvent::PointerMove:
    case PageEvent::PointerCancel: pointer(e, canvas, desktop, surfaces, out); return;
    case PageEvent::KeyDown:
    case PageEvent::KeyUp: key(e, out); break;
    case PageEvent::Text: {
        unsigned char ch = typed_char(e.key, 0);
        if (ch) out.push_back({.kind = Kind::Char, .ch = ch});
        // Characters that the code page lacks are recorded too, as false, so that the page's count
        // of characters to take back matches this list.
        if (e.button) composed_.push_back(ch != 0);
        break;
    }
    case PageEvent::Composition:
        // Taken from the end: with {true, false} and a count of 2, the last character sends
        // nothing and the first sends one Backspace down and up.
        for (int32_t n = 0; n < e.button && !composed_.empty(); ++n) {
            if (composed_.back())
                for (Kind kind : {Kind::KeyDown, Kind::KeyUp})
                    out.push_back({.kind = kind, .key = vk_back});
            composed_.pop_back();
        }
        // Cleared only after the characters are taken back; what remains is final, and a later
        // composition cannot erase it.
        if (e.buttons) composed_.clear();
        break;
    case PageEvent::Blur: menu_keys_.keyboard_taken(); break;
    case PageEvent::DoubleClick: {
        // On a minimised window's icon or title: the window comes back.
        Canvas::Point p = canvas.to_desktop(e.x, e.y);
        if (host::SurfaceId id = desktop.icon_at(p.x, p.y))
            out.push_back({.kind = Kind::Restore, .surface = id});
        return;
    }
    case PageEvent::Wheel: {
        wheel_ += e.ratio;
        // Three turns of 0.4 add up to 1.2: one notch goes out and 0.2 stays. Truncation is
        // towards zero, so both directions behave alike.
        int notches = int(std::trunc(wheel_));
        wheel_ -= notches;
        Canvas::Point p = canvas.to_desktop(e.x, e.y);
        host::SurfaceId to = desktop.surface_at(p.x, p.y);
        // Whole notches have already left `wheel_`, so those turned over no surface are dropped,
        // not saved for the next one.
        if (!notches || !to) return;
        const host::Rect& outer = surfaces.at(to).outer;
        out.push_back({.kind = Kind::Wheel,
                       .surface = to,
                       .x = p.x - outer.x,
                       .y = p.y - outer.y,
                       .modifiers = unsigned(e.modifiers),
                       .wheel = notches});
        return;
    }
    default: return;
    }
    host::SurfaceId to = key_surface(desktop, surfaces);
    for (size_t i = before; i < out.size(); ++i)
        out[i].surface = to;
}

} // namespace webhost
