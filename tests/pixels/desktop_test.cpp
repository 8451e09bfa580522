// The desktop that the headless host composes from what the window system
// tells it alone, against the window system's own windows: the same pixels,
// the same order, the same window under every point, through dialogs, menus,
// the help window raised and lowered, and a minimised game, shown as its
// icon and title at the bottom of the desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "gdi/font.h"
#include "gdi/icon.h"
#include "host/headless/headless.h"
#include "inprocess.h"
#include "user/inspect.h"
#include "zandorix.h"
#include "user/state.h"
#include "user/surface_look.h"

using namespace testing_support;

namespace {

// The top-level windows that show, topmost first, as the window system has them.
std::vector<HWND> showing() {
    std::vector<HWND> out;
    for (HWND w : user::top_level_windows())
        if (IsWindowVisible(w) && !IsIconic(w)) out.push_back(w);
    return out;
}

// The minimised windows that are shown, as Windows 3.x drew them along the
// bottom of the desktop: slots 75 pixels wide from the left, in each the
// class icon (32 x 32, its transparent pixels left out) 56 pixels above the
// bottom, and two pixels under it the window's text in black in the system
// font, centred, without its trailing blanks.
void draw_icons(std::vector<uint32_t>& desk, host::Size size) {
    auto put = [&](int x, int y, uint32_t pixel) {
        if (x >= 0 && y >= 0 && x < size.width && y < size.height)
            desk[size_t(y) * size_t(size.width) + size_t(x)] = pixel;
    };
    int slot = 0;
    for (HWND w : user::top_level_windows()) {
        if (!IsWindowVisible(w) || !IsIconic(w)) continue;
        int left = slot++ * 75, top = size.height - 56;
        gdi::IconImage icon = gdi::icon_pixels(user::icon_of(*user::find(w)));
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x)
                if (uint32_t p = icon.argb[size_t(y) * size_t(icon.width) + size_t(x)]; p >> 24)
                    put(left + (75 - icon.width) / 2 + x, top + y, p & 0xFFFFFF);
        char text[80];
        std::string title(text, size_t(GetWindowText(w, text, sizeof text)));
        title.erase(title.find_last_not_of(' ') + 1);
        const gdi::BitmapFont& font = gdi::system_font();
        int x = std::max(0, left + (75 - font.text_width(title)) / 2);
        for (char ch : title) {
            auto c = static_cast<unsigned char>(ch);
            for (int gy = 0; gy < font.height(); ++gy)
                for (int gx = 0; gx < font.char_width(c); ++gx)
                    if (font.pixel(c, gx, gy)) put(x + gx, top + icon.height + 2 + gy, 0);
            x += font.char_width(c);
        }
    }
}

// The desktop drawn from the windows' own pixels, bottom-most first, over
// the icons of those that are minimised.
std::vector<uint32_t> drawn_from_windows(host::Size size) {
    std::vector<uint32_t> desk(size_t(size.width) * size_t(size.height), 0x008080);
    draw_icons(desk, size);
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
