/*
 * Turns SDL keycodes into virtual-key codes and SDL's modifier bits into host flags. A key goes
 * first through the ranges that arithmetic can map (letters, digits, F1 to F12), then through the
 * keypad digits, then through a table of single keys, and the first match wins. Neither function
 * keeps state, so they can be called in any order.
 */
#include "host/sdl2/keys.h"

#include "host/host.h"

namespace sdl2host {

namespace {

// The virtual-key codes of the 16-bit system. (They are spelled out here:
// the program's <windows.h> and SDL's headers do not go together.)
constexpr unsigned VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                   VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                   VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
                   VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
                   VK_DELETE = 0x2E, VK_F1 = 0x70;
constexpr unsigned vk_pause = 0x13, vk_capital = 0x14, vk_snapshot = 0x2C;
constexpr unsigned vk_numpad0 = 0x60, vk_multiply = 0x6A, vk_add = 0x6B, vk_subtract = 0x6D,
                   vk_decimal = 0x6E, vk_divide = 0x6F;
constexpr unsigned vk_numlock = 0x90, vk_scroll = 0x91;
// The punctuation keys of a US keyboard.
constexpr unsigned vk_oem_1 = 0xBA, vk_oem_plus = 0xBB, vk_oem_comma = 0xBC, vk_oem_minus = 0xBD,
                   vk_oem_period = 0xBE, vk_oem_2 = 0xBF, vk_oem_3 = 0xC0, vk_oem_4 = 0xDB,
                   vk_oem_5 = 0xDC, vk_oem_6 = 0xDD, vk_oem_7 = 0xDE;

struct KeyCode {
    SDL_Keycode sdl;
    unsigned vk;
};

// Several SDL keys may share one code: left and right Shift both give VK_SHIFT, and keypad Enter
// gives the same code as Return, so the mapping cannot be reversed. A key missing both here and
// from the ranges in virtual_key comes out as 0.
constexpr KeyCode named_keys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, vk_pause},
    {SDLK_CAPSLOCK, vk_capital},
    {SDLK_PRINTSCREEN, vk_snapshot},
    {SDLK_NUMLOCKCLEAR, vk_numlock},
    {SDLK_SCROLLLOCK, vk_scroll},
    {SDLK_KP_MULTIPLY, vk_multiply},
    {SDLK_KP_PLUS, vk_add},
    {SDLK_KP_MINUS, vk_subtract},
    {SDLK_KP_PERIOD, vk_decimal},
    {SDLK_KP_DIVIDE, vk_divide},
    {SDLK_SEMICOLON, vk_oem_1},
    {SDLK_EQUALS, vk_oem_plus},
    {SDLK_COMMA, vk_oem_comma},
    {SDLK_MINUS, vk_oem_minus},
    {SDLK_PERIOD, vk_oem_period},
    {SDLK_SLASH, vk_oem_2},
    {SDLK_BACKQUOTE, vk_oem_3},
    {SDLK_LEFTBRACKET, vk_oem_4},
    {SDLK_BACKSLASH, vk_oem_5},
    {SDLK_RIGHTBRACKET, vk_oem_6},
    {SDLK_QUOTE, vk_oem_7},
};

// SDL numbers keypad 0 after keypad 9, so the digits are listed in their order.
constexpr SDL_Keycode keypad_digits[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                         SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

} // namespace

unsigned virtual_key(SDL_Keycode key) {
    // SDL numbers letter keys by lower-case ASCII, while virtual keys use upper case: SDLK_c is 2
    // past SDLK_a and gives 'C', 0x43.
    if (key >= SDLK_a && key <= SDLK_z) return unsigned('A' + (key - SDLK_a));
    // Digit keycodes are ASCII '0' to '9', which are the virtual-key codes too.
    if (key >= SDLK_0 && key <= SDLK_9) return unsigned(key);
    // F1 to F12 are consecutive in both numberings: F5 gives 0x70 + 4 = 0x74.
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + unsigned(key - SDLK_F1);
    for (unsigned i = 0; i < 10; ++i)
        if (key == keypad_digits[i]) return vk_numpad0 + i;
    for (const KeyCode& k : named_keys)
        if (k.sdl == key) return k.vk;
    return 0;
}

unsigned modifier_flags(Uint16 mod) {
    unsigned flags = 0;
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each hold the bits of the left and the right key, so
    // either side sets the flag.
    if (mod & KMOD_SHIFT) flags |= host::Shift;
    if (mod & KMOD_CTRL) flags |= host::Control;
    if (mod & KMOD_ALT) flags |= host::Alt;
    return flags;
}

} // namespace sdl2host
