// Made-up input, queued as the host's events.
#include "host/headless/input.h"

#include "host/headless/headless.h"

namespace headless::input {

namespace {

using Kind = host::Event::Kind;

// Where the surface lies on the desktop, as the host was last told.
host::Rect place_of(host::SurfaceId surface) {
    auto it = surfaces().find(surface);
    // An unknown surface gives a default rectangle instead of failing, so the event is still
    // queued.
    return it == surfaces().end() ? host::Rect{} : it->second.outer;
}

// An event of the pointer at a desktop point, at that point of the surface.
host::Event at_point(Kind kind, host::SurfaceId surface, Point at) {
    host::Rect place = place_of(surface);
    host::Event e;
    e.kind = kind;
    e.surface = surface;
    // A surface at (100, 50) pressed at desktop point (130, 70) gets (30, 20). The place is read
    // when the event is queued, so a move of the surface before it is handled does not change the
    // point.
    e.x = at.x - place.x;
    e.y = at.y - place.y;
    return e;
}

void pointer(Kind kind, host::SurfaceId surface, Point at, unsigned buttons) {
    host::Event e = at_point(kind, surface, at);
    e.buttons = buttons;
    push_event(e);
}

void keyboard(Kind kind, host::SurfaceId surface, unsigned vk, unsigned modifiers) {
    host::Event e;
    e.kind = kind;
    e.surface = surface;
    e.key = vk;
    e.modifiers = modifiers;
    push_event(e);
}

// The virtual key that types a character, where it has one of its own.
unsigned key_of_char(unsigned char c) {
    // Virtual keys for letters are the capitals' codes, so 'b' and 'B' both give 'B'. Shift is not
    // implied; the caller passes it in the modifiers.
    if (c >= 'a' && c <= 'z') return unsigned(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
    // Punctuation and other characters give 0, for which type queues no key events.
    return 0;
}

} // namespace

void press(host::SurfaceId surface, Point at) {
    pointer(Kind::MouseDown, surface, at, 1);
}

void release(host::SurfaceId surface, Point at) {
    pointer(Kind::MouseUp, surface, at, 0);
}

void click(host::SurfaceId surface, Point at, int clicks) {
    // Two clicks queue down, up, down, up with no virtual time between them; a count of 0 or less
    // queues nothing.
    for (int i = 0; i < clicks; ++i) {
        press(surface, at);
        release(surface, at);
    }
}

void move(host::SurfaceId surface, Point to, unsigned buttons) {
    pointer(Kind::MouseMove, surface, to, buttons);
}

void drag(host::SurfaceId surface, Point from, Point to) {
    press(surface, from);
    // The pointer jumps to the end in a single move with the button still held; no points between
    // are reported.
    move(surface, to, 1);
    release(surface, to);
}

void wheel(host::SurfaceId surface, Point at, int notches) {
    host::Event e = at_point(Kind::Wheel, surface, at);
    e.wheel = notches;
    push_event(e);
}

void key_down(host::SurfaceId surface, unsigned vk, unsigned modifiers) {
    keyboard(Kind::KeyDown, surface, vk, modifiers);
}

void key_up(host::SurfaceId surface, unsigned vk, unsigned modifiers) {
    keyboard(Kind::KeyUp, surface, vk, modifiers);
}

void key(host::SurfaceId surface, unsigned vk, unsigned modifiers) {
    // Queues no character event; type is the one that does.
    key_down(surface, vk, modifiers);
    key_up(surface, vk, modifiers);
}

void character(host::SurfaceId surface, unsigned char ch, unsigned modifiers) {
    host::Event e;
    e.kind = Kind::Char;
    e.surface = surface;
    e.ch = ch;
    e.modifiers = modifiers;
    push_event(e);
}

void type(host::SurfaceId surface, unsigned char ch, unsigned modifiers) {
    unsigned vk = key_of_char(ch);
    // 'a' gives key down 'A', character 'a', key up 'A'; a comma gives the character alone.
    if (vk) key_down(surface, vk, modifiers);
    character(surface, ch, modifiers);
    if (vk) key_up(surface, vk, modifiers);
}

void type(host::SurfaceId surface, std::string_view text) {
    // Taken as unsigned, so that a byte such as 0xE9 stays 233 and does not turn negative.
    for (unsigned char c : text)
        type(surface, c);
}

void window_action(host::SurfaceId surface, host::Event::Kind action) {
    host::Rect place = place_of(surface);
    host::Event e;
    e.kind = action;
    e.surface = surface;
    // Here x and y carry the surface's own place on the desktop, not a point within it.
    e.x = place.x;
    e.y = place.y;
    push_event(e);
}

void resize(host::SurfaceId surface, host::Rect outer) {
    // Only reports the new size to the program: surfaces() keeps the old rectangle until the
    // program moves the surface itself.
    host::Event e;
    e.kind = Kind::Resized;
    e.surface = surface;
    e.x = outer.x;
    e.y = outer.y;
    e.width = outer.width;
    e.height = outer.height;
    push_event(e);
}

} // namespace headless::input
