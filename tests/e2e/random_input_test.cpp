// The windowed game under random input, as a player who mashes keys and
// clicks anywhere on its windows: whatever comes, with or without a window
// manager, the game never ends but by the player's choice (status 0). The
// input is drawn from a seeded generator (ZANDORIX_RANDOM_SEED, else one of
// its own, named when the test fails), ZANDORIX_RANDOM_ACTIONS actions long
// (300 unless told), so that the test runs for a bounded time; every action
// is named in the failure's log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>

#include "process.h"
#include "xsession.h"

namespace e2e {
namespace {

// Keys as xdotool names them: those that move through menus and dialogs
// and choose in them, drawn as often as all the others together: the game's
// own letters and digits, the window system's (Alt, F10, Alt+F4) and some it
// takes as nothing.
const char* const moving_keys[] = {"Return", "Escape", "Down",  "Up",     "Left",
                                   "Right",  "Tab",    "space", "Return", "Escape"};
const char* const other_keys[] = {
    "shift+Tab", "BackSpace", "Delete", "Home",  "End",   "F1",     "F10",    "alt", "alt+g",
    "alt+s",     "alt+h",     "alt+F4", "alt+n", "alt+y", "alt+c",  "a",      "c",   "e",
    "g",         "h",         "i",      "n",     "p",     "s",      "x",      "y",   "1",
    "2",         "6",         "9",      "0",     "F2",    "ctrl+c", "shift+a"};

unsigned seed_of_run() {
    if (const char* given = std::getenv("ZANDORIX_RANDOM_SEED")) return unsigned(std::atol(given));
    return std::random_device{}();
}

int actions_of_run() {
    const char* given = std::getenv("ZANDORIX_RANDOM_ACTIONS");
    int n = given ? std::atoi(given) : 0;
    return n > 0 ? n : 300;
}

class RandomInput : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
#ifndef ZANDORIX_SDL2
        GTEST_SKIP() << "built without SDL2: there is no windowed program to test";
#else
        server_ = std::make_unique<XServer>(1024, 1024);
        if (!server_->failure().empty())
            GTEST_SKIP() << "no X server can be started: " << server_->failure();
        if (GetParam()) {
            wm_ = std::make_unique<WindowManager>();
            ASSERT_TRUE(wm_->failure().empty()) << wm_->failure();
        }
#endif
    }
    // Starts the game, and waits for its first window.
    void launch() {
#ifdef ZANDORIX_SDL2
        game_ = std::make_unique<Child>(
            std::vector<std::string>{ZANDORIX_SDL2},
            std::vector<std::string>{"ZANDORIX_SCALE=1",
                                     "LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS},
            dir_.path());
        ASSERT_FALSE(find_windows(game_->pid(), "^About Zandorix$", startup_ceiling).empty())
            << game_->output();
#endif
    }

    testing_support::TempDir dir_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<WindowManager> wm_;
    std::unique_ptr<Child> game_;
};

TEST_P(RandomInput, NothingEndsTheGameButThePlayer) {
    const unsigned seed = seed_of_run();
    const int actions = actions_of_run();
    std::mt19937 random(seed);
    auto below = [&](size_t n) { return size_t(random() % n); };
    ASSERT_NO_FATAL_FAILURE(launch());
    std::ostringstream done;
    int games = 1;
    for (int i = 0; i < actions; ++i) {
        if (auto status = game_->wait_exit(0ms)) {
            ASSERT_EQ(*status, 0) << "seed " << seed << ", after:\n"
                                  << done.str() << game_->output();
            done << "-- the game ended with 0; a new one starts\n";
            ASSERT_NO_FATAL_FAILURE(launch());
            ++games;
        }
        // A click somewhere on one of its windows, or keys, or a click and
        // keys at once, as fast as a player types them: the keys come while
        // the click is still being handled, and the later keys are queued
        // before the first is handled.
        std::vector<unsigned long> shown = find_windows(game_->pid(), "", 0ms);
        std::vector<std::string> command{"xdotool"};
        if (!shown.empty() && below(3) != 0) {
            Geometry g = geometry(shown[below(shown.size())]);
            if (g.width <= 0 || g.height <= 0) continue;
            // Half of the clicks go to the top rows, where a main window has
            // its menu bar: a menu opened with the mouse takes the keys next.
            int rows = below(2) ? std::min(g.height, 20) : g.height;
            int x = g.x + int(below(size_t(g.width))), y = g.y + int(below(size_t(rows)));
            command.insert(command.end(),
                           {"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        }
        if (command.size() == 1 || below(3) != 0) {
            command.insert(command.end(), {"key", "--delay", "1"});
            for (size_t n = 1 + below(4); n > 0; --n)
                command.push_back(below(2) ? moving_keys[below(std::size(moving_keys))]
                                           : other_keys[below(std::size(other_keys))]);
        }
        for (size_t k = 1; k < command.size(); ++k)
            done << command[k] << (k + 1 < command.size() ? " " : "\n");
        run(command);
    }
    // Whatever the game does with the last of the input, it does without
    // ending: a window of it still shows once it has taken it all.
    if (!game_->wait_exit(0ms)) find_windows(game_->pid(), "", 5s);
    auto status = game_->wait_exit(0ms);
    EXPECT_TRUE(!status || *status == 0) << "seed " << seed << ", status " << *status << " after:\n"
                                         << done.str() << game_->output();
    RecordProperty("seed", int(seed));
    RecordProperty("games", games);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, RandomInput, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "UnderOpenbox" : "WithoutAWindowManager";
                         });

} // namespace
} // namespace e2e
