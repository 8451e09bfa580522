// zandorix-xkeys TEXT: gives every character of the UTF-8 TEXT that the X
// keyboard has no key for a spare key of its own, for good. xdotool types such
// a character by binding it to a spare key for the moment of the press and
// unbinding it at once; a client that reads the keyboard map only after that
// (a slow one, as under a sanitizer) finds the key bound to nothing and the
// character is lost. With the key bound beforehand, xdotool uses it as it is.
// Exits 0 when every character has a key.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The code points of `text`, or nothing when it is not UTF-8.
std::optional<std::vector<uint32_t>> code_points(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80       ? 1
                        : lead >> 5 == 6  ? 2
                        : lead >> 4 == 14 ? 3
                        : lead >> 3 == 30 ? 4
                                          : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if (next >> 6 != 2) return std::nullopt;
            cp = cp << 6 | (next & 0x3F);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

// X names Latin-1 characters by their code point and every other one by its
// code point with bit 24 set.
KeySym keysym_of(uint32_t cp) {
    return cp < 0x100 ? KeySym(cp) : KeySym(0x01000000 | cp);
}

// A key that no symbol is bound to, or 0.
KeyCode spare_key(Display* display) {
    int lowest = 0, highest = 0, per_key = 0;
    XDisplayKeycodes(display, &lowest, &highest);
    std::unique_ptr<KeySym, decltype(&XFree)> map(
        XGetKeyboardMapping(display, KeyCode(lowest), highest - lowest + 1, &per_key), &XFree);
    if (!map) return 0;
    for (int code = highest; code >= lowest; --code) {
        const KeySym* syms = map.get() + (code - lowest) * per_key;
        bool empty = true;
        for (int k = 0; k < per_key; ++k)
            empty = empty && syms[k] == NoSymbol;
        if (empty) return KeyCode(code);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zandorix-xkeys TEXT\n");
        return 2;
    }
    auto text = code_points(argv[1]);
    if (!text) {
        std::fprintf(stderr, "zandorix-xkeys: the text is not UTF-8\n");
        return 2;
    }
    std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr),
                                                               &XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "zandorix-xkeys: cannot open the display\n");
        return 1;
    }
    std::vector<KeySym> bound; // here, which the display's copy of the map may not show yet
    for (uint32_t cp : *text) {
        KeySym sym = keysym_of(cp);
        if (XKeysymToKeycode(display.get(), sym) != 0 ||
            std::find(bound.begin(), bound.end(), sym) != bound.end())
            continue;
        KeyCode code = spare_key(display.get());
        if (code == 0) {
            std::fprintf(stderr, "zandorix-xkeys: no spare key for U+%04X\n", unsigned(cp));
            return 1;
        }
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(display.get(), code, 2, both, 1);
        XSync(display.get(), False);
        bound.push_back(sym);
    }
    return 0;
}
