#include "host/shared/menu_keys.h"

namespace hostshared {

namespace {

constexpr unsigned vk_menu = 0x12, vk_f10 = 0x79;

} // namespace

MenuKeyWatch::Held* MenuKeyWatch::held(unsigned vk) {
    if (vk == vk_menu) return &menu_keys_[0];
    if (vk == vk_f10) return &menu_keys_[1];
    return nullptr;
}

void MenuKeyWatch::spoil_held() {
    for (Held& h : menu_keys_)
        h.whole = false;
}

void MenuKeyWatch::pressed(unsigned vk, bool by_user) {
    if (Held* h = held(vk)) {
        // A key held down repeats: its first press decides.
        if (!h->down) h->whole = by_user;
        h->down = true;
        return;
    }
    // Any other key the program is given ends a lone press in the window
    // system itself; one that it is not given, here.
    if (vk == 0) spoil_held();
}

void MenuKeyWatch::keyboard_taken() {
    spoil_held();
}

bool MenuKeyWatch::released(unsigned vk) {
    Held* h = held(vk);
    if (!h) return true;
    bool whole = h->down && h->whole;
    *h = Held{};
    return whole;
}

} // namespace hostshared
