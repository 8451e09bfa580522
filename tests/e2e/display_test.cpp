// The windowed program where there is no display to show it on: it says so
// in one line and ends with a failure, instead of running unseen.
#include <gtest/gtest.h>

#include <algorithm>

#include "xsession.h"

namespace e2e {
namespace {

TEST(NoDisplay, TheWindowedProgramSaysSoAndEnds) {
#ifndef ZANDORIX_SDL2
    GTEST_SKIP() << "built without SDL2: there is no windowed program to test";
#else
    struct Case {
        const char* what;
        std::vector<std::string> env;
        const char* reason;
    } cases[] = {
        {"no display named", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "are unset"},
        {"empty names", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER"}, "are unset"},
        // A display named, but SDL told to use a driver that shows nothing.
        {"an invisible driver", {"DISPLAY=:0", "SDL_VIDEODRIVER=offscreen"}, "\"offscreen\""},
    };
    for (const Case& c : cases) {
        Child game({ZANDORIX_SDL2}, c.env);
        EXPECT_EQ(game.wait_exit(30s), std::optional<int>(1)) << c.what;
        std::string said = game.output();
        EXPECT_EQ(said.find('\n'), said.size() - 1) << c.what << ": not one line:\n" << said;
        EXPECT_EQ(said.rfind("zandorix: no display (", 0), 0u) << c.what << ": " << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.what << ": " << said;
        // Said to a player who installed the game, not to its developer.
        EXPECT_NE(said.find("; the game plays in a window of a desktop: start it from the "
                            "desktop's menu, or from a terminal of the desktop\n"),
                  std::string::npos)
            << said;
    }
#endif
}

// --help and --version print and end, with no display needed; anything else
// on the command line is refused in one line, and no game starts.
TEST(CommandLine, HelpAndVersionPrintAndEnd) {
#ifndef ZANDORIX_SDL2
    GTEST_SKIP() << "built without SDL2: there is no windowed program to test";
#else
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err; // the start of each
    } cases[] = {
        {{"--help"}, 0, "Usage: zandorix [--help | --version]\nZandorix 2.1, a memory game", ""},
        {{"--version"}, 0, "zandorix 2.1\n", ""},
        {{"-h"}, 2, "", "zandorix: it does not take \"-h\" (zandorix --help says what it takes)\n"},
        {{"--help", "--version"}, 2, "", "zandorix: it does not take \"--version\""},
        {{"game"}, 2, "", "zandorix: it does not take \"game\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{ZANDORIX_SDL2};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(argv.back());
        Child game(argv, {"DISPLAY", "WAYLAND_DISPLAY"});
        std::string out = game.read_all(30s);
        EXPECT_EQ(game.wait_exit(30s), std::optional<int>(c.status)) << game.output();
        std::string err = game.output().substr(out.size());
        EXPECT_EQ(out.substr(0, c.out.size()), c.out) << out;
        EXPECT_EQ(out.empty(), c.out.empty()) << out;
        EXPECT_EQ(err.substr(0, c.err.size()), c.err) << err;
        EXPECT_EQ(err.empty(), c.err.empty()) << err;
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << "more than one line: " << err;
    }
#endif
}

// A factor that the program does not support is named in one line, with
// the range it does; the game goes on at the factor the display gives.
TEST(BadScale, IsNamedAndTheDisplayDecides) {
#ifndef ZANDORIX_SDL2
    GTEST_SKIP() << "built without SDL2: there is no windowed program to test";
#else
    XServer server(1024, 768);
    if (!server.failure().empty()) GTEST_SKIP() << "no X server: " << server.failure();
    Child game({ZANDORIX_SDL2},
               {"ZANDORIX_SCALE=9", "LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS});
    auto about = find_windows(game.pid(), "^About Zandorix$", 10s);
    ASSERT_EQ(about.size(), 1u) << game.output();
    const std::string line = "zandorix: ZANDORIX_SCALE=\"9\" is not a factor it supports, a "
                             "whole number from 1 to 8; the factor is chosen from the display\n";
    EXPECT_TRUE(eventually([&] {
        game.read_line(50ms); // takes in what the program wrote
        return game.output().find(line) != std::string::npos;
    })) << game.output();
#endif
}

// The factor follows the scale the desktop states, rounded to a whole one:
// GDK_SCALE, QT_SCALE_FACTOR, or the X resource Xft.dpi that the desktop's
// settings set (192 for 2); without one, this 1600 x 1000 screen gives 1.
// ZANDORIX_SCALE still decides over them all.
TEST(DesktopScale, TheFactorFollowsTheDesktop) {
#ifndef ZANDORIX_SDL2
    GTEST_SKIP() << "built without SDL2: there is no windowed program to test";
#else
    XServer server(1600, 1000);
    if (!server.failure().empty()) GTEST_SKIP() << "no X server: " << server.failure();
    auto about_width = [](std::vector<std::string> env, const std::string& resources) {
        std::vector<std::string> all{"GDK_SCALE", "QT_SCALE_FACTOR", "ZANDORIX_SCALE",
                                     "LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS};
        all.insert(all.end(), env.begin(), env.end());
        EXPECT_EQ(run({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                       resources})
                      .status,
                  0);
        Child game({ZANDORIX_SDL2}, all);
        auto about = find_windows(game.pid(), "^About Zandorix$", 10s);
        EXPECT_EQ(about.size(), 1u) << game.output();
        return about.empty() ? 0 : geometry(about[0]).width;
    };
    const int one = about_width({}, "Xft.antialias:\t1\n");
    ASSERT_GT(one, 0);
    struct Case {
        std::vector<std::string> env;
        std::string resources;
        int factor;
    } cases[] = {
        {{"GDK_SCALE=2"}, "", 2},
        {{"QT_SCALE_FACTOR=1.5"}, "", 2},
        {{"QT_SCALE_FACTOR=1.25"}, "", 1},
        {{}, "Xft.dpi:\t192\n", 2},
        {{}, "Xft.antialias:\t1\nXft.dpi:\t96\n", 1},
        {{"GDK_SCALE=1"}, "Xft.dpi:\t192\n", 1},
        {{"ZANDORIX_SCALE=1", "GDK_SCALE=2"}, "Xft.dpi:\t192\n", 1},
        {{"ZANDORIX_SCALE=2"}, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.env.empty() ? "" : c.env.back()) + " " + c.resources);
        EXPECT_EQ(about_width(c.env, c.resources), one * c.factor);
    }
#endif
}

} // namespace
} // namespace e2e
