// The windowed game on a Wayland compositor on its own (no X display named):
// weston, on its X11 back end inside the test's Xvfb, which gives the game a
// seat whose keyboard and pointer xdotool drives, and whose output is what
// the X server shows. What the compositor shows of each window is the
// headless driver's picture of it, pixel for pixel. A compositor without a
// seat (weston's headless back end) is refused in one line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "play.h"
#include "process.h"
#include "xsession.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;     // 0xRRGGBB
    std::vector<bool> compared;       // false where the pixel may differ
    std::map<int, Geometry> controls; // by id, in the picture's pixels
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool matters(int x, int y) const { return compared[size_t(y) * size_t(width) + size_t(x)]; }
};

// The headless driver's picture of the client area of its window titled
// `title` after `script`; the controls `unlike` (a field whose caret
// blinks) are left out of the comparison.
std::optional<Picture> headless_window(const std::string& script, const std::string& title,
                                       const std::vector<int>& unlike = {}) {
#ifdef ZANDORIX_HEADLESS
    testing_support::TempDir dir;
    std::string shot_file = dir.path() + "/headless.png";
    auto played = testing_support::play(script + "shot " + shot_file + "\ndump\n");
    if (played.dumps.empty()) return std::nullopt;
    const testing_support::JsonValue* w = testing_support::window_titled(played.last(), title);
    auto shot = read_png(shot_file);
    if (!w || !shot) return std::nullopt;
    const auto& c = (*w)["client"];
    Picture p;
    int left = int(c[0].num()), top = int(c[1].num());
    p.width = int(c[2].num()) - left;
    p.height = int(c[3].num()) - top;
    for (const testing_support::JsonValue& control : (*w)["controls"].arr()) {
        const auto& r = control["rect"];
        p.controls[int(control["id"].num())] = {int(r[0].num()) - left, int(r[1].num()) - top,
                                                int(r[2].num() - r[0].num()),
                                                int(r[3].num() - r[1].num())};
    }
    std::vector<Geometry> left_out;
    for (int id : unlike) {
        auto control = p.controls.find(id);
        if (control == p.controls.end()) return std::nullopt;
        const Geometry& r = control->second;
        left_out.push_back({r.x + left, r.y + top, r.width, r.height});
    }
    for (int y = top; y < top + p.height; ++y)
        for (int x = left; x < left + p.width; ++x) {
            p.pixels.push_back(shot->at(x, y) & 0xFFFFFF);
            p.compared.push_back(std::none_of(left_out.begin(), left_out.end(), [&](Geometry r) {
                return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
            }));
        }
    return p;
#else
    (void)script, (void)title, (void)unlike;
    return std::nullopt;
#endif
}

// `picture` with every pixel a square of `factor` pixels a side.
Picture enlarged(const Picture& picture, int factor) {
    Picture big;
    big.width = picture.width * factor;
    big.height = picture.height * factor;
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) {
            big.pixels.push_back(picture.at(x / factor, y / factor));
            big.compared.push_back(picture.matters(x / factor, y / factor));
        }
    for (const auto& [id, r] : picture.controls)
        big.controls[id] = {r.x * factor, r.y * factor, r.width * factor, r.height * factor};
    return big;
}

// Where `picture` shows whole on the screen, if it does.
std::optional<Geometry> shown_at(const Shot& screen, const Picture& picture) {
    for (int y = 0; y + picture.height <= screen.height; ++y)
        for (int x = 0; x + picture.width <= screen.width; ++x) {
            bool same = true;
            for (int py = 0; same && py < picture.height; ++py)
                for (int px = 0; same && px < picture.width; ++px)
                    same =
                        !picture.matters(px, py) || screen.at(x + px, y + py) == picture.at(px, py);
            if (same) return Geometry{x, y, picture.width, picture.height};
        }
    return std::nullopt;
}

class Wayland : public ::testing::Test {
  protected:
    void SetUp() override {
#if !defined(ZANDORIX_SDL2) || !defined(ZANDORIX_HEADLESS)
        GTEST_SKIP() << "built without SDL2 or the headless driver";
#else
        server_ = std::make_unique<XServer>(1280, 1024);
        if (!server_->failure().empty())
            GTEST_SKIP() << "no X server can be started: " << server_->failure();
        chmod(runtime_.path().c_str(), 0700);
#endif
    }
    // Starts weston on `backend` with an output of `output` (its size in
    // points, and its scale; its pixels leave the X screen's bottom rows free
    // for the pointer to stand outside) and waits for its socket.
    void start_weston(const std::string& backend,
                      const std::vector<std::string>& output = {"--width=1024", "--height=768"}) {
        std::vector<std::string> argv{"weston", "--backend=" + backend, "--socket=" + socket_,
                                      "--idle-time=0"};
        argv.insert(argv.end(), output.begin(), output.end());
        weston_ = std::make_unique<Child>(
            argv, std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_.path()});
        ASSERT_TRUE(eventually([&] { return fs::exists(runtime_.path() + "/" + socket_); },
                               startup_ceiling))
            << "weston did not start (make deps installs it): " << weston_->output();
        park_pointer();
    }
    // The game with the compositor's display alone. (In the sanitizer build
    // its leaks are not checked: on Wayland SDL draws through the GL driver,
    // which it loads and unloads again, and what the driver keeps can be
    // named by no suppression once it is unloaded.)
    // `scale` sets ZANDORIX_SCALE, or with no value takes it out.
    void launch(const std::string& scale = "ZANDORIX_SCALE=1") {
#ifdef ZANDORIX_SDL2
        game_ = std::make_unique<Child>(
            std::vector<std::string>{ZANDORIX_SDL2},
            std::vector<std::string>{"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY=" + socket_,
                                     "XDG_RUNTIME_DIR=" + runtime_.path(), scale, "GDK_SCALE",
                                     "QT_SCALE_FACTOR", "LSAN_OPTIONS=detect_leaks=0"},
            game_dir_.path());
#else
        (void)scale;
#endif
    }
    // Waits until `picture` shows on the screen, and says where.
    std::optional<Geometry> wait_for(const Picture& picture) {
        std::optional<Geometry> at;
        eventually([&] { return (at = shown_at(screenshot(), picture)).has_value(); }, 10s);
        return at;
    }
    // The pointer outside the compositor's window, below its output.
    static void pointer_out() {
        run({"xdotool", "mousemove", "--sync", "1200", "1000"});
    }
    // The compositor draws its cursor where the pointer last was in its
    // window: this puts it on its panel, at the top, above the windows whose
    // pictures a test looks for.
    static void park_pointer() {
        pointer_out();
        run({"xdotool", "mousemove", "--sync", "1000", "10"});
        pointer_out();
    }
    // A click at (x, y) that the compositor follows: the pointer enters its
    // window from outside, so that it has seen where the pointer is.
    static void click_in_compositor(int x, int y) {
        pointer_out();
        run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
        run({"xdotool", "click", "1"});
    }

    testing_support::TempDir runtime_, game_dir_;
    const std::string socket_ = "zandorix-test";
    std::unique_ptr<XServer> server_;
    std::unique_ptr<Child> weston_, game_;
};

// The About box, the main window with its menu bar, a menu chosen with the
// keyboard and its dialog, and the end with Alt+F4: as the headless driver
// shows them, and the game ends with 0.
TEST_F(Wayland, TheGameShowsAndPlaysOnTheCompositorAlone) {
    ASSERT_NO_FATAL_FAILURE(start_weston("x11-backend.so"));
    launch();
    auto about = headless_window("", "About Zandorix");
    ASSERT_TRUE(about);
    auto about_at = wait_for(*about);
    ASSERT_TRUE(about_at) << "the About box is not shown as the driver shows it\n"
                          << game_->output();
    click_in_compositor(about_at->x + 10, about_at->y + 10);
    key("Return");
    auto board = headless_window("key Enter\n", "Zandorix 2.1  ");
    ASSERT_TRUE(board);
    auto board_at = wait_for(*board);
    ASSERT_TRUE(board_at) << "the board is not shown as the driver shows it\n" << game_->output();
    // Setup, then Custom Size... once the menu shows (a window of its own),
    // in the main window made the compositor's active one with a click on
    // the frame of its Score box, which does nothing.
    click_in_compositor(board_at->x + 3, board_at->y + 3);
    const std::vector<uint32_t> before = screenshot().pixels;
    // (F10 and S rather than Alt+S: weston's X11 back end takes a modifier's
    // state from X on its own, at times after the next key.)
    key("F10 s");
    ASSERT_TRUE(eventually([&] { return screenshot().pixels != before; })) << "no Setup menu";
    key("c");
    auto custom =
        headless_window("key Enter\nmenu 110\n", "Zandorix   -- Custom Puzzle Size", {601, 602});
    ASSERT_TRUE(custom);
    ASSERT_TRUE(wait_for(*custom)) << "no Custom Size dialog\n" << game_->output();
    key("Escape");
    EXPECT_TRUE(eventually([&] { return !shown_at(screenshot(), *custom); }));
    click_in_compositor(board_at->x + 3, board_at->y + 3);
    // Alt+F4 again until it is taken whole (see F10 above).
    std::optional<int> status;
    eventually([&] {
        key("alt+F4");
        return (status = game_->wait_exit(1s)).has_value();
    });
    EXPECT_EQ(status, std::optional<int>(0)) << game_->output();
}

// On an output of scale 2 the factor is 2 with no ZANDORIX_SCALE, and the
// compositor shows the game's own pixels one to one: the driver's picture
// with every pixel a square of 2 x 2. A click at a point of the screen lands
// on the pixel under it: on OK, which closes the About box, and on the menu
// bar, which opens the Game menu (a window of its own, wherever the
// compositor puts it), and on its About..., which opens the box again.
TEST_F(Wayland, OnAnOutputOfScaleTwoEveryPixelIsTwoByTwo) {
    ASSERT_NO_FATAL_FAILURE(
        start_weston("x11-backend.so", {"--width=640", "--height=480", "--scale=2"}));
    launch("ZANDORIX_SCALE");
    auto about = headless_window("", "About Zandorix");
    ASSERT_TRUE(about);
    const Picture about_twice = enlarged(*about, 2);
    auto about_at = wait_for(about_twice);
    ASSERT_TRUE(about_at) << "the About box is not shown at 2 as the driver shows it\n"
                          << game_->output();
    const Geometry ok = about_twice.controls.at(1);
    click_in_compositor(about_at->x + ok.x + ok.width / 2, about_at->y + ok.y + ok.height / 2);
    park_pointer();
    auto board = headless_window("key Enter\n", "Zandorix 2.1  ");
    ASSERT_TRUE(board);
    auto board_at = wait_for(enlarged(*board, 2));
    ASSERT_TRUE(board_at) << "a click on OK did not close the About box\n" << game_->output();
    // The Game menu, as the driver shows it after a click at (10, -10) of the
    // client area, on the menu bar's first item.
    auto menu = headless_window("key Enter\nclick 10 -10\n", "");
    ASSERT_TRUE(menu);
    click_in_compositor(board_at->x + 20, board_at->y - 20);
    park_pointer();
    auto menu_at = wait_for(enlarged(*menu, 2));
    ASSERT_TRUE(menu_at) << "no Game menu\n" << game_->output();
    // About..., the last item, 10 pixels above the menu's bottom edge.
    click_in_compositor(menu_at->x + menu->width, menu_at->y + 2 * (menu->height - 10));
    park_pointer();
    EXPECT_TRUE(wait_for(about_twice)) << "About... did not open the About box\n"
                                       << game_->output();
}

// A compositor that offers no seat (weston's headless back end has none):
// the program says so in one line and ends with 1, where SDL would crash.
TEST_F(Wayland, ACompositorWithoutASeatIsNamed) {
    ASSERT_NO_FATAL_FAILURE(start_weston("headless-backend.so"));
    launch();
    EXPECT_EQ(game_->wait_exit(30s), std::optional<int>(1)) << game_->output();
    std::string said = game_->output();
    EXPECT_EQ(said.rfind("zandorix: cannot open the display: the Wayland compositor offers no "
                         "input seat",
                         0),
              0u)
        << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

} // namespace
} // namespace e2e
