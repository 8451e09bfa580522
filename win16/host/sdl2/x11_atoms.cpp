/*
 * Sends the nine atom names to the X server as one batch and drops the atoms that come back, since
 * only Xlib's own cache of them is wanted.
 */
#include "host/sdl2/x11_atoms.h"

#ifdef ZANDORIX_HAVE_X11

#include <array>

#include "host/sdl2/x11_handle.h"

namespace sdl2host {

void intern_window_atoms(SDL_Window* window) {
    XWindow x = x_window_of(window);
    if (!x.display) return;
    using namespace atom_names;
    // XInternAtoms takes the names as char**, and only reads them.
    auto name = [](const char* n) { return const_cast<char*>(n); };
    std::array names{name(utf8_string), name(gtk_application_id), name(kde_desktop_file),
                     name(motif_hints), name(window_type),        name(window_type_dialog),
                     name(state),       name(state_modal),        name(icon)};
    std::array<Atom, names.size()> atoms{};
    // With False, a name the server has not met yet is created rather than answered with None.
    XInternAtoms(x.display, names.data(), int(names.size()), False, atoms.data());
}

} // namespace sdl2host

#else

namespace sdl2host {

void intern_window_atoms(SDL_Window*) {}

} // namespace sdl2host

#endif
