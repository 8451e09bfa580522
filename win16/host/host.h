// The one narrow interface between the window system and the outside world.
//
// A host shows top-level surfaces (one per visible top-level window), takes
// their pixels, and delivers the user's input and the window manager's
// actions as events. It also owns time: monotonic milliseconds since the
// program started, and the calendar. Each host (headless, sdl2, web)
// implements every function here; the window system never sees more.
//
// The window system calls the host; the host answers and returns. A host
// never calls into the window system (its functions, or the program's window
// procedures) from inside one of these calls, with one exception that is the
// headless host's own arrangement: its idle handler (host/headless/headless.h)
// runs inside wait_event, when the program has nothing to do, and may act on
// the program there, as the headless driver does when it reads its next
// command. The window system allows it because it calls wait_event only from
// its message loops, where the program waits for its next message as it does
// between any two. No other host may: the SDL2 host hands everything that
// happens as events, and the web host cannot, since while it waits the
// program's stack is suspended.
//
// Files are not among these calls: the layer takes them from the C library
// and POSIX itself, because every host has the same ones. The SDL2 and
// headless hosts run on a POSIX system, and Emscripten's file system answers
// the same calls in the browser and under Node; a host would only pass them
// on. What the layer takes, and for what:
//   - the program's files (kernel/crt_files.cpp, kernel/crt_temp.cpp): open
//     (O_NOFOLLOW, O_NONBLOCK, O_NOCTTY, O_CLOEXEC, and O_EXCL for a new
//     temporary file), stat, lstat and fstat (only regular files are opened),
//     fcntl, fdopen and the C library's streams (fread, fwrite, fflush,
//     fclose, ferror), fsync (_commit, and the directory after a rename, so
//     that a saved table reaches the disk before and after it takes the old
//     one's place), rename, remove and unlink, fchown and fchmod (a new table
//     keeps the old file's owner and permissions), flock (a temporary file is
//     locked while it is written, so that a sweep removes only leftovers;
//     Emscripten's locks always succeed, and one page runs one program),
//     opendir and readdir (that sweep), getentropy and getpid (the names of
//     temporary files), geteuid (only one's own leftovers are swept);
//   - the help file (help/read.cpp, help/locate.cpp): open, fstat, read and
//     stat, without waiting and only for a regular file, its device, inode,
//     size and times telling when it changed; /proc/self/exe for the
//     directory of the running program, where the build puts its copy and
//     from which the installed data directory is found (the page gives its
//     file system that link), and the current directory.
// A host adds to files only what it alone knows: file_written, below, for a
// host whose files live in memory and are kept elsewhere (the browser's).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace host {

// A top-level surface, named by the window system's own number for it.
using SurfaceId = uint32_t;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Size {
    int width = 0, height = 0;
};

// Pixels are 0x00RRGGBB, row by row from the top, `width` per row.
struct Pixels {
    const uint32_t* data = nullptr;
    int width = 0;
    int height = 0;
};

// Modifier keys held with an input event (Event::modifiers).
enum Modifier : unsigned { Shift = 1, Control = 2, Alt = 4 };

// Mouse buttons held once a mouse event has happened (Event::buttons).
enum Button : unsigned { LeftButton = 1, RightButton = 2 };

struct Event {
    enum class Kind {
        MouseDown, // left button pressed at (x, y) of the surface
        MouseUp,   // left button released there
        MouseMove, // pointer moved to there
        KeyDown,   // `key` is a virtual-key code of the 16-bit system
        KeyUp,
        Char,     // `ch` is a typed character, Windows-1252
        Moved,    // the window manager moved the surface to (x, y)
        Resized,  // the user dragged the frame: new outer size width x height at (x, y)
        Close,    // the window manager asks to close the surface
        Minimize, // ... to minimise it
        Restore,  // ... to restore it
        Activate, // ... made the surface the active one (the user switched to it)
        Quit,     // the session ends (end of input, or the desktop closes)
        Wheel,    // the mouse wheel turned `wheel` notches over the surface, pointer at (x, y)
    };
    Kind kind = Kind::Quit;
    SurfaceId surface = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    unsigned key = 0;
    unsigned modifiers = 0; // Modifier bits
    unsigned buttons = 0;   // Button bits, with MouseDown, MouseUp and MouseMove
    unsigned char ch = 0;
    int wheel = 0; // Wheel: notches, positive away from the user
};

// Whether a window manager draws captions and frames. When it does not, the
// window system draws them into the surface itself.
bool has_window_manager();

// What a surface's frame offers, as its window's style says. A window manager
// is asked for these and nothing more.
struct Frame {
    bool caption = true;       // a title bar; without one, no decoration at all
    bool system_menu = false;  // a window menu, and a close button
    bool minimize_box = false; // a minimise button
    bool maximize_box = false; // a maximise button
    bool sizable = false;      // the user may drag the frame to another size
    bool dialog = false;       // a dialog box, modal for its owner when it has one
    bool popup_menu = false;   // a menu: never framed, never made the active window
};

// Surfaces. `outer` is the whole window in desktop coordinates; `title` the
// caption; `owner` the surface this one belongs to, which it stays above
// (0 for none). A surface is made hidden, above the others.
void create_surface(SurfaceId id, Rect outer, const char* title, SurfaceId owner,
                    const Frame& frame);
void move_surface(SurfaceId id, Rect outer);
// The part of the surface inside its frame and caption (menu bar and client
// area), in surface pixels. A host whose window manager draws frames and
// captions shows only this part, and reports sizes of its own windows back
// in outer terms by adding the rest.
void set_content_area(SurfaceId id, Rect content);
void set_surface_title(SurfaceId id, const char* title);
// The picture that stands for the surface in its title bar, the task bar and
// the window switcher; pixels 0xAARRGGBB here, alpha 0 where transparent.
// No pixels: none of its own.
void set_surface_icon(SurfaceId id, Pixels icon);
// The caption as the 16-bit system drew it under a minimised window's
// icon: the window's text in the system font, pixels 0xAARRGGBB, alpha 0
// where the desktop shows through; given with the surface and whenever its
// text changes. A host without a window manager shows a minimised surface as
// its icon at the bottom of the desktop with this under it; a window manager
// draws its own.
void set_icon_title(SurfaceId id, Pixels title);
void show_surface(SurfaceId id, bool visible);
// The surface's window was minimised (true) or restored (false); shown or
// hidden, it stays so. A host without a window manager shows a minimised
// surface that is shown as its icon and icon title (set_icon_title), and
// asks to restore it (Event::Restore) when that is double-clicked; one with
// a window manager has it minimise or restore the window where it has not
// done so already.
void minimize_surface(SurfaceId id, bool minimized);
void destroy_surface(SurfaceId id);

// The order of every surface, topmost first, given whenever it changes (a
// surface made, destroyed, activated or raised). A host without a window
// manager draws the surfaces in this order and, where the pointer is its own
// (the web host's canvas), gives a press to the topmost surface that shows
// where it falls; a host whose window manager stacks the windows may leave
// the order to it.
void set_stacking(std::span<const SurfaceId> top_first);

// Shows the pixels of a surface; `changed` lists the parts that differ from
// the last present (empty: all of it). The pixels are the caller's: the
// host reads them during the call and keeps a copy of what it needs.
void present(SurfaceId id, Pixels pixels, std::span<const Rect> changed);

// The next event if one has come already; nothing when none has. It never
// waits, lets no time pass, and never acts on the program.
std::optional<Event> poll_event();

// Waits for the next event until `deadline` (monotonic milliseconds), or for
// ever without one. Nothing means: look again. The deadline has come, or the
// host has acted on the program while it waited (the headless host's idle
// handler, see above); either way the caller looks at its queue and its
// timers again and waits anew. So a caller loops; it never takes nothing to
// mean that the deadline has passed without checking the time.
std::optional<Event> wait_event(std::optional<int64_t> deadline);

// Monotonic milliseconds since the program started.
int64_t now_ms();

// Calendar time in whole seconds since 1970.
int64_t calendar_seconds();

// The desktop the surfaces live on.
Size desktop_size();

// The layer is about to open the file at `path` for reading (to read it, or
// to read and write it). A host whose files live in memory and are kept
// elsewhere (the browser's) first brings the in-memory copy up to date with
// what is kept, and may suspend the program while it does; from then until
// the program next waits for input, it keeps any other copy of the program
// (another tab) from changing what is kept, so that a read, a change and its
// write are one step. False: what is kept could not be read, and the open
// fails (EIO), as a file that cannot be read does. On a real disk the file
// is already what it is, and the answer is true.
bool file_wanted(const char* path);

// A file the program wrote is complete: renamed into place, or closed after
// it was written (the high-score file). A host whose files live in memory
// and are kept elsewhere (the browser's) writes it through there; on a real
// disk there is nothing more to do.
void file_written(const char* path);

// Whether the keyboard focus is in a field that takes typed text (true) or
// no longer is (false), told each time that changes. A host whose keyboard
// appears only when asked for (a phone's on-screen one) shows it while text
// is wanted and lets it go when not.
void text_input(bool wanted);

// What the window system tells assistive technology (user/access.h) has
// changed: a window, a control's text or state, the focus, a menu, or a new
// announcement. Told once, at the first change after the model was last
// taken, so it costs nothing while nobody asks. A host that mirrors the
// model answers true, and is given it (access_model) when the window system
// next waits, with everything the change brought about done.
bool access_changed();
// The model and the announcements since the last, as JSON (user/access.h's
// access_json), texts in Windows-1252.
void access_model(std::string_view json);

} // namespace host
