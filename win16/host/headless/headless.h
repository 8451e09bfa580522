// The headless host: no display, virtual time, input from a script.
//
// Time stands still until someone lets it pass. Whoever drives the program
// (the headless driver, a test) queues events and lets time pass; when the
// program has nothing to do and no queued event is left, the host calls the
// idle handler, which is where the driver reads its next command. With no
// window manager, the host composes the desktop itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/shared/compositor.h"

namespace headless {

// Queues an event for the program.
void push_event(const host::Event& event);

// Called from inside wait_event when the program is idle (queue empty,
// nothing due) and no queued event is left. It may queue events, let time
// pass or act on the program (host.h says why it may); it returns false when
// there is no more input, which ends the session.
using IdleHandler = std::function<bool()>;
void set_idle_handler(IdleHandler handler);

// Lets `ms` milliseconds pass from now. The program's timers fall due on the
// way and are handled at their moments; the idle handler is next called when
// all of that time has passed and the program is idle again.
void pass_time(int64_t ms);

// From now on time(NULL) reports `seconds`, moving on with the time that passes.
void set_calendar(int64_t seconds);

// The size of the desktop (1024 x 768 unless set).
void set_desktop_size(host::Size size);

// Forgets everything: surfaces, queued events, the clock back to 0.
void reset();

// What the host knows of a surface.
struct SurfaceState {
    host::Rect outer;
    host::Rect content;
    std::string title;
    host::SurfaceId owner = 0;
    bool decorated = true; // frame.caption
    host::Frame frame;
    std::vector<uint32_t> icon; // 0xAARRGGBB, icon_size a side; empty for none
    host::Size icon_size;
    bool visible = false;
    int presents = 0;
    // The parts shown since take_presented: each part as presented while
    // there are at most max_presented_parts of them, else one box around
    // them all, so that a surface whose parts nobody takes stays small.
    std::vector<host::Rect> presented;
};
inline constexpr size_t max_presented_parts = 32;
const std::map<host::SurfaceId, SurfaceState>& surfaces();

// The parts of a surface presented since the last call, which forgets them.
std::vector<host::Rect> take_presented(host::SurfaceId id);

// The desktop as a person would see it: the surfaces as shown, their pixels
// as last presented, in the stacking order the window system gave.
const hostshared::Compositor& desktop();

// The paths the layer said were complete (host::file_written) since the last
// call, which forgets them; the files themselves are on the disk.
std::vector<std::string> take_files_written();

// The paths the layer said it was about to read (host::file_wanted) since the
// last call, which forgets them; the files themselves are on the disk.
std::vector<std::string> take_files_wanted();

// What the layer said of typed text (host::text_input), each call's `wanted`
// in order, since the last call, which forgets them.
std::vector<bool> take_text_input();

// How many times the layer said that its accessibility model changed
// (host::access_changed) since the last call, which forgets them.
int take_access_changes();

// Whether the host mirrors the model, as the web host does: then it answers
// host::access_changed with true and keeps each model it is given.
void mirror_access(bool on);
// The models given (host::access_model) since the last call, which forgets them.
std::vector<std::string> take_access_models();

// Writes 0x00RRGGBB pixels as a PNG file; false when the file cannot be
// written, and always in a build without libpng (writes_png is false there).
bool write_png(const std::string& path, const uint32_t* pixels, int width, int height);
extern const bool writes_png;

} // namespace headless
