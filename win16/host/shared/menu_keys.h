// Which releases of the menu keys the program is given.
//
// The window system takes Alt or F10 pressed and released with no other key
// between for a lone press, which selects the menu bar. A release that ends
// a press the program did not see whole is not one, and is withheld: the
// desktop or the browser took the keyboard meanwhile (a grab, such as the
// window manager's Alt+Space, or the focus went to another window or tab), a
// key was pressed that reaches the program as no key at all, or the press was
// not the user's in the window (SDL reports the keys already held when its
// window gets the focus). The release went elsewhere, as it would have for a
// window that lost the keyboard.
#pragma once

#include <array>

namespace hostshared {

class MenuKeyWatch {
  public:
    // A key went down for the program: `vk` its virtual key, 0 for a key the
    // program has no code for; `by_user` false for a key reported as held
    // rather than pressed.
    void pressed(unsigned vk, bool by_user);
    // The desktop took the keyboard.
    void keyboard_taken();
    // A key went up: whether its release is given to the program.
    bool released(unsigned vk);

  private:
    struct Held {
        bool down = false;
        bool whole = false; // pressed by the user, and nothing took the keyboard since
    };
    Held* held(unsigned vk);
    void spoil_held();

    std::array<Held, 2> menu_keys_{}; // Alt, F10
};

} // namespace hostshared
