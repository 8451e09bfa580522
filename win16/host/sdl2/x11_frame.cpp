/*
 * Turns a host::Frame and an icon into the properties that a window manager reads from an X
 * window, and writes them with Xlib. ask_for_frame() has to run before the window is shown,
 * because the type and state are read when it is mapped. Where there is no X window, the icon goes
 * through SDL instead and the frame request does nothing.
 */
#include "host/sdl2/x11_frame.h"

#include <vector>

#include "host/sdl2/icon_sizes.h"

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xatom.h>

#include "host/sdl2/x11_atoms.h"
#include "host/sdl2/x11_handle.h"
#endif

namespace sdl2host {

namespace {

// SDL takes one picture, which the desktop scales to the sizes it needs.
void sdl_icon(SDL_Window* window, host::Pixels icon) {
    std::vector<uint32_t> pixels = enlarged_icon(icon, 2);
    if (!window || pixels.empty()) return;
    // The surface borrows the memory of `pixels` and does not copy it, so the vector has to
    // outlive the surface.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width * 2, icon.height * 2, 32,
                                           icon.width * 2 * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

#ifdef ZANDORIX_HAVE_X11

// The Motif window manager hints, as window managers read them.
enum : unsigned long {
    hint_functions = 1,
    hint_decorations = 2,
    function_resize = 2,
    function_move = 4,
    function_minimize = 8,
    function_maximize = 16,
    function_close = 32,
    decoration_border = 2,
    decoration_resize = 4,
    decoration_title = 8,
    decoration_menu = 16,
    decoration_minimize = 32,
    decoration_maximize = 64,
};

// Xlib takes property data of format 32 as an array of longs, even where a long has 64 bits, so
// each field must stay a long.
struct MotifHints {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
};

MotifHints motif_hints(const host::Frame& f) {
    // Both masks are flagged as given, so that their zeros, kept for a window without a caption,
    // ask for no functions and no decorations instead of leaving the choice to the window manager.
    MotifHints h{hint_functions | hint_decorations, 0, 0, 0, 0};
    if (!f.caption) return h;
    h.functions = function_move;
    h.decorations = decoration_border | decoration_title;
    auto offer = [&](bool has, unsigned long function, unsigned long decoration) {
        if (!has) return;
        h.functions |= function;
        h.decorations |= decoration;
    };
    // A caption with only a system menu and a minimise box ends with functions 4 | 32 | 8 = 44 and
    // decorations 2 | 8 | 16 | 32 = 58.
    offer(user_may_size(f), function_resize, decoration_resize);
    offer(f.system_menu, function_close, decoration_menu);
    offer(f.minimize_box, function_minimize, decoration_minimize);
    offer(f.maximize_box, function_maximize, decoration_maximize);
    return h;
}

Atom atom(Display* d, const char* name) {
    return XInternAtom(d, name, False);
}

void set_atoms(XWindow x, const char* property, std::vector<Atom> values, int mode) {
    XChangeProperty(x.display, x.window, atom(x.display, property), XA_ATOM, 32, mode,
                    reinterpret_cast<unsigned char*>(values.data()), int(values.size()));
}

#endif

} // namespace

#ifdef ZANDORIX_HAVE_X11

void ask_for_frame(SDL_Window* window, const host::Frame& frame, bool owned) {
    XWindow x = x_window_of(window);
    if (!x.display || frame.popup_menu) return;
    Atom motif = atom(x.display, atom_names::motif_hints);
    MotifHints hints = motif_hints(frame);
    // The one atom serves as both the name and the type of the property. The length counts items,
    // not bytes: 40 / 8 = 5 where a long has 8 bytes.
    XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), sizeof hints / sizeof(long));
    if (frame.dialog) {
        set_atoms(x, atom_names::window_type, {atom(x.display, atom_names::window_type_dialog)},
                  PropModeReplace);
        // Appending keeps any states already in the property, which replacing it would lose.
        if (owned)
            set_atoms(x, atom_names::state, {atom(x.display, atom_names::state_modal)},
                      PropModeAppend);
    }
}

void show_icon(SDL_Window* window, host::Pixels icon) {
    XWindow x = x_window_of(window);
    if (!x.display) {
        sdl_icon(window, icon);
        return;
    }
    std::vector<unsigned long> value = net_wm_icon(icon, icon_sides, icon_drawings(icon));
    Atom property = atom(x.display, atom_names::icon);
    // An empty value removes the property, so that an earlier icon does not stay on the window.
    if (value.empty())
        XDeleteProperty(x.display, x.window, property);
    else
        XChangeProperty(x.display, x.window, property, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(value.data()), int(value.size()));
}

#else

void ask_for_frame(SDL_Window*, const host::Frame&, bool) {}

void show_icon(SDL_Window* window, host::Pixels icon) {
    sdl_icon(window, icon);
}

#endif

} // namespace sdl2host
