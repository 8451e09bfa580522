// The first picture a window of the game shows is its content: never a
// black or empty picture before it. bench-xpaint, started before the window
// is shown, takes the first picture drawn in the window off the X server (its
// DAMAGE extension reports the drawing) and the test holds it against what
// the headless host shows of the same window, each pixel enlarged.
#include <gtest/gtest.h>

#include <string>

#include "play.h"
#include "xsession.h"

namespace e2e {
namespace {

constexpr int scale = 2;

struct Case {
    const char* what;
    const char* name;     // the window's name begins so
    const char* title;    // its caption in the headless driver's dump
    const char* keys;     // what brings it up once the About box is up, if anything
    const char* headless; // the same for the headless driver
};

class FirstPicture : public ::testing::TestWithParam<Case> {};

TEST_P(FirstPicture, IsTheWindowsContent) {
#if !defined(ZANDORIX_SDL2) || !defined(ZANDORIX_XPAINT) || !defined(ZANDORIX_HEADLESS)
    GTEST_SKIP() << "needs the windowed program, bench-xpaint and the headless driver";
#else
    const Case& c = GetParam();
    XServer server(1024, 1024);
    if (!server.failure().empty()) GTEST_SKIP() << "no X server: " << server.failure();
    testing_support::TempDir dir;
    const std::string first = dir.path() + "/first.png";
    std::unique_ptr<Child> game;
    auto start_game = [&] {
        game = std::make_unique<Child>(
            std::vector<std::string>{ZANDORIX_SDL2},
            std::vector<std::string>{"ZANDORIX_SCALE=" + std::to_string(scale),
                                     "LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS},
            dir.path());
    };
    if (*c.keys) {
        start_game();
        auto about = find_windows(game->pid(), "^About Zandorix$", startup_ceiling);
        ASSERT_EQ(about.size(), 1u) << game->output();
        focus(about[0]);
    }
    Child watch({ZANDORIX_XPAINT, "first", c.name, first});
    ASSERT_EQ(watch.read_line(startup_ceiling), std::optional<std::string>("watching"));
    if (*c.keys)
        key(c.keys);
    else
        start_game();
    ASSERT_EQ(watch.wait_exit(startup_ceiling), std::optional<int>(0)) << watch.output();
    auto shown = read_png(first);
    ASSERT_TRUE(shown);

    std::string shot_file = dir.path() + "/headless.png";
    auto played = testing_support::play(std::string(c.headless) + "shot " + shot_file + "\ndump\n");
    ASSERT_FALSE(played.dumps.empty()) << played.run.err;
    const testing_support::JsonValue* w = testing_support::window_titled(played.last(), c.title);
    ASSERT_TRUE(w) << c.title;
    auto headless = read_png(shot_file);
    ASSERT_TRUE(headless);
    // The window shows the client area, and above it what the layer draws
    // there itself (a menu bar).
    const auto& client = (*w)["client"];
    int left = int(client[0].num()), bottom = int(client[3].num());
    int width = int(client[2].num()) - left, height = shown->height / scale;
    ASSERT_EQ(shown->width, width * scale);
    ASSERT_GE(height, bottom - int(client[1].num()));
    int top = bottom - height, wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    wrong += (shown->at(x * scale + dx, y * scale + dy) & 0xFFFFFF) !=
                             (headless->at(left + x, top + y) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << c.what << ": " << wrong << " of " << width * height * scale * scale
                        << " pixels of the first picture are not the window's";
#endif
}

INSTANTIATE_TEST_SUITE_P(Windows, FirstPicture,
                         ::testing::Values(Case{"the About box", "About Zandorix", "About Zandorix",
                                                "", ""},
                                           Case{"the main window", "Zandorix 2.1", "Zandorix 2.1  ",
                                                "Return", "key Enter\n"}));

} // namespace
} // namespace e2e
