/*
 * Draws a window's pixels and changes its size and place by direct Xlib calls on the window SDL
 * made. X11Window::of gathers what the calls need into Parts, or gives nothing. For each area,
 * show goes through put, which clips it, gets memory from room_for, enlarges the pixels there and
 * sends them from shared memory or as a plain request. The offset into the shared memory is passed
 * by reference through one show, so that its pictures lie one behind another. Built without X, the
 * same members exist but do nothing.
 */
#include "host/sdl2/x11_window.h"

#include <algorithm>

#include "host/sdl2/geometry.h"
#include "host/sdl2/x11_shm.h"

#ifdef ZANDORIX_HAVE_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef ZANDORIX_HAVE_XSHM
#include <X11/extensions/XShm.h>
#endif

#include <bit>

namespace sdl2host {

// The display and the window are SDL's and are not released here; the graphics context is this
// object's own and is freed by ~X11Window.
struct X11Window::Parts {
    SDL_Window* sdl = nullptr;
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
#ifdef ZANDORIX_HAVE_XSHM
    std::unique_ptr<SharedPictures> shared;  // made at the first large picture
    std::unique_ptr<SegmentOnTheWay> coming; // its memory, made meanwhile
    // Once set it stays set, so room_for does not try again for each later large picture.
    bool no_shared = false;                  // the server takes none
#endif
};

namespace {

// Pictures up to this many pixels go as plain requests: they fit the
// connection's buffers, and sending them costs less than any wait.
constexpr size_t small_picture = 16384;

// Whether an image of `depth` on `visual` holds 0x00RRGGBB pixels as 32-bit
// words in this machine's byte order.
bool takes_our_pixels(Display* display, Visual* visual, int depth) {
    if (!visual || visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
        visual->blue_mask != 0x0000FF)
        return false;
    // The pixels are handed over as they lie in memory, in the byte order the server expects; with
    // the other order the colour bytes would come out reversed.
    bool server_lsb = ImageByteOrder(display) == LSBFirst;
    if (server_lsb != (std::endian::native == std::endian::little)) return false;
    int formats = 0;
    XPixmapFormatValues* list = XListPixmapFormats(display, &formats);
    // A depth of 24 may be stored in 24 or 32 bits a pixel, and only 32 matches our words. A depth
    // missing from the list leaves this false.
    bool words = false;
    for (int i = 0; i < formats; ++i)
        if (list[i].depth == depth) words = list[i].bits_per_pixel == 32;
    if (list) XFree(list);
    return words;
}

} // namespace

std::unique_ptr<X11Window> X11Window::of(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version before it fills the structure, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto parts = std::make_unique<Parts>();
    parts->sdl = window;
    parts->display = info.info.x11.display;
    parts->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(parts->display, parts->window, &attributes)) return nullptr;
    parts->visual = attributes.visual;
    parts->depth = attributes.depth;
    if (!takes_our_pixels(parts->display, parts->visual, parts->depth)) return nullptr;
    XGCValues values{};
    // The foreground of 0 is the black that show_all fills the margins with.
    values.graphics_exposures = False;
    values.foreground = 0;
    parts->gc =
        XCreateGC(parts->display, parts->window, GCGraphicsExposures | GCForeground, &values);
    if (!parts->gc) return nullptr;
#ifdef ZANDORIX_HAVE_XSHM
    // The window's first picture is the whole window.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Negative sizes become 0 before the cast, which would turn them into huge counts. A window of
    // 640 x 480 has 307200 pixels, above 16384, and starts the thread; one of 100 x 100 does not.
    size_t whole = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    if (whole > small_picture && XShmQueryExtension(parts->display))
        parts->coming = std::make_unique<SegmentOnTheWay>(whole);
#endif
    return std::make_unique<X11Window>(std::move(parts));
}

X11Window::X11Window(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// The display must still be open here, so this object has to go before SDL closes its connection.
X11Window::~X11Window() {
    XFreeGC(parts_->display, parts_->gc);
}

// Gives memory for `pixels` pixels, good until the next call. `shared` tells put which way to send
// them; `shared_used` is the offset of that memory in pixels, set back to 0 here whenever writing
// starts again at the front.
uint32_t* X11Window::room_for(size_t pixels, size_t& shared_used, bool& shared) {
    shared = false;
#ifdef ZANDORIX_HAVE_XSHM
    Parts& p = *parts_;
    if (pixels > small_picture && !p.no_shared) {
        if (!p.shared || p.shared->capacity() < pixels) {
            // As large as the largest picture so far, and at least the
            // window as it now is.
            int width = 0, height = 0;
            SDL_GetWindowSize(p.sdl, &width, &height);
            size_t whole = size_t(width) * size_t(height);
            p.shared.reset();
            p.shared = SharedPictures::make(p.display, std::max(pixels, whole), p.coming.get());
            // The prepared segment serves the first attempt alone; later, larger memory is made
            // without one.
            p.coming.reset();
            p.no_shared = !p.shared;
            shared_used = 0;
        }
        if (p.shared) {
            // Only writing at the front can touch pictures sent earlier, so only then is there a
            // wait. With room for 307200 pixels, 200000 used and 150000 wanted, the sum of 350000
            // does not fit: wait, then start at 0.
            if (shared_used == 0 || shared_used + pixels > p.shared->capacity()) {
                p.shared->wait_until_read();
                shared_used = 0;
            }
            shared = true;
            return p.shared->memory(shared_used);
        }
    }
#else
    (void)shared_used;
#endif
    scaled_.resize(pixels);
    return scaled_.data();
}

void X11Window::put(hostshared::SourceView source, host::Rect area, int scale,
                    size_t& shared_used) {
    // Width and height are measured from the clipped corner: an area at x -10, 50 wide, becomes x
    // 0, 40 wide.
    host::Rect clipped{std::max(area.x, 0), std::max(area.y, 0), 0, 0};
    clipped.width = std::min(area.x + area.width, source.width) - clipped.x;
    clipped.height = std::min(area.y + area.height, source.height) - clipped.y;
    if (clipped.width <= 0 || clipped.height <= 0) return;
    int width = clipped.width * scale, height = clipped.height * scale;
    size_t pixels = size_t(width) * size_t(height);
    bool shared = false;
    uint32_t* room = room_for(pixels, shared_used, shared);
    // The view starts at the clipped corner but keeps the source's stride, so the blit begins at
    // (0, 0) and fills the room from its first pixel. At scale 2, 40 x 30 pixels at (5, 6) become
    // 80 x 60 shown at (10, 12).
    hostshared::SourceView from{source.data + size_t(clipped.y) * size_t(source.stride) +
                                    size_t(clipped.x),
                                clipped.width, clipped.height, source.stride};
    hostshared::blit_scaled(from, {0, 0, clipped.width, clipped.height}, scale,
                            {room, width, height, width});
    Parts& p = *parts_;
    int x = clipped.x * scale, y = clipped.y * scale;
#ifdef ZANDORIX_HAVE_XSHM
    if (shared) {
        p.shared->put(p.window, p.gc, p.visual, p.depth, shared_used, width, height, x, y);
        // Moved on only after the put, which needs the offset where this picture starts.
        shared_used += pixels;
        return;
    }
#endif
    XImage* image = XCreateImage(p.display, p.visual, unsigned(p.depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(room), unsigned(width), unsigned(height),
                                 32, width * 4);
    if (!image) return;
    XPutImage(p.display, p.window, p.gc, image, 0, 0, x, y, unsigned(width), unsigned(height));
    // XDestroyImage would otherwise free the vector's memory along with the image.
    image->data = nullptr; // the pixels are scaled_'s
    XDestroyImage(image);
}

void X11Window::show(hostshared::SourceView source, std::span<const host::Rect> areas, int scale) {
    // Starting at 0 makes the first large area of each show wait for the pictures of the one
    // before.
    size_t shared_used = 0;
    for (const host::Rect& a : areas)
        put(source, a, scale, shared_used);
    XFlush(parts_->display);
}

void X11Window::show_all(hostshared::SourceView source, int scale, host::Size window) {
    // The right strip has the window's full height and the bottom one stops at `right`, so the
    // corner is filled once. For 320 x 200 at scale 2 in a window of 700 x 500, they are 60 x 500
    // at x 640 and 640 x 100 at y 400.
    int right = source.width * scale, bottom = source.height * scale;
    if (window.width > right)
        XFillRectangle(parts_->display, parts_->window, parts_->gc, right, 0,
                       unsigned(window.width - right), unsigned(std::max(window.height, 1)));
    if (window.height > bottom)
        XFillRectangle(parts_->display, parts_->window, parts_->gc, 0, bottom,
                       unsigned(std::min(window.width, right)), unsigned(window.height - bottom));
    host::Rect whole{0, 0, source.width, source.height};
    show(source, std::span(&whole, 1), scale);
}

void X11Window::resize(host::Size size, Point at, bool resizable) {
    // X refuses a width or height of 0, and a negative one would become huge as unsigned.
    unsigned width = unsigned(std::max(1, size.width)), height = unsigned(std::max(1, size.height));
    if (!resizable) {
        // A window manager keeps a window of a fixed size at the size its
        // hints fix: they change first, as SDL changes them, place and all.
        XSizeHints hints{};
        // The call replaces the hints as a whole, so the position has to be given again with the
        // sizes. Equal least and greatest sizes are what fixes the window.
        hints.flags = PMinSize | PMaxSize | USPosition;
        hints.x = at.x;
        hints.y = at.y;
        hints.min_width = hints.max_width = int(width);
        hints.min_height = hints.max_height = int(height);
        XSetWMNormalHints(parts_->display, parts_->window, &hints);
    }
    XResizeWindow(parts_->display, parts_->window, width, height);
    XFlush(parts_->display);
}

void X11Window::move(Point at) {
    // The window manager puts the frame's corner where the window's is asked
    // for; SDL's place is the content's, inside the frame.
    int top = 0, left = 0;
    // With a left border of 4 and a top one of 24, content wanted at (100, 100) is asked for at
    // (96, 76). Without borders both stay 0.
    SDL_GetWindowBordersSize(parts_->sdl, &top, &left, nullptr, nullptr);
    XMoveWindow(parts_->display, parts_->window, at.x - left, at.y - top);
    XFlush(parts_->display);
}

} // namespace sdl2host

#else

namespace sdl2host {

// Empty, but defined: the unique_ptr to it can be destroyed only where the type is complete.
struct X11Window::Parts {};

X11Window::X11Window(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

std::unique_ptr<X11Window> X11Window::of(SDL_Window*) {
    return nullptr;
}
X11Window::~X11Window() = default;
void X11Window::show(hostshared::SourceView, std::span<const host::Rect>, int) {}
void X11Window::show_all(hostshared::SourceView, int, host::Size) {}
void X11Window::resize(host::Size, Point, bool) {}
void X11Window::move(Point) {}

} // namespace sdl2host

#endif
