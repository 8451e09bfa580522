// The page's keys, text and pointer as the window system gets them from the
// web host: virtual keys by layout and place, typed text in Windows-1252,
// and pointer positions from the canvas's device pixels to the surface
// under them.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>

#include "host/web/events.h"

namespace {

using Kind = host::Event::Kind;
using webhost::PageEvent;

TEST(WebKeys, KeysBecomeTheVirtualKeysOfTheSixteenBitSystem) {
    struct Case {
        const char* key;
        const char* code;
        unsigned vk;
    } cases[] = {
        {"Enter", "Enter", 0x0D},
        {"Escape", "Escape", 0x1B},
        {"Backspace", "Backspace", 0x08},
        {"Tab", "Tab", 0x09},
        {" ", "Space", 0x20},
        {"Alt", "AltLeft", 0x12},
        {"F1", "F1", 0x70},
        {"F10", "F10", 0x79},
        {"F24", "F24", 0x87},
        {"ArrowLeft", "ArrowLeft", 0x25},
        {"Delete", "Delete", 0x2E},
        // Letters as the layout types them: a French keyboard's A is where
        // a US keyboard has Q.
        {"a", "KeyQ", 'A'},
        {"Z", "KeyZ", 'Z'},
        // Shifted digits and letters the layout types as something else
        // are known by their place.
        {"!", "Digit1", '1'},
        {"&", "Digit1", '1'},
        {"é", "Digit2", '2'},
        {"ß", "Minus", 0xBD},
        {"ñ", "Semicolon", 0xBA},
        {"Ω", "KeyZ", 'Z'}, // a Greek layout's letter
        {"7", "Numpad7", 0x67},
        {"Home", "Numpad7", 0x24}, // the keypad without Num Lock
        {"*", "NumpadMultiply", 0x6A},
        // Keys the program has no code for.
        {"Unidentified", "", 0},
        {"Dead", "BracketLeft", 0xDB},
        {"F25", "F25", 0},
        {"Fn", "Fn", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(webhost::virtual_key(c.key, c.code), c.vk) << c.key << " " << c.code;
}

TEST(WebKeys, TypedTextIsWindows1252OrNothing) {
    struct Case {
        const char* key;
        unsigned modifiers;
        unsigned char ch;
    } cases[] = {
        {"a", 0, 'a'},
        {"A", host::Shift, 'A'},
        {" ", 0, ' '},
        {"é", 0, 0xE9},
        {"ß", 0, 0xDF},
        {"€", 0, 0x80},
        {"Ÿ", 0, 0x9F},
        // Ctrl with a key is a shortcut; Ctrl with Alt is AltGr, which types.
        {"w", host::Control, 0},
        {"€", host::Control | host::Alt, 0x80},
        // Outside the code page: dropped, not mangled.
        {"中", 0, 0},
        {"😀", 0, 0},
        // Names of keys, and more than one character, are no text.
        {"Enter", 0, 0},
        {"ab", 0, 0},
        {"", 0, 0},
        {"e\xcc\x81", 0, 0}, // e and a combining accent: two code points
        {"\x7f", 0, 0},
        {"\xff", 0, 0}, // not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(webhost::typed_char(c.key, c.modifiers), c.ch) << c.key;
}

PageEvent page_event(PageEvent::Type type, const char* key = "", const char* code = "") {
    PageEvent e;
    e.type = type;
    std::strncpy(e.key, key, sizeof e.key - 1);
    std::strncpy(e.code, code, sizeof e.code - 1);
    return e;
}

PageEvent pointer(PageEvent::Type type, double x, double y, int buttons = 0) {
    PageEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    return e;
}

// Two shown surfaces on a desktop at factor 2; 2 is on top.
class WebInput : public testing::Test {
  protected:
    webhost::Canvas canvas;
    hostshared::Compositor desktop;
    webhost::Surfaces surfaces;
    webhost::Input input;
    std::deque<host::Event> out;

    void SetUp() override {
        canvas.configure({200, 100}, 2);
        add(1, {0, 0, 60, 40});
        add(2, {40, 20, 30, 20});
    }
    void add(host::SurfaceId id, host::Rect outer) {
        surfaces[id].outer = outer;
        surfaces[id].visible = true;
        desktop.create(id, outer);
        desktop.show(id, true);
    }
    void give(const PageEvent& e) { input.translate(e, canvas, desktop, surfaces, out); }
};

TEST_F(WebInput, APressGoesToTheTopmostSurfaceUnderItAndItsReleaseToTheSame) {
    // Device pixel (101, 51) is desktop pixel (50, 25): inside both, 2 on top.
    give(pointer(PageEvent::PointerDown, 101, 51, 1));
    // Dragged out of 2, over 1, and released there.
    give(pointer(PageEvent::PointerMove, 21, 21, 1));
    give(pointer(PageEvent::PointerUp, 21, 21, 0));
    // Now a move over 1 goes to 1.
    give(pointer(PageEvent::PointerMove, 21, 21, 0));
    ASSERT_EQ(out.size(), 4u);
    struct Expected {
        Kind kind;
        host::SurfaceId surface;
        int x, y;
        unsigned buttons;
    } expected[] = {
        {Kind::MouseDown, 2, 10, 5, host::LeftButton},
        {Kind::MouseMove, 2, -30, -10, host::LeftButton},
        {Kind::MouseUp, 2, -30, -10, 0},
        {Kind::MouseMove, 1, 10, 10, 0},
    };
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].kind, expected[i].kind) << i;
        EXPECT_EQ(out[i].surface, expected[i].surface) << i;
        EXPECT_EQ(out[i].x, expected[i].x) << i;
        EXPECT_EQ(out[i].y, expected[i].y) << i;
        EXPECT_EQ(out[i].buttons, expected[i].buttons) << i;
    }
}

TEST_F(WebInput, APressOnTheDesktopOrCancelledByTheBrowserEndsWithoutAClick) {
    give(pointer(PageEvent::PointerDown, 300, 150, 1)); // the desktop: no surface there
    give(pointer(PageEvent::PointerUp, 300, 150, 0));
    EXPECT_TRUE(out.empty());
    // Cancelled (a second finger, or the browser's gesture), the press lets
    // go outside every window, so that the button under it does not fire.
    give(pointer(PageEvent::PointerDown, 10, 10, 1));
    give(pointer(PageEvent::PointerCancel, 0, 0, 0));
    give(pointer(PageEvent::PointerUp, 10, 10, 0)); // nothing held any more
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::MouseDown);
    EXPECT_EQ(out[1].kind, Kind::MouseMove);
    EXPECT_EQ(out[2].kind, Kind::MouseUp);
    const host::Rect& outer = surfaces.at(out[0].surface).outer;
    for (const host::Event& e : {out[1], out[2]}) {
        EXPECT_EQ(e.surface, out[0].surface);
        EXPECT_EQ(outer.x + e.x, -1);
        EXPECT_EQ(outer.y + e.y, -1);
    }
    EXPECT_EQ(out[1].buttons, unsigned(host::LeftButton));
    EXPECT_EQ(out[2].buttons, 0u);
}

TEST_F(WebInput, KeysAndTextGoToTheTopmostShownSurface) {
    desktop.restack(std::vector<host::SurfaceId>{1, 2});
    surfaces[1].visible = false; // hidden: keys pass it by
    give(page_event(PageEvent::KeyDown, "é", "Digit2"));
    give(page_event(PageEvent::KeyUp, "é", "Digit2"));
    give(page_event(PageEvent::Text, "ß"));
    give(page_event(PageEvent::Text, "中"));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, Kind::KeyDown);
    EXPECT_EQ(out[0].key, unsigned('2'));
    EXPECT_EQ(out[1].kind, Kind::Char);
    EXPECT_EQ(out[1].ch, 0xE9);
    EXPECT_EQ(out[2].kind, Kind::KeyUp);
    EXPECT_EQ(out[3].kind, Kind::Char);
    EXPECT_EQ(out[3].ch, 0xDF);
    for (const host::Event& e : out)
        EXPECT_EQ(e.surface, 2u);
}

// The page losing the keyboard between Alt's press and release is no lone
// press of Alt, which would select the menu bar.
TEST_F(WebInput, AnAltWhoseReleaseCameAfterTheKeyboardWasTakenIsWithheld) {
    give(page_event(PageEvent::KeyDown, "Alt", "AltLeft"));
    give(page_event(PageEvent::Blur));
    give(page_event(PageEvent::KeyUp, "Alt", "AltLeft"));
    give(page_event(PageEvent::KeyDown, "Alt", "AltLeft"));
    give(page_event(PageEvent::KeyUp, "Alt", "AltLeft"));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::KeyDown);
    EXPECT_EQ(out[1].kind, Kind::KeyDown);
    EXPECT_EQ(out[2].kind, Kind::KeyUp);
}

TEST_F(WebInput, TheWheelGivesWholeNotches) {
    PageEvent e = pointer(PageEvent::Wheel, 10, 10);
    e.ratio = 0.5;
    give(e);
    EXPECT_TRUE(out.empty());
    give(e);
    e.ratio = -1;
    give(e);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Wheel);
    EXPECT_EQ(out[0].surface, 1u);
    EXPECT_EQ(out[0].wheel, 1);
    EXPECT_EQ(out[1].wheel, -1);
}

TEST_F(WebInput, ComposedTextIsTypedAsItGoesAndWhatAChangeTakesBackIsErased) {
    auto composing = [](const char* ch) {
        PageEvent e = page_event(PageEvent::Text, ch);
        e.button = 1;
        return e;
    };
    auto change = [](int back, bool ends) {
        PageEvent e = page_event(PageEvent::Composition);
        e.button = back;
        e.buttons = ends ? 1 : 0;
        return e;
    };
    give(change(0, true)); // the start
    give(composing("z"));
    give(composing("\xE4\xB8\xAD")); // not in the code page: never typed
    give(composing("\xC3\xAB"));
    give(change(2, false)); // the last two taken back: only the one typed is erased
    give(composing("o"));
    give(change(5, false)); // more than was composed: all of it, and no more
    give(composing("a"));
    give(change(0, true)); // the end: "a" stays
    give(page_event(PageEvent::Text, "b"));
    give(change(3, false)); // nothing of a composition is left to take back
    struct Step {
        Kind kind;
        unsigned key;
        unsigned char ch;
    } expected[] = {
        {Kind::Char, 0, 'z'},   {Kind::Char, 0, 0xEB},    {Kind::KeyDown, 0x08, 0},
        {Kind::KeyUp, 0x08, 0}, {Kind::Char, 0, 'o'},     {Kind::KeyDown, 0x08, 0},
        {Kind::KeyUp, 0x08, 0}, {Kind::KeyDown, 0x08, 0}, {Kind::KeyUp, 0x08, 0},
        {Kind::Char, 0, 'a'},   {Kind::Char, 0, 'b'},
    };
    ASSERT_EQ(out.size(), std::size(expected));
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].kind, expected[i].kind) << i;
        EXPECT_EQ(out[i].key, expected[i].key) << i;
        EXPECT_EQ(out[i].ch, expected[i].ch) << i;
        EXPECT_EQ(out[i].surface, out[0].surface) << i;
    }
}

} // namespace
