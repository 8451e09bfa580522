// Memory shared with the X server, from which it takes large pictures.
//
// A large picture sent as a plain PutImage goes through the connection's
// socket, a buffer-full at a time, the program waiting for the X server to
// read each one; from shared memory the server copies it in one go. SDL then
// waits for the server to have read the memory before it is written again
// (XSync); here nothing waits: a part of the memory is written again only
// once the server has answered anything sent after the picture that used it,
// which it has as a rule long before, and only otherwise does the program
// wait for that answer.
//
// The memory of a window's first picture is made on a thread of its own
// while the window is being shown and painted: the kernel gives each page
// of a fresh segment at its first write, which for a picture the size of a
// window takes longer than the picture takes to draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#ifdef ZANDORIX_HAVE_XSHM
#include <X11/Xlib.h>
#endif

namespace sdl2host {

#ifdef ZANDORIX_HAVE_XSHM

class SegmentOnTheWay;

class SharedPictures {
  public:
    // A segment for `pixels` 32-bit pixels, every page of it written, that
    // no server has yet; nothing where none can be made. It asks nothing of
    // Xlib: any thread may make it.
    struct Segment;
    static std::unique_ptr<Segment> memory_for(size_t pixels);
    // Memory for `pixels` 32-bit pixels shared with the server of `display`,
    // or nothing where the server takes no pictures from shared memory: the
    // segment `coming` brings where it is large enough, else one made now.
    static std::unique_ptr<SharedPictures> make(Display* display, size_t pixels,
                                                SegmentOnTheWay* coming = nullptr);
    ~SharedPictures();
    SharedPictures(const SharedPictures&) = delete;
    SharedPictures& operator=(const SharedPictures&) = delete;

    size_t capacity() const { return capacity_; }
    // Waits, where it must, until the server has read every picture it was
    // given: the memory may then be written again.
    void wait_until_read();
    // The memory from pixel `offset` on.
    uint32_t* memory(size_t offset);
    // Shows `width` x `height` pixels from `offset` at (x, y) of `drawable`.
    void put(Drawable drawable, GC gc, Visual* visual, int depth, size_t offset, int width,
             int height, int x, int y);

    SharedPictures(Display* display, std::unique_ptr<Segment> segment, size_t capacity);

  private:
    Display* display_;
    std::unique_ptr<Segment> segment_;
    size_t capacity_;
    unsigned long last_put_ = 0; // the request that last read the memory
    bool read_ = true;           // the server has read what it was given
};

// A segment being made on a thread of its own (SharedPictures::memory_for),
// taken once. The thread runs at the least priority, where a processor would
// otherwise idle, until the program needs the segment: then at the
// program's own while the program waits for it.
class SegmentOnTheWay {
  public:
    explicit SegmentOnTheWay(size_t pixels);
    ~SegmentOnTheWay();
    SegmentOnTheWay(const SegmentOnTheWay&) = delete;
    SegmentOnTheWay& operator=(const SegmentOnTheWay&) = delete;
    // The segment, once made; nothing where none could be made.
    std::unique_ptr<SharedPictures::Segment> take();

  private:
    void join();
    std::unique_ptr<SharedPictures::Segment> segment_; // the thread's until it is joined
    std::thread thread_;
};

#endif

} // namespace sdl2host
