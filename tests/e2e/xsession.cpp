/*
 * Runs programs as child processes on an X display of the test's own and reads back what they
 * print and show. Child owns one process and its two output pipes; run() wraps it for commands
 * that end, while XServer and WindowManager keep one alive. The window helpers start a tool
 * through run() and parse its text. XServer has to come first, because it sets the DISPLAY that
 * later children inherit. Within Child, pump() fills the buffers and the reading and waiting
 * methods call it until their deadline.
 */
#include "xsession.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// A signal death is folded into the exit status as shells do it: SIGKILL, number 9, becomes 137.
int status_of(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

// Reads what is there on `fd` into `into`; false at the end of the output.
bool drain(int fd, std::string& into) {
    char buf[4096];
    // One call takes at most 4096 bytes and the rest waits for the next. The descriptor does not
    // block, so EAGAIN and EINTR mean "nothing now"; only a read of 0 or another error counts as
    // the end.
    ssize_t got = read(fd, buf, sizeof buf);
    if (got > 0) into.append(buf, size_t(got));
    return got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR));
}

} // namespace

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& workdir) {
    int out[2], err[2];
    // Close-on-exec keeps these descriptors out of children started later. A write end inherited
    // by another program would hold the pipe open, and the end of this child's output would never
    // be seen. The dup2 copies below do not carry the flag, so the child keeps its outputs.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        // With standard input on /dev/null, a program that reads it meets the end at once instead
        // of waiting on the terminal.
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        // putenv stores the pointer, not a copy. That holds here because `env` stays alive until
        // execvp replaces the process.
        for (const std::string& e : env)
            if (e.find('=') == std::string::npos)
                unsetenv(e.c_str());
            else
                putenv(const_cast<char*>(e.c_str()));
        // _exit, not exit: the forked copy must not flush stdio buffers or run exit handlers that
        // belong to the parent.
        if (!workdir.empty() && chdir(workdir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp failed. XServer and WindowManager read status 127 as "not
        // installed".
        _exit(127);
    }
    // The parent has to drop its own write ends, or the pipes would stay open after the child
    // ended and drain() would never see the end.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_fd_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_fd_, F_SETFL, O_NONBLOCK);
}

Child::~Child() {
    // A set status_ means the process was already reaped and its number may belong to another one,
    // so it is not signalled. SIGKILL cannot be caught, so the waitpid after it does not wait on
    // the child's goodwill.
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
    }
    if (out_ >= 0) close(out_);
    if (err_fd_ >= 0) close(err_fd_);
}

// Waits once, for up to `timeout`, and reads whichever pipes are ready. Both are watched even when
// the caller wants only standard output: a child blocked on a full standard error pipe would never
// get to write the rest.
void Child::pump(Millis timeout) {
    pollfd fds[2];
    nfds_t n = 0;
    if (out_ >= 0) fds[n++] = {out_, POLLIN, 0};
    if (err_fd_ >= 0) fds[n++] = {err_fd_, POLLIN, 0};
    // With both pipes ended poll has nothing to watch. The short sleep keeps the loop in
    // wait_exit() from spinning until the process is gone.
    if (n == 0) {
        std::this_thread::sleep_for(std::min(timeout, Millis(20)));
        return;
    }
    if (poll(fds, n, int(timeout.count())) <= 0) return;
    for (nfds_t i = 0; i < n; ++i) {
        // A hang-up can be reported while data is still in the pipe, so it leads to a read like
        // any other event; the pipe is closed only once drain() finds the end.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        bool is_out = fds[i].fd == out_;
        if (!drain(fds[i].fd, is_out ? out_buffer_ : err_)) {
            close(fds[i].fd);
            (is_out ? out_ : err_fd_) = -1;
        }
    }
}

std::optional<std::string> Child::read_line(Millis timeout) {
    auto end = Clock::now() + timeout;
    for (;;) {
        // The buffer is searched before the clock is looked at, so a line already read is returned
        // even with a timeout of zero. A last line without a newline stays in the buffer for
        // read_all().
        if (size_t nl = out_buffer_.find('\n'); nl != std::string::npos) {
            std::string line = out_buffer_.substr(0, nl);
            out_buffer_.erase(0, nl + 1);
            out_seen_ += line + '\n';
            return line;
        }
        auto left = std::chrono::duration_cast<Millis>(end - Clock::now());
        if (left <= Millis(0) || (out_ < 0 && err_fd_ < 0)) return std::nullopt;
        pump(left);
    }
}

// One deadline covers all the skipped lines together. Once it has passed, read_line() is called
// with zero and still goes through the lines already buffered.
std::optional<std::string> Child::read_line_starting(const std::string& prefix, Millis timeout) {
    auto end = Clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<Millis>(end - Clock::now());
        auto line = read_line(std::max(left, Millis(0)));
        if (!line || line->rfind(prefix, 0) == 0) return line;
    }
}

// Ends when standard output closes, which may be before the process exits. On a timeout it returns
// what has come so far, beginning with whatever read_line() left in the buffer.
std::string Child::read_all(Millis timeout) {
    auto end = Clock::now() + timeout;
    while (out_ >= 0 && Clock::now() < end)
        pump(std::chrono::duration_cast<Millis>(end - Clock::now()));
    std::string all = std::move(out_buffer_);
    out_buffer_.clear();
    out_seen_ += all;
    return all;
}

// Asks without blocking and pumps between the questions, so a child stuck on a full pipe can
// finish writing and exit. The status is kept in status_ because waitpid hands it out only once;
// later calls return it directly. A timeout of zero makes a single check.
std::optional<int> Child::wait_exit(Millis timeout) {
    auto end = Clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        pid_t got = waitpid(pid_, &raw, WNOHANG);
        if (got == pid_) {
            status_ = status_of(raw);
            // What it wrote before it ended is still in the pipes (unless
            // something it started keeps them open).
            auto drained = Clock::now() + 2s;
            while ((out_ >= 0 || err_fd_ >= 0) && Clock::now() < drained)
                pump(Millis(100));
            break;
        }
        if (Clock::now() >= end) break;
        pump(Millis(20));
    }
    return status_;
}

Run run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    Child child(argv, env);
    Run r;
    r.out = child.read_all(30s);
    // A program still running here gets status -1 and is killed when `child` goes out of scope.
    r.status = child.wait_exit(30s).value_or(-1);
    return r;
}

XServer::XServer(int width, int height) {
    int fds[2];
    // A plain pipe without close-on-exec: Xvfb must inherit the write end under the very number
    // passed to -displayfd.
    if (pipe(fds) != 0) {
        failure_ = "pipe failed";
        return;
    }
    // Xvfb writes its display number to the descriptor it is given once it
    // accepts clients, so a free display is found without guessing.
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    try {
        xvfb_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                               "-screen", "0", screen, "-nolisten", "tcp",
                                               "-noreset"});
    } catch (const std::exception& e) {
        failure_ = e.what();
    }
    // Once this copy is closed Xvfb holds the write end, so if it dies the read below returns 0
    // and the loop stops without waiting for the ceiling.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto end = Clock::now() + startup_ceiling;
    while (xvfb_ && Clock::now() < end && number.find('\n') == std::string::npos) {
        if (poll(&p, 1, 100) > 0) {
            char buf[32];
            ssize_t got = read(fds[0], buf, sizeof buf);
            if (got <= 0) break;
            number.append(buf, size_t(got));
        }
    }
    close(fds[0]);
    if (!xvfb_) return;
    if (number.find('\n') == std::string::npos) {
        auto status = xvfb_->wait_exit(0ms);
        failure_ = status && *status == 127 ? "Xvfb is not installed"
                                            : "Xvfb did not start: " + xvfb_->output();
        // The message is built first, since it needs the child's output. An empty xvfb_ then tells
        // the destructor that there is nothing to stop.
        xvfb_.reset();
        return;
    }
    // Drops the newline that ended the number: "99\n" becomes DISPLAY ":99".
    number.pop_back();
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

XServer::~XServer() {
    if (!xvfb_) return;
    // An X server that ended before its time explains whatever failed.
    if (auto status = xvfb_->wait_exit(0ms))
        std::fprintf(stderr, "Xvfb ended by itself with status %d:\n%s\n", *status,
                     xvfb_->output().c_str());
    // SIGTERM lets the server remove its lock and socket. If it takes longer than five seconds,
    // Child's destructor kills it.
    kill(xvfb_->pid(), SIGTERM);
    xvfb_->wait_exit(5s);
    unsetenv("DISPLAY");
}

WindowManager::WindowManager() {
    // openbox runs its --startup command once it has started, after it has
    // taken over the windows already mapped. It names itself on the root
    // window much earlier, before it loads its theme and fonts (which on a
    // machine's first start means building the font cache), and a window
    // mapped in between is never managed.
    const std::string started = "zandorix-test: openbox started";
    wm_.emplace(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "echo " + started});
    // The echo inherits openbox's standard output, so its line arrives through this child's pipe.
    // If openbox is missing, both pipes end and the call returns early with nothing.
    if (wm_->read_line_starting(started, startup_ceiling)) return;
    auto status = wm_->wait_exit(5s);
    failure_ = status && *status == 127 ? "openbox is not installed (make deps installs it)"
                                        : "openbox did not start: " + wm_->output();
}

int Shot::count(Geometry area, uint32_t colour) const {
    int n = 0;
    // The rectangle is cut to the shot, so at() is not asked for a pixel outside it: with x0 100
    // and width 50, an area from 140 of width 20 is counted from 140 to 149. Whole words are
    // compared, so a colour sought in a read_png() shot needs its alpha byte too.
    for (int y = std::max(y0, area.y); y < std::min(y0 + height, area.y + area.height); ++y)
        for (int x = std::max(x0, area.x); x < std::min(x0 + width, area.x + area.width); ++x)
            n += at(x, y) == colour;
    return n;
}

Shot screenshot(std::optional<Geometry> area) {
    Shot shot;
    if (area) {
        shot.x0 = area->x;
        shot.y0 = area->y;
        shot.width = area->width;
        shot.height = area->height;
    } else {
        Run info = run({"xdpyinfo"});
        if (auto at = info.out.find("dimensions:"); at != std::string::npos)
            std::sscanf(info.out.c_str() + at, "dimensions: %dx%d", &shot.width, &shot.height);
    }
    // Raw 8-bit RGB of the root window: no image file format to decode.
    std::vector<std::string> args{"import", "-window", "root"};
    if (area)
        args.insert(args.end(),
                    {"-crop", std::to_string(area->width) + "x" + std::to_string(area->height) +
                                  "+" + std::to_string(area->x) + "+" + std::to_string(area->y)});
    args.insert(args.end(), {"-depth", "8", "rgb:-"});
    Child import(args);
    std::string bytes = import.read_all(30s);
    import.wait_exit(30s);
    // Three bytes a pixel, so 100 x 50 needs 15000. A failed import or a smaller crop shows up
    // here as a wrong length.
    size_t expected = size_t(shot.width) * size_t(shot.height) * 3;
    if (bytes.size() != expected) throw std::runtime_error("import gave no screenshot");
    shot.pixels.resize(size_t(shot.width) * size_t(shot.height));
    // The casts to uint8_t come first because char may be signed, and a byte of 0xFF would
    // otherwise spread ones over the higher colours. Bytes 12 34 56 (hex) give 0x123456.
    for (size_t i = 0; i < shot.pixels.size(); ++i)
        shot.pixels[i] = uint32_t(uint8_t(bytes[3 * i])) << 16 |
                         uint32_t(uint8_t(bytes[3 * i + 1])) << 8 | uint8_t(bytes[3 * i + 2]);
    return shot;
}

std::optional<Shot> read_png(const std::string& path) {
    png_image image{};
    // libpng's simplified interface refuses an image whose version is not set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_BGRA; // as bytes: blue first, so 0xAARRGGBB in a word
    Shot shot;
    shot.width = int(image.width);
    shot.height = int(image.height);
    shot.pixels.resize(size_t(shot.width) * size_t(shot.height));
    // A row stride of 0 means rows packed without gaps, four bytes a pixel, which is just the size
    // of `pixels`.
    if (!png_image_finish_read(&image, nullptr, shot.pixels.data(), 0, nullptr))
        return std::nullopt;
    return shot;
}

std::vector<unsigned long> find_windows(pid_t pid, const std::string& name, Millis timeout) {
    std::vector<unsigned long> found;
    eventually(
        [&] {
            // --all makes a window match both the process and the name; by default xdotool accepts
            // either.
            Run r = run({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                         std::to_string(pid), "--name", name});
            std::istringstream in(r.out);
            found.clear();
            for (unsigned long id; in >> id;)
                found.push_back(id);
            return !found.empty();
        },
        timeout);
    return found;
}

Geometry geometry(unsigned long window) {
    Run r = run({"xdotool", "getwindowgeometry", "--shell", std::to_string(window)});
    Geometry g;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // The --shell form prints lines such as WIDTH=640. Names not asked for below are passed
        // over, and fields that never appear stay 0.
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq);
        int v = std::atoi(line.c_str() + eq + 1);
        if (k == "X") g.x = v;
        if (k == "Y") g.y = v;
        if (k == "WIDTH") g.width = v;
        if (k == "HEIGHT") g.height = v;
    }
    return g;
}

std::string property(unsigned long window, const std::string& name) {
    Run r = run({"xprop", "-id", std::to_string(window), name});
    auto eq = r.out.find(" = ");
    // xprop writes most values after " = " and structured ones after a colon. Its "not found"
    // reply contains a colon as well, so it is told apart by its words.
    if (r.status != 0 || eq == std::string::npos) {
        eq = r.out.find(": ");
        if (r.status != 0 || eq == std::string::npos ||
            r.out.find("not found") != std::string::npos)
            return {};
    }
    std::string value = r.out.substr(eq + 3);
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

size_t visible_windows() {
    Run r = run({"xdotool", "search", "--onlyvisible", "--name", ""});
    return size_t(std::count(r.out.begin(), r.out.end(), '\n'));
}

std::optional<TextProperty> text_property(unsigned long window, const std::string& name) {
#ifdef ZANDORIX_XTEXT
    Run r = run({ZANDORIX_XTEXT, std::to_string(window), name});
    // Only the first newline separates type from value, as the value may hold newlines of its own.
    auto nl = r.out.find('\n');
    if (r.status != 0 || nl == std::string::npos) return std::nullopt;
    return TextProperty{r.out.substr(0, nl), r.out.substr(nl + 1)};
#else
    (void)window, (void)name;
    throw std::runtime_error("built without zandorix-xtext");
#endif
}

void focus(unsigned long window) {
    // Sets the X input focus directly, without the window manager; activate() below asks the
    // manager and so needs one running.
    run({"xdotool", "windowfocus", "--sync", std::to_string(window)});
}

void activate(unsigned long window) {
    run({"xdotool", "windowactivate", "--sync", std::to_string(window)});
}

// A synchronous move waits for the pointer to arrive; where it is already
// there and a grab holds it, no motion ever comes, so the move is made only
// when the pointer is elsewhere.
void click(int x, int y) {
    // The trailing space ends the number: without it, a target of y:2 would also match a pointer
    // at y:25.
    std::string here = "x:" + std::to_string(x) + " y:" + std::to_string(y) + " ";
    if (run({"xdotool", "getmouselocation"}).out.rfind(here, 0) != 0)
        run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
    run({"xdotool", "click", "1"});
}

void key(const std::string& keys) {
    std::vector<std::string> args{"xdotool", "key", "--delay", "20"};
    std::istringstream in(keys);
    for (std::string k; in >> k;)
        args.push_back(k);
    run(args);
}

void type(const std::string& utf8) {
#ifdef ZANDORIX_XKEYS
    // Keys of their own for the characters the keyboard lacks, so that
    // xdotool does not bind them only for the moment of the press.
    if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return c & 0x80; }))
        run({ZANDORIX_XKEYS, utf8});
#endif
    // xdotool reads its text in the locale's encoding; in the C locale it
    // refuses every character beyond ASCII.
    run({"xdotool", "type", "--delay", "30", utf8}, {"LC_ALL=C.UTF-8"});
}

void resize(unsigned long window, int width, int height) {
    // Does not wait for the new size to take effect, so a caller that depends on it has to poll,
    // for instance with eventually().
    run({"xdotool", "windowsize", std::to_string(window), std::to_string(width),
         std::to_string(height)});
}

void close_window(unsigned long window) {
#ifdef ZANDORIX_XCLOSE
    run({ZANDORIX_XCLOSE, std::to_string(window)});
#else
    (void)window;
    throw std::runtime_error("built without zandorix-xclose");
#endif
}

// The check runs at least once, even with a zero timeout, and once more after the last sleep has
// crossed the deadline. A slow check can overrun the timeout, since it is not interrupted.
bool eventually(const std::function<bool()>& check, Millis timeout) {
    auto end = Clock::now() + timeout;
    for (;;) {
        if (check()) return true;
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

} // namespace e2e
