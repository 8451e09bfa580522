#include "host/sdl2/x11_shm.h"

#ifdef ZANDORIX_HAVE_XSHM

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/Xproto.h>
#include <X11/extensions/shmproto.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <system_error>

namespace sdl2host {

struct SharedPictures::Segment {
    XShmSegmentInfo info{};
    size_t pixels = 0;
    Display* display = nullptr;
    bool attached = false;
    bool removed = false; // the system frees it once the last user lets it go
    Segment() { info.shmid = -1; }
    ~Segment() {
        if (attached) XShmDetach(display, &info);
        if (info.shmaddr) shmdt(info.shmaddr);
        remove();
    }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;
    void remove() {
        if (info.shmid >= 0 && !removed) shmctl(info.shmid, IPC_RMID, nullptr);
        removed = true;
    }
};

namespace {

// An error of the request that attaches the memory (from a server on
// another machine, which shares none with this one) says that the server
// takes none; any other error is the previous handler's.
bool attach_failed = false;
XErrorHandler previous_handler = nullptr;
int on_attach_error(Display* display, XErrorEvent* error) {
    if (error->request_code >= 128 && error->minor_code == X_ShmAttach) {
        attach_failed = true;
        return 0;
    }
    return previous_handler ? previous_handler(display, error) : 0;
}

} // namespace

std::unique_ptr<SharedPictures::Segment> SharedPictures::memory_for(size_t pixels) {
    if (pixels == 0) return nullptr;
    auto segment = std::make_unique<Segment>();
    segment->info.shmid = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
    if (segment->info.shmid < 0) return nullptr;
    void* memory = shmat(segment->info.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) return nullptr;
    segment->info.shmaddr = static_cast<char*>(memory);
    segment->info.readOnly = True;
    segment->pixels = pixels;
#ifdef __linux__
    // Linux lets a segment marked for removal be attached as long as it is
    // attached somewhere: marked now, it goes with the last of the program
    // and the server to let it go, however the program ends. Elsewhere it
    // is marked once the server has it.
    segment->remove();
#endif
    // One write a page: the kernel gives the page then, here rather than
    // while a picture is drawn into it.
    const size_t page = size_t(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
    volatile char* bytes = segment->info.shmaddr;
    for (size_t at = 0; at < pixels * 4; at += page)
        bytes[at] = 0;
    return segment;
}

std::unique_ptr<SharedPictures> SharedPictures::make(Display* display, size_t pixels,
                                                     SegmentOnTheWay* coming) {
    std::unique_ptr<Segment> ready = coming ? coming->take() : nullptr;
    if (pixels == 0 || !XShmQueryExtension(display)) return nullptr;
    std::unique_ptr<Segment> segment =
        ready && ready->pixels >= pixels ? std::move(ready) : memory_for(pixels);
    if (!segment) return nullptr;
    segment->display = display;
    // The server has attached the memory once it answers; from then on the
    // memory goes with the last of the two to let it go.
    attach_failed = false;
    previous_handler = XSetErrorHandler(on_attach_error);
    segment->attached = XShmAttach(display, &segment->info);
    XSync(display, False);
    XSetErrorHandler(previous_handler);
    segment->remove();
    if (!segment->attached || attach_failed) {
        segment->attached = false;
        return nullptr;
    }
    size_t capacity = segment->pixels;
    return std::make_unique<SharedPictures>(display, std::move(segment), capacity);
}

SharedPictures::SharedPictures(Display* display, std::unique_ptr<Segment> segment, size_t capacity)
    : display_(display), segment_(std::move(segment)), capacity_(capacity) {}

SharedPictures::~SharedPictures() = default;

void SharedPictures::wait_until_read() {
    // Any answer, event or error from the server about a later request tells
    // that it has done with the picture; without one, ask for an answer.
    if (!read_ && LastKnownRequestProcessed(display_) < last_put_) XSync(display_, False);
    read_ = true;
}

uint32_t* SharedPictures::memory(size_t offset) {
    return reinterpret_cast<uint32_t*>(segment_->info.shmaddr) + offset;
}

void SharedPictures::put(Drawable drawable, GC gc, Visual* visual, int depth, size_t offset,
                         int width, int height, int x, int y) {
    XImage* image = XShmCreateImage(display_, visual, unsigned(depth), ZPixmap,
                                    segment_->info.shmaddr + offset * 4, &segment_->info,
                                    unsigned(width), unsigned(height));
    if (!image) return;
    last_put_ = NextRequest(display_);
    XShmPutImage(display_, drawable, gc, image, 0, 0, x, y, unsigned(width), unsigned(height),
                 False);
    read_ = false;
    image->data = nullptr; // the memory is the segment's
    XDestroyImage(image);
}

SegmentOnTheWay::SegmentOnTheWay(size_t pixels) {
    try {
        thread_ = std::thread([this, pixels] { segment_ = SharedPictures::memory_for(pixels); });
    } catch (const std::system_error&) {
        return; // no thread: the segment is made when it is needed
    }
    sched_param none{};
    pthread_setschedparam(thread_.native_handle(), SCHED_IDLE, &none);
}

SegmentOnTheWay::~SegmentOnTheWay() {
    join();
}

void SegmentOnTheWay::join() {
    if (!thread_.joinable()) return;
    sched_param none{};
    pthread_setschedparam(thread_.native_handle(), SCHED_OTHER, &none);
    thread_.join();
}

std::unique_ptr<SharedPictures::Segment> SegmentOnTheWay::take() {
    join();
    return std::move(segment_);
}

} // namespace sdl2host

#endif
