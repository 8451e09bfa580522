#include "host/sdl2/x11_shm.h"

#ifdef ZANDORIX_HAVE_XSHM

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/Xproto.h>
#include <X11/extensions/shmproto.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace sdl2host {

struct SharedPictures::Segment {
    XShmSegmentInfo info{};
    Display* display = nullptr;
    bool attached = false;
    ~Segment() {
        if (attached) XShmDetach(display, &info);
        if (info.shmaddr) shmdt(info.shmaddr);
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

std::unique_ptr<SharedPictures> SharedPictures::make(Display* display, size_t pixels) {
    if (pixels == 0 || !XShmQueryExtension(display)) return nullptr;
    auto segment = std::make_unique<Segment>();
    segment->display = display;
    int id = shmget(IPC_PRIVATE, pixels * 4, IPC_CREAT | 0600);
    if (id < 0) return nullptr;
    void* memory = shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return nullptr;
    }
    segment->info.shmid = id;
    segment->info.shmaddr = static_cast<char*>(memory);
    segment->info.readOnly = True;
    // The server has attached the memory once it answers; from then on the
    // memory goes with the last of the two to let it go.
    attach_failed = false;
    previous_handler = XSetErrorHandler(on_attach_error);
    segment->attached = XShmAttach(display, &segment->info);
    XSync(display, False);
    XSetErrorHandler(previous_handler);
    shmctl(id, IPC_RMID, nullptr);
    if (!segment->attached || attach_failed) {
        segment->attached = false;
        return nullptr;
    }
    return std::make_unique<SharedPictures>(display, std::move(segment), pixels);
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

} // namespace sdl2host

#endif
