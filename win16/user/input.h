// Input from the host: mouse, keys and typed characters become messages to
// the windows they concern; the window manager's actions act on the
// top-level windows.
#pragma once

#include <array>
#include <cstdint>

#include <windows.h>

#include "host/host.h"
#include "user/metrics.h"

namespace user {

struct Input {
    std::array<uint8_t, 256> keys{}; // per virtual key: 0x80 down, 0x01 toggled
    unsigned buttons = 0;            // MK_LBUTTON, MK_RBUTTON
    // The last press, for double clicks.
    HWND last_press_window;
    int64_t last_press_time = -1;
    int last_press_x = 0, last_press_y = 0;
    bool last_was_double = false;
    POINT cursor{}; // on the screen
    // VK_MENU or VK_F10 while it is down with no other key or button pressed
    // since: its release opens the menu bar.
    unsigned menu_key = 0;
};

// Turns one host event into messages (queued as input) or actions.
void take_host_event(const host::Event& event);

// The mouse wheel, which the 16-bit system did not have. The program's own
// windows never hear of it; the layer's windows that ask for it (the help
// window) get `wheel_message`, queued as input to the top-level window the
// pointer is over: wParam the notches turned, as a signed 16-bit number,
// positive away from the user; lParam the pointer on the screen.
inline constexpr UINT wheel_message = 0x020A; // the number later systems gave it
void take_wheel(HWND top);

} // namespace user
