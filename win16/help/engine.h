// The help engine of one run: the help file it has read, parsed once and kept
// for the rest of the run, and the help window. One engine lives at a time,
// for the whole of a run (the run makes it above the window system, and it
// goes first when the run ends); WinHelp fails without one, and no help
// window opens.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "help/helpfile.h"
#include "help/read.h"

namespace help {

struct Viewer;

class Engine {
  public:
    Engine();
    ~Engine(); // closes the help window
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running session, or nothing.
    static Engine* current();

    // The help file at `path`, parsed. It is read the first time, and again
    // only when `path` names another file than last time, or the file has
    // changed since (help/read.h); a file refused (not a regular file, too
    // large, unreadable, malformed) is refused again without being read
    // again until it changes. Nothing for a refused file.
    std::shared_ptr<const HelpFile> file_at(const std::filesystem::path& path);

    // The help window's state while it is open (help/viewer_state.h).
    std::unique_ptr<Viewer>& viewer() { return viewer_; }

  private:
    struct Kept {
        std::filesystem::path path;
        FileIdentity identity;
        std::shared_ptr<const HelpFile> file; // nothing when the file was refused
    };
    std::optional<Kept> kept_;
    std::unique_ptr<Viewer> viewer_;
};

} // namespace help
