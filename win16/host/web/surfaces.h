// What the web host knows of each surface besides its pixels (which the
// compositor keeps), and what the page takes from that: its title, the
// factor at which every window fits, and where the canvas goes so that the
// active window shows above an on-screen keyboard.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "host/host.h"

namespace webhost {

struct SurfaceInfo {
    host::Rect outer;
    host::SurfaceId owner = 0;
    host::Frame frame;
    std::string title; // Windows-1252, as the window system gives it
    bool visible = false;
    bool minimized = false;
    bool shows() const { return visible && !minimized; }
};

using Surfaces = std::map<host::SurfaceId, SurfaceInfo>;

// The active top-level window: the topmost shown surface that can be active
// (a menu never is); none while no such surface shows.
std::optional<host::SurfaceId> active_surface(const Surfaces& surfaces,
                                              std::span<const host::SurfaceId> top_first);

// The page's title: the caption of the active top-level window, which is
// the topmost shown surface that can be active (a menu never is), as UTF-8
// with trailing blanks trimmed; nothing while no such surface shows.
std::optional<std::string> page_title(const Surfaces& surfaces,
                                      std::span<const host::SurfaceId> top_first);

// Where the window system places a new main window: that far from the
// desktop's top-left corner, which the factor keeps as a margin.
inline constexpr int desktop_margin = 16;

// The desktop, in program pixels, that the windows need: the largest of the
// application's own windows (those with no owner, neither dialogs nor
// menus), shown or not yet shown, with the margin before it; and every other
// window that shows (a dialog, a message box), whole. Menus are left out:
// the window system opens them on the desktop as it is. {0, 0} while there
// is no window.
host::Size room_needed(const Surfaces& surfaces);

// The factor of a viewport of `device` pixels: the largest whole factor up to
// `requested` (?scale=) or else up to max_scale at which the desktop it
// leaves holds room_needed; 1 when none does.
int page_factor(std::optional<int> requested, const Surfaces& surfaces, host::Size device);

// The rows of the canvas's backing store that the user sees: all of them, or
// while an on-screen keyboard covers part of the page, those above it.
struct SeenRows {
    int top = 0;
    int height = 0;
};

// How many device pixels the canvas moves up (down where negative) so that
// `window`, in program pixels at `factor`, lies within the rows `seen`: as
// few as it takes, 0 where it lies there already; a window taller than them
// shows its top row at their top.
int seen_shift(host::Rect window, int factor, SeenRows seen);

} // namespace webhost
