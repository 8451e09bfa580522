/*
 * Holds one optional identity for the process and passes it to SDL through the environment and to
 * X windows through their properties. set_identity() has to come before identity_before_init() and
 * name_window(), as both do nothing while no identity is set.
 */
#include "host/sdl2/identity.h"

#include <cstdlib>

#include "host/sdl2/sdl2.h"

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xutil.h>

#include <vector>

#include "host/sdl2/x11_atoms.h"
#include "host/sdl2/x11_handle.h"
#endif

namespace sdl2host {

namespace {

std::optional<Identity>& given() {
    static std::optional<Identity> id;
    return id;
}

#ifdef ZANDORIX_HAVE_X11
// The length counts bytes and leaves out the terminating null, which a property does not need.
void set_text(XWindow x, const char* property, const std::string& text) {
    Atom utf8 = XInternAtom(x.display, atom_names::utf8_string, False);
    XChangeProperty(x.display, x.window, XInternAtom(x.display, property, False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                    int(text.size()));
}
#endif

} // namespace

void set_identity(const Identity& identity) {
    given() = identity;
}

const std::optional<Identity>& identity() {
    return given();
}

void identity_before_init() {
    // The last argument, 0, keeps a value that the environment already has.
    if (given()) setenv("SDL_VIDEO_WAYLAND_WMCLASS", given()->desktop_id.c_str(), 0);
}

#ifdef ZANDORIX_HAVE_X11

void name_window(SDL_Window* window) {
    XWindow x = x_window_of(window);
    if (!x.display || !given()) return;
    // XClassHint takes pointers to non-const, null-terminated text, hence these writable copies,
    // which must live until XSetClassHint() returns.
    std::vector<char> name(given()->name.begin(), given()->name.end());
    std::vector<char> class_name(given()->class_name.begin(), given()->class_name.end());
    name.push_back('\0');
    class_name.push_back('\0');
    XClassHint hint{name.data(), class_name.data()};
    XSetClassHint(x.display, x.window, &hint);
    set_text(x, atom_names::gtk_application_id, given()->desktop_id);
    set_text(x, atom_names::kde_desktop_file, given()->desktop_id);
}

#else

void name_window(SDL_Window*) {}

#endif

} // namespace sdl2host
