// The windowed program where there is no display to show it on: it says so
// in one line and ends with a failure, instead of running unseen.
#include <gtest/gtest.h>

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
        EXPECT_NE(said.find("`make run-headless` plays without one"), std::string::npos) << said;
    }
#endif
}

} // namespace
} // namespace e2e
