// The desktop that the headless host composes from what the window system
// tells it alone, against the window system's own windows: the same pixels,
// the same order, the same window under every point, through dialogs, menus,
// the help window raised and lowered, and a minimised game.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "host/headless/headless.h"
#include "inprocess.h"
#include "user/inspect.h"
#include "zandorix.h"

using namespace testing_support;

namespace {

// The top-level windows that show, topmost first, as the window system has them.
std::vector<HWND> showing() {
    std::vector<HWND> out;
    for (HWND w : user::top_level_windows())
        if (IsWindowVisible(w) && !IsIconic(w)) out.push_back(w);
    return out;
}

// The desktop drawn from the windows' own pixels, bottom-most first.
std::vector<uint32_t> drawn_from_windows(host::Size size) {
    std::vector<uint32_t> desk(size_t(size.width) * size_t(size.height), 0x008080);
    std::vector<HWND> windows = showing();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto surface = user::window_surface(*it);
        RECT r;
        GetWindowRect(*it, &r);
        for (int y = 0; y < surface->height; ++y)
            for (int x = 0; x < surface->width; ++x) {
                int dx = r.left + x, dy = r.top + y;
                if (dx >= 0 && dy >= 0 && dx < size.width && dy < size.height)
                    desk[size_t(dy) * size_t(size.width) + size_t(dx)] = surface->at(x, y);
            }
    }
    return desk;
}

// The window whose pixels show at (x, y), or none.
HWND window_showing_at(int x, int y) {
    for (HWND w : showing()) {
        RECT r;
        GetWindowRect(w, &r);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return w;
    }
    return HWND();
}

std::string compare_pixels(host::Size size) {
    std::vector<uint32_t> composed = headless::desktop().picture(size);
    std::vector<uint32_t> wanted = drawn_from_windows(size);
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            size_t i = size_t(y) * size_t(size.width) + size_t(x);
            if (composed[i] == wanted[i]) continue;
            if (wrong++ == 0)
                first << " (the first at " << x << "," << y << ": " << std::hex << composed[i]
                      << " for " << wanted[i] << std::dec << ")";
        }
    return wrong ? std::to_string(wrong) + " pixels differ" + first.str() + "; " : "";
}

std::string compare_order() {
    std::vector<host::SurfaceId> wanted;
    for (HWND w : showing())
        wanted.push_back(user::surface_of(w));
    std::vector<host::SurfaceId> composed;
    for (host::SurfaceId id : headless::desktop().stacking())
        if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) composed.push_back(id);
    return composed == wanted ? "" : "the surfaces that show are stacked otherwise; ";
}

std::string compare_points(host::Size size) {
    int wrong = 0;
    for (int y = 0; y < size.height; y += 8)
        for (int x = 0; x < size.width; x += 8)
            wrong +=
                headless::desktop().surface_at(x, y) != user::surface_of(window_showing_at(x, y));
    return wrong ? std::to_string(wrong) + " points name another surface; " : "";
}

// The help file, where the help engine finds it from the child's directory.
std::string place_help_file() {
    std::error_code ec;
    std::filesystem::copy_file(ZANDORIX_SOURCE_DIR "/res/zandorix.hlp", "zandorix.hlp", ec);
    return ec ? "cannot copy the help file: " + ec.message() : "";
}

TEST(Desktop, ComposedFromTheHostsCallsAsTheWindowsShowIt) {
    InProcess p =
        run_in_process("check help-file\ncheck about\n"
                       "key Enter\ncheck board\n"
                       "menu 109\nmenu 115\nwait 100\ncheck help-above\n"
                       "click 30 30\ncheck game-above\n"
                       "key Alt+H\ncheck menu-open\n"
                       "key Escape\nkey Escape\nmenu 130\ncheck scores-over-help\n"
                       "press 1\ncheck scores-gone\n"
                       "minimize\ncheck minimised\n"
                       "restore\ncheck restored\n"
                       "tile 0\ntile 1\ncheck turned\n"
                       "menu 110\ncheck custom-size\n"
                       // 4x7 to 4x9: the window grows in height alone.
                       "press 2\nmenu 106\nmenu 110\ntype 4\nkey Tab\ntype 9\npress 1\n"
                       "check taller\n",
                       [](const std::string& name) {
                           if (name == "help-file") return place_help_file();
                           if (name == "taller" && Puzzle_Y != 9)
                               return std::string("no 4x9 board");
                           host::Size size = host::desktop_size();
                           return compare_pixels(size) + compare_order() + compare_points(size);
                       });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    EXPECT_TRUE(p.failures.empty()) << testing::PrintToString(p.failures);
    EXPECT_EQ(p.err.find("zandorix-headless:"), std::string::npos)
        << "a command was refused: " << p.err;
}

} // namespace
