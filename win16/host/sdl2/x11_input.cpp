#include "host/sdl2/x11_input.h"

#ifdef ZANDORIX_HAVE_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "host/sdl2/keysym_text.h"

namespace sdl2host {

namespace {

// An X modifier list naming an input method that no server offers: Xlib then
// opens none, and reads no compose table.
constexpr const char* no_input_method = "@im=zandorix-opens-its-own";

struct Input {
    bool deferring = false;                // between defer_ and end_input_method_deferral
    bool deferred = false;                 // text comes from text_of_key()
    std::optional<std::string> xmodifiers; // the environment's own XMODIFIERS
    XIM im = nullptr;
    bool opened = false;        // tried, whether or not an input method came of it
    std::set<::Window> windows; // the program's windows, shown and not yet destroyed
    std::map<::Window, XIC> contexts;
};

Input& input() {
    static Input state;
    return state;
}

// Whether SDL would reach the input method over D-Bus rather than through X.
bool input_method_on_dbus(const char* xmodifiers) {
    return xmodifiers &&
           (std::strstr(xmodifiers, "@im=ibus") || std::strstr(xmodifiers, "@im=fcitx"));
}

std::optional<::Window> x_window_of(SDL_Window* window, Display** display) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    *display = info.info.x11.display;
    return info.info.x11.window;
}

// The input context of `window`, made on first use; none for a window that
// the program no longer has (a key queued for it before it was destroyed).
XIC context_of(::Window window) {
    Input& in = input();
    if (!in.im || !in.windows.contains(window)) return nullptr;
    if (auto it = in.contexts.find(window); it != in.contexts.end()) return it->second;
    XIC ic = XCreateIC(in.im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                       window, XNFocusWindow, window, nullptr);
    if (ic) XSetICFocus(ic);
    in.contexts.emplace(window, ic);
    return ic;
}

// Whether the C library's current character type is UTF-8.
bool ctype_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Xlib gives an input method the compose table of the locale it was opened
// in: in the C locale of a session with no LANG, one that knows nothing
// beyond Latin-1, where a dead caron and "s" type a bare "s" and Compose
// C = types no euro. The user's own locale is taken where it is UTF-8 (its
// compose table may be its own); anywhere else a UTF-8 locale that the C
// library always has.
void choose_input_locale() {
    std::setlocale(LC_ALL, "");
    if (ctype_is_utf8() && XSupportsLocale()) return;
    for (const char* fallback : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, fallback) && XSupportsLocale()) return;
}

// Opens the input method as SDL would have: with the user's X modifiers, in
// the locale chosen above; the process's own locale and modifiers are put
// back afterwards. Where the modifiers name an input method server that is
// not there, Xlib's own (dead keys and the compose table) is opened instead.
void open_on(Display* display) {
    Input& in = input();
    in.opened = true;
    std::string locale = std::setlocale(LC_ALL, nullptr);
    const char* previous = XSetLocaleModifiers(nullptr);
    std::string modifiers = previous ? previous : "";
    choose_input_locale();
    XSetLocaleModifiers(in.xmodifiers ? in.xmodifiers->c_str() : "");
    in.im = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!in.im && XSetLocaleModifiers("@im=none"))
        in.im = XOpenIM(display, nullptr, nullptr, nullptr);
    std::setlocale(LC_ALL, locale.c_str());
    XSetLocaleModifiers(modifiers.c_str());
}

} // namespace

void defer_input_method() {
    Input& in = input();
    const char* xmodifiers = std::getenv("XMODIFIERS");
    if (input_method_on_dbus(xmodifiers)) return;
    if (xmodifiers) in.xmodifiers = xmodifiers;
    setenv("XMODIFIERS", no_input_method, 1);
    in.deferring = true;
}

void end_input_method_deferral() {
    Input& in = input();
    if (!in.deferring) return;
    in.deferring = false;
    if (in.xmodifiers)
        setenv("XMODIFIERS", in.xmodifiers->c_str(), 1);
    else
        unsetenv("XMODIFIERS");
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    in.deferred = true;
}

bool input_method_deferred() {
    return input().deferred;
}

bool input_method_pending() {
    return input().deferred && !input().opened;
}

void open_input_method(SDL_Window* window) {
    Input& in = input();
    if (!in.deferred || in.opened) return;
    Display* display = nullptr;
    if (x_window_of(window, &display)) open_on(display);
}

void input_window_shown(SDL_Window* window) {
    Input& in = input();
    if (!in.deferred) return;
    Display* display = nullptr;
    auto x = x_window_of(window, &display);
    if (!x) return;
    in.windows.insert(*x);
    if (in.opened) context_of(*x);
}

void input_window_destroyed(SDL_Window* window) {
    Input& in = input();
    if (!in.deferred) return;
    Display* display = nullptr;
    auto x = x_window_of(window, &display);
    if (!x) return;
    in.windows.erase(*x);
    if (auto it = in.contexts.find(*x); it != in.contexts.end()) {
        if (it->second) XDestroyIC(it->second);
        in.contexts.erase(it);
    }
}

XKeyboard x_keyboard_event(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return XKeyboard::Other;
    const XEvent& event = message.msg.x11.event;
    switch (event.type) {
    case KeyPress: return event.xkey.keycode == 0 ? XKeyboard::Composed : XKeyboard::KeyPressed;
    // Focus that moves to a window inside this one stays with the program.
    case FocusOut:
        return event.xfocus.detail == NotifyInferior ? XKeyboard::Other : XKeyboard::FocusLost;
    default: return XKeyboard::Other;
    }
}

std::string text_of_key(const SDL_SysWMmsg& message) {
    Input& in = input();
    if (!in.deferred || message.subsystem != SDL_SYSWM_X11) return {};
    XEvent event = message.msg.x11.event;
    if (event.type != KeyPress) return {};
    bool opened_now = !in.opened;
    if (opened_now) open_on(event.xkey.display);
    char text[64];
    KeySym keysym = 0;
    XIC ic = context_of(event.xkey.window);
    // SDL gave the input method the key before it was open: a dead key or
    // the compose key starting a sequence goes to it now.
    if (ic && opened_now && XFilterEvent(&event, None)) return {};
    if (!ic) {
        // No input method at all: the character of the key's keysym.
        XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
        return keysym_text(keysym);
    }
    Status status = 0;
    int length = Xutf8LookupString(ic, &event.xkey, text, sizeof text - 1, &keysym, &status);
    if (length <= 0 || (status != XLookupChars && status != XLookupBoth)) return {};
    std::string out(text, size_t(length));
    // Control characters are keys, not text, as SDL has them.
    if (static_cast<unsigned char>(out[0]) < 0x20 || out[0] == 0x7F) return {};
    return out;
}

} // namespace sdl2host

#else

namespace sdl2host {

void defer_input_method() {}
void end_input_method_deferral() {}
bool input_method_deferred() {
    return false;
}
bool input_method_pending() {
    return false;
}
void open_input_method(SDL_Window*) {}
void input_window_shown(SDL_Window*) {}
void input_window_destroyed(SDL_Window*) {}
XKeyboard x_keyboard_event(const SDL_SysWMmsg&) {
    return XKeyboard::Other;
}
std::string text_of_key(const SDL_SysWMmsg&) {
    return {};
}

} // namespace sdl2host

#endif
