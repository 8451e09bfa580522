// zandorix-xtext WINDOW PROPERTY: prints the value of a text property of an
// X window exactly as it is stored, so that a test can compare its bytes
// whatever the locale of whoever runs it (xprop escapes or converts them by
// the locale). The output is the name of the property's type (UTF8_STRING,
// STRING, ...), a newline, and then the bytes of the value, untouched.
// Exits 0 when the window has the property with 8-bit items, 1 when it has
// not, 2 on a usage error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct XFreeDeleter {
    void operator()(void* p) const {
        if (p) XFree(p);
    }
};
template <typename T> using XPtr = std::unique_ptr<T, XFreeDeleter>;

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zandorix-xtext WINDOW PROPERTY\n");
        return 2;
    }
    std::unique_ptr<Display, decltype(&XCloseDisplay)> display(XOpenDisplay(nullptr),
                                                               &XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "zandorix-xtext: cannot open the display\n");
        return 1;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    Atom property = XInternAtom(display.get(), argv[2], True);
    if (property == None) return 1;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* raw = nullptr;
    // The whole value: the length is counted in 32-bit units.
    if (XGetWindowProperty(display.get(), window, property, 0, 1L << 24, False, AnyPropertyType,
                           &type, &format, &items, &after, &raw) != Success)
        return 1;
    XPtr<unsigned char> value(raw);
    if (type == None || format != 8) return 1;
    XPtr<char> type_name(XGetAtomName(display.get(), type));
    std::string out = std::string(type_name ? type_name.get() : "") + '\n';
    out.append(reinterpret_cast<const char*>(value.get()), items);
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
