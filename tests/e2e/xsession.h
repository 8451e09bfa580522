// End-to-end testing on a real X display: an Xvfb of the test's own, the
// programs under test as child processes, and xdotool and ImageMagick to
// drive them and look at the screen.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// How long a start-up (of an X server, a window manager, a program under
// test) may take before a test calls it a hang: far beyond what a start
// takes on a loaded machine that starts for the first time.
constexpr Millis startup_ceiling = 60s;

// A child process; its standard output is read line by line, its standard
// error kept. The destructor ends it if it still runs. `env` adds NAME=VALUE
// to the environment, or takes NAME out of it.
class Child {
  public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
          const std::string& workdir = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // The next line of standard output, or nothing when none comes in time
    // or the output has ended.
    std::optional<std::string> read_line(Millis timeout);
    // The next line that starts with `prefix`, skipping the others.
    std::optional<std::string> read_line_starting(const std::string& prefix, Millis timeout);
    // Everything on standard output until it ends (or `timeout` passes).
    std::string read_all(Millis timeout);
    // The exit status (128 + signal when killed), or nothing while it runs on.
    std::optional<int> wait_exit(Millis timeout);
    // Everything read from standard output and standard error so far.
    std::string output() const { return out_seen_ + err_; }

  private:
    void pump(Millis timeout);
    pid_t pid_ = -1;
    int out_ = -1, err_fd_ = -1;
    std::string out_buffer_, out_seen_, err_;
    std::optional<int> status_;
};

struct Run {
    int status = -1;
    std::string out;
};

// Runs a program to its end (at most 30 s) and gives its status and output;
// `env` as for Child.
Run run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// An Xvfb on a display of its own, 24-bit, `width` x `height`. DISPLAY is set
// to it for this process and its children while it runs.
class XServer {
  public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // Why it could not be started, or empty when it runs.
    const std::string& failure() const { return failure_; }

  private:
    std::optional<Child> xvfb_;
    std::string failure_;
};

// A window manager (openbox) on the running X server, for the behaviour that
// only a window manager brings: minimising, maximising, frames. Once it is
// constructed the window manager has finished starting: it manages every
// window mapped from then on (one mapped while it starts may never be).
class WindowManager {
  public:
    WindowManager();
    ~WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // Why it could not be started, or empty when it runs.
    const std::string& failure() const { return failure_; }

  private:
    std::optional<Child> wm_;
    std::string failure_;
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// A part of the screen, 0xRRGGBB, read at screen coordinates.
struct Shot {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const {
        return pixels[size_t(y - y0) * size_t(width) + size_t(x - x0)];
    }
    // How many pixels of the rectangle have `colour`.
    int count(Geometry area, uint32_t colour) const;
};

// The whole screen, or the part of it in `area`.
Shot screenshot(std::optional<Geometry> area = std::nullopt);

// A PNG file as a Shot at (0, 0), pixels 0xAARRGGBB (alpha 0xFF where opaque).
std::optional<Shot> read_png(const std::string& path);

// The visible X windows of process `pid` whose name matches the regular
// expression `name`, waiting up to `timeout` for one to appear.
std::vector<unsigned long> find_windows(pid_t pid, const std::string& name, Millis timeout);
Geometry geometry(unsigned long window);
// The value of an X property of a window as xprop prints it, or empty.
std::string property(unsigned long window, const std::string& name);

// How many windows are visible on the display, the window manager's own too.
size_t visible_windows();

// Opens the window manager's window menu of the focused window with
// Alt+Space and closes it with Escape; false when the menu never showed or
// never went.
bool window_menu_opens_and_closes();

// A text property exactly as stored: the name of its type and its bytes,
// the same whatever the locale of the test's runner.
struct TextProperty {
    std::string type, bytes;
};
std::optional<TextProperty> text_property(unsigned long window, const std::string& name);

void focus(unsigned long window);
// Asks the window manager to make `window` the active one, and waits until it is.
void activate(unsigned long window);
void click(int x, int y);
// Keys as xdotool names them, one after the other: "End BackSpace", "alt+x".
void key(const std::string& keys);
// Types UTF-8 text, whatever the locale of the test's runner.
void type(const std::string& utf8);
void resize(unsigned long window, int width, int height);
// Asks the window to close, as a window manager's close button does.
void close_window(unsigned long window);

// Calls `check` until it holds or `timeout` has passed; the last result.
bool eventually(const std::function<bool()>& check, Millis timeout = 5000ms);

} // namespace e2e
