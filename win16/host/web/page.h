// The page's side of the web host, written in JavaScript (page.js) and
// linked into the program as a library of the Emscripten toolchain.
//
// The page listens to the browser: each event it takes is queued as a
// webhost::PageEvent and wakes the program if it waits, and nothing else;
// the program reads the queue itself. Only page_wait, page_mount, page_want
// and page_store suspend the program (through ASYNCIFY); while it is suspended the browser runs
// its own event loop and the page calls nothing of the program.
#pragma once

#include <cstdint>

extern "C" {

// Starts listening to the browser's events and takes the keyboard.
void page_start();
// The canvas, which fills the viewport: its size in device pixels.
void page_viewport(int32_t* width, int32_t* height);
// The rows of the canvas that are seen, in its device pixels: all of them,
// or, while an on-screen keyboard covers part of the page (the visual
// viewport is shorter than the layout viewport, or scrolled), those that the
// visual viewport shows. A page zoomed by the user's fingers is theirs to
// pan: all of its rows count as seen.
void page_seen(int32_t* top, int32_t* height);
// Moves the canvas up by `rows` of its device pixels (down where negative,
// back in place at 0), whole pixels of the screen, its backing store as it is.
void page_shift(int32_t rows);
// The value of the page address's query parameter `name`, UTF-8, copied into
// `out` of `size` bytes (always terminated); its length, or -1 when absent.
int32_t page_query(const char* name, char* out, int32_t size);
// Milliseconds since the program first asked, from performance.now().
double page_now();
// Seconds since 1970 from the browser's clock.
double page_calendar();

// Moves the next queued event into `out`; false when none is queued.
bool page_take(void* out);
// Suspends the program until an event is queued or `ms` milliseconds have
// passed (for ever when negative), on one browser timer at most.
void page_wait(int32_t ms);

// Gives the canvas a backing store of `width` x `height` device pixels, the
// size page_viewport last gave, so that each is one pixel of the screen,
// and says on it (data-factor) how many a program pixel's side takes.
void page_canvas_size(int32_t width, int32_t height, int32_t factor);
// Puts the part (x, y, w, h) of the backing store's `bytes` (RGBA, `width`
// x `height` pixels) on the canvas.
void page_put(const uint8_t* bytes, int32_t width, int32_t height, int32_t x, int32_t y, int32_t w,
              int32_t h);
// Sets the page's title (UTF-8).
void page_set_title(const char* title);
// Whether a text field has the keyboard focus: the page's keyboard field
// then asks for a text keyboard and takes the focus, so that a phone shows
// its on-screen keyboard, and asks for none once no field has it.
void page_text_input(bool wanted);

// The program's files (files.js): /zandorix, the program's directory, is
// kept in IndexedDB; the help file comes from the site beside the program.
//
// Makes /zandorix the program's current directory, starts fetching the help
// file, and suspends the program until the files stored for the page are
// read in; false when the browser keeps no storage for the page or it could
// not be read (the files then last for the visit, and the page says so).
bool page_mount();
// Brings the file at `path` up to date with what is stored, taking the lock
// that every tab of the site takes for its files, and suspends the program
// until it is; false when the stored record could not be read.
bool page_want(const char* path);
// Writes the file at `path` to the browser's storage and suspends the
// program until it is there; false when it could not be (the page says so),
// or the browser keeps no storage for the page.
bool page_store(const char* path);
// Lets go of the lock that page_want took, if it is held.
void page_release();

// The program ended with `status`: the page says so.
void page_ended(int32_t status);
}
