// bench-xpaint: when a window shows its pixels, read off the X server itself.
// The DAMAGE extension reports every drawing on the screen; at each report the
// window is read back (XGetImage) and each new picture it shows is noted with
// the moment it was seen. "Painted" is the first moment at which the window
// showed the picture it keeps once nothing changes any more for a while (the
// settling time): a black frame, the garbage under a window mapped before it
// is drawn, or a half-finished picture all come before that moment.
//
//   bench-xpaint start [--settle MS] PROGRAM [ARG...]
//       starts PROGRAM and follows the first window of its own (by
//       _NET_WM_PID) that becomes viewable; once the window has kept its
//       picture for MS ms (300) prints "PID WINDOW MAPPED_MS PAINTED_MS
//       PICTURES": the times from the start to the window viewable and to
//       its final picture, and how many pictures it showed (1: its first
//       was its last). The program runs on.
//   bench-xpaint click [--settle MS] X Y WINDOW
//       presses and releases the left button at screen point X, Y (XTEST)
//       and prints "PAINTED_MS PICTURES" of WINDOW from the press: the time
//       to its final picture, and how many it showed after the press.
//   bench-xpaint first NAME FILE
//       prints "watching" once it watches, waits for a viewable window whose
//       name begins with NAME to show its first picture, writes that picture
//       to FILE (PNG) and ends: what a test of the first frame compares.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <png.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A window read back: 0xRRGGBB pixels, `width` a row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint64_t hash() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(uint64_t(width));
        mix(uint64_t(height));
        for (uint32_t p : pixels)
            mix(p);
        return h;
    }
};

// Errors on windows that went away or lie partly off the screen while they
// are read are the reading's business, not fatal.
bool x_failed = false;
int note_error(Display*, XErrorEvent*) {
    x_failed = true;
    return 0;
}

class Watch {
  public:
    Watch() : display_(XOpenDisplay(nullptr)) {
        if (!display_) return;
        int error_base = 0;
        if (!XDamageQueryExtension(display_, &damage_event_, &error_base)) return;
        root_ = DefaultRootWindow(display_);
        XSetErrorHandler(note_error);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
        XSync(display_, False);
        ok_ = true;
    }
    ~Watch() {
        if (display_) XCloseDisplay(display_);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    bool ok() const { return ok_; }
    Display* display() const { return display_; }

    enum class Change { Nothing, Drawn, Placed };
    // Waits up to `timeout` ms for something drawn, mapped or moved on the
    // screen; what was drawn last lies in `drawn()` (screen coordinates).
    Change changed(double timeout) {
        double end = now_ms() + timeout;
        for (;;) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == damage_event_ + XDamageNotify) {
                    drawn_ = reinterpret_cast<XDamageNotifyEvent&>(e).area;
                    return Change::Drawn;
                }
                if (e.type == MapNotify || e.type == ConfigureNotify) return Change::Placed;
            }
            double left = end - now_ms();
            if (left <= 0) return Change::Nothing;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, int(left) + 1);
        }
    }

    const XRectangle& drawn() const { return drawn_; }

    // Whether the last drawing reported touched window `w`.
    bool drawn_in(Window w) {
        int width = 0, height = 0, x = 0, y = 0;
        Window child = 0;
        if (!viewable(w, &width, &height)) return false;
        x_failed = false;
        XTranslateCoordinates(display_, w, root_, 0, 0, &x, &y, &child);
        if (x_failed) return false;
        return drawn_.x < x + width && x < drawn_.x + drawn_.width && drawn_.y < y + height &&
               y < drawn_.y + drawn_.height;
    }

    bool viewable(Window w, int* width = nullptr, int* height = nullptr) {
        XWindowAttributes a;
        x_failed = false;
        if (!XGetWindowAttributes(display_, w, &a) || x_failed) return false;
        if (width) *width = a.width;
        if (height) *height = a.height;
        return a.map_state == IsViewable;
    }

    std::optional<Picture> read(Window w) {
        int width = 0, height = 0;
        if (!viewable(w, &width, &height)) return std::nullopt;
        x_failed = false;
        XImage* image =
            XGetImage(display_, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        XSync(display_, False);
        if (!image || x_failed) {
            if (image) XDestroyImage(image);
            return std::nullopt;
        }
        Picture p{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
        for (int y = 0; y < height; ++y) {
            uint32_t* row = p.pixels.data() + size_t(y) * size_t(width);
            const char* line = image->data + size_t(y) * size_t(image->bytes_per_line);
            for (int x = 0; x < width; ++x) {
                uint32_t v = 0;
                if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst)
                    std::memcpy(&v, line + size_t(x) * 4, 4);
                else
                    v = uint32_t(XGetPixel(image, x, y));
                row[x] = v & 0xFFFFFF;
            }
        }
        XDestroyImage(image);
        return p;
    }

    // The first viewable window below the root (a window manager's frames
    // looked into) that `wanted` takes.
    template <typename Wanted> std::optional<Window> find(Wanted wanted) {
        return find_below(root_, wanted, 0);
    }

    std::optional<long> pid_of(Window w) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        x_failed = false;
        Atom pid = XInternAtom(display_, "_NET_WM_PID", False);
        std::optional<long> out;
        if (XGetWindowProperty(display_, w, pid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            !x_failed && data && count == 1 && format == 32)
            out = *reinterpret_cast<long*>(data);
        if (data) XFree(data);
        return out;
    }

    std::string name_of(Window w) {
        char* name = nullptr;
        x_failed = false;
        std::string out;
        if (XFetchName(display_, w, &name) && name && !x_failed) out = name;
        if (name) XFree(name);
        return out;
    }

  private:
    template <typename Wanted>
    std::optional<Window> find_below(Window w, Wanted& wanted, int depth) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        x_failed = false;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count) || x_failed) return {};
        std::vector<Window> below(children, children + count);
        if (children) XFree(children);
        for (Window c : below)
            if (viewable(c) && wanted(c)) return c;
        if (depth < 2)
            for (Window c : below)
                if (viewable(c))
                    if (auto found = find_below(c, wanted, depth + 1)) return found;
        return {};
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    Damage damage_ = 0;
    XRectangle drawn_{};
    int damage_event_ = 0;
    bool ok_ = false;
};

// The pictures a window showed, each with the moment it was first seen.
struct Pictures {
    std::vector<std::pair<double, uint64_t>> seen;
    void note(double t, const Picture& p) {
        uint64_t h = p.hash();
        if (seen.empty() || seen.back().second != h) seen.emplace_back(t, h);
    }
};

// Reads `window` at each change on the screen until its picture has stayed
// the same for `settle` ms; false when nothing at all came within
// `ceiling` ms.
bool follow(Watch& screen, Window window, Pictures& pictures, double settle, double ceiling) {
    double end = now_ms() + ceiling;
    for (;;) {
        if (now_ms() > end) return false;
        if (screen.changed(settle) != Watch::Change::Nothing) {
            double t = now_ms();
            if (auto p = screen.read(window)) pictures.note(t, *p);
            continue;
        }
        // Quiet for the settling time: one last look, in case the last
        // change came without a report.
        double t = now_ms();
        auto p = screen.read(window);
        if (p) pictures.note(t, *p);
        if (!pictures.seen.empty() && (!p || pictures.seen.back().second == p->hash())) return true;
    }
}

constexpr double ceiling_ms = 30000;

int start(Watch& screen, double settle, char** argv) {
    fcntl(ConnectionNumber(screen.display()), F_SETFD, FD_CLOEXEC);
    double t0 = now_ms();
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        // Standard output is this program's answer.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    auto own = [&](Window w) { return screen.pid_of(w) == long(pid); };
    std::optional<Window> window;
    double mapped = 0;
    Pictures pictures;
    Watch::Change change = Watch::Change::Nothing;
    while (!window) {
        if (now_ms() - t0 > ceiling_ms) {
            std::fprintf(stderr, "bench-xpaint: %s showed no window\n", argv[0]);
            return 1;
        }
        change = screen.changed(50);
        window = screen.find(own);
    }
    mapped = now_ms() - t0;
    // A window just mapped shows what lay there before; once drawn, its own.
    if (change == Watch::Change::Drawn)
        if (auto p = screen.read(*window)) pictures.note(now_ms(), *p);
    if (!follow(screen, *window, pictures, settle, ceiling_ms)) return 1;
    std::printf("%d 0x%lx %.2f %.2f %zu\n", int(pid), *window, mapped,
                pictures.seen.back().first - t0, pictures.seen.size());
    return 0;
}

int click(Watch& screen, double settle, int x, int y, Window window) {
    Display* d = screen.display();
    Pictures pictures;
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XSync(d, False);
    auto before = screen.read(window);
    if (!before) {
        std::fprintf(stderr, "bench-xpaint: window 0x%lx is not shown\n", window);
        return 1;
    }
    double t0 = now_ms();
    pictures.note(t0, *before);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
    if (!follow(screen, window, pictures, settle, ceiling_ms)) return 1;
    std::printf("%.2f %zu\n", pictures.seen.back().first - t0, pictures.seen.size() - 1);
    return 0;
}

bool write_png(const char* path, const Picture& p) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path, "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, png_uint_32(p.width), png_uint_32(p.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(p.width) * 3);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
            row[size_t(x) * 3] = png_byte(v >> 16);
            row[size_t(x) * 3 + 1] = png_byte(v >> 8);
            row[size_t(x) * 3 + 2] = png_byte(v);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The first drawing reported inside the window once it is viewable is its
// first picture: a window is mapped with no background of its own (as SDL's
// are), so nothing is drawn in it until the program draws. (Until then it
// shows what lay there before.)
int first(Watch& screen, const char* name, const char* path) {
    std::printf("watching\n");
    std::fflush(stdout);
    auto named = [&](Window w) { return screen.name_of(w).rfind(name, 0) == 0; };
    double end = now_ms() + ceiling_ms;
    while (now_ms() < end) {
        if (screen.changed(100) != Watch::Change::Drawn) continue;
        std::optional<Window> window = screen.find(named);
        if (!window || !screen.drawn_in(*window)) continue;
        auto p = screen.read(*window);
        if (!p) continue;
        return write_png(path, *p) ? 0 : 1;
    }
    std::fprintf(stderr, "bench-xpaint: no window named \"%s\" was drawn\n", name);
    return 1;
}

int usage() {
    std::fprintf(stderr, "usage: bench-xpaint start [--settle MS] PROGRAM [ARG...]\n"
                         "       bench-xpaint click [--settle MS] X Y WINDOW\n"
                         "       bench-xpaint first NAME FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string mode = argv[1];
    int next = 2;
    double settle = 300;
    if (next + 1 < argc && std::strcmp(argv[next], "--settle") == 0) {
        settle = std::atof(argv[next + 1]);
        next += 2;
    }
    Watch screen;
    if (!screen.ok()) {
        std::fprintf(stderr, "bench-xpaint: no display with the DAMAGE extension\n");
        return 1;
    }
    if (mode == "start" && next < argc) return start(screen, settle, argv + next);
    if (mode == "click" && next + 3 == argc)
        return click(screen, settle, std::atoi(argv[next]), std::atoi(argv[next + 1]),
                     Window(std::strtoul(argv[next + 2], nullptr, 0)));
    if (mode == "first" && next + 2 == argc) return first(screen, argv[next], argv[next + 1]);
    return usage();
}
