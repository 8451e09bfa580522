// The SDL2 host under a real X server, through a small program of its own
// (the host probe), so that every step from X input to host event and from
// presented pixels to the screen is seen whole.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "xsession.h"

namespace e2e {
namespace {

// What the probe shows: a 120 x 100 surface at (40, 30) with a 4-pixel frame
// and a 20-pixel caption around its content, which carries this pattern.
constexpr int outer_x = 40, outer_y = 30, frame = 4, caption = 20;
constexpr int content_w = 112, content_h = 76;
constexpr uint32_t frame_colour = 0xFF0000;

uint32_t pattern(int x, int y) {
    return uint32_t(((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | 0x40);
}

struct EventLine {
    std::string kind;
    unsigned surface = 0;
    int x = 0, y = 0, w = 0, h = 0;
    unsigned key = 0, mods = 0, buttons = 0, ch = 0;
    int wheel = 0;
};

std::optional<EventLine> parse(const std::optional<std::string>& line) {
    if (!line) return std::nullopt;
    EventLine e;
    char kind[32] = {};
    if (std::sscanf(line->c_str(),
                    "%31s surface=%u x=%d y=%d w=%d h=%d key=%u mods=%u buttons=%u ch=%u", kind,
                    &e.surface, &e.x, &e.y, &e.w, &e.h, &e.key, &e.mods, &e.buttons, &e.ch) != 10)
        return std::nullopt;
    e.kind = kind;
    if (size_t at = line->find(" wheel="); at != std::string::npos)
        std::sscanf(line->c_str() + at, " wheel=%d", &e.wheel);
    return e;
}

// The System V shared memory segments that process `pid` made, each with
// whether it is marked to be freed once nothing has it attached.
struct SharedSegment {
    int id = 0;
    bool marked = false;
};
std::vector<SharedSegment> segments_made_by(pid_t pid) {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line); // the heading
    std::vector<SharedSegment> made;
    while (std::getline(table, line)) {
        std::istringstream row(line);
        long key = 0, creator = 0;
        int id = 0;
        std::string mode;
        unsigned long size = 0;
        if (!(row >> key >> id >> mode >> size >> creator) || creator != pid) continue;
        made.push_back({id, (std::stoul(mode, nullptr, 8) & 01000) != 0}); // SHM_DEST
    }
    return made;
}

class HostProbe : public ::testing::Test {
  protected:
    // `env` adds to the probe's environment or takes names out of it.
    void start([[maybe_unused]] int scale, [[maybe_unused]] bool window_manager = false,
               [[maybe_unused]] std::vector<std::string> env = {}) {
#ifndef ZANDORIX_HOST_PROBE
        GTEST_SKIP() << "built without SDL2: there is no host to test";
#else
        server_ = std::make_unique<XServer>(1280, 1024);
        if (!server_->failure().empty())
            GTEST_SKIP() << "no X server can be started: " << server_->failure();
        scale_ = scale;
        if (window_manager) {
            wm_ = std::make_unique<WindowManager>();
            ASSERT_TRUE(wm_->failure().empty()) << wm_->failure();
        }
        // SDL names the decorations it wants only in an atom that a window
        // manager has made; with none running, the test makes it.
        run({"xprop", "-root", "-f", "_MOTIF_WM_HINTS", "32c", "-set", "_MOTIF_WM_HINTS", "0"});
        env.push_back("ZANDORIX_SCALE=" + std::to_string(scale));
        env.push_back("LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS);
        probe_ = std::make_unique<Child>(std::vector<std::string>{ZANDORIX_HOST_PROBE}, env);
        ready_ = probe_->read_line_starting("ready", startup_ceiling).value_or("");
        ASSERT_FALSE(ready_.empty()) << probe_->output();
        auto found = find_windows(probe_->pid(), "^Probe", 10s);
        ASSERT_EQ(found.size(), 1u);
        main_ = found[0];
        if (!window_manager) focus(main_);
#endif
    }
    // The next event of `kind` the probe reports.
    EventLine next(const std::string& kind) {
        auto e = parse(probe_->read_line_starting(kind + " ", 5s));
        EXPECT_TRUE(e) << "no " << kind << " event; the probe said:\n" << probe_->output();
        return e.value_or(EventLine{});
    }
    // The probe's surface without a caption, which its "b" key shows, or 0.
    unsigned long show_bare() {
        type("b");
        auto bare = find_windows(probe_->pid(), "^Bare$", 5s);
        EXPECT_EQ(bare.size(), 1u) << "the bare surface did not show";
        return bare.size() == 1 ? bare[0] : 0;
    }
    // The screen position of the main window's content.
    Geometry where() {
        return geometry(main_);
    }

    std::unique_ptr<XServer> server_;
    std::unique_ptr<WindowManager> wm_;
    std::unique_ptr<Child> probe_;
    std::string ready_;
    unsigned long main_ = 0;
    int scale_ = 1;
};

class ScaledProbe : public HostProbe, public ::testing::WithParamInterface<int> {};

// The window shows the content area alone, every pixel a scale x scale
// square, and stands where the content lies on the desktop.
TEST_P(ScaledProbe, ShowsTheContentAreaEnlargedWhereItLies) {
    start(GetParam());
    if (IsSkipped()) return;
    const int s = GetParam();
    Geometry g = where();
    EXPECT_EQ(g.x, (outer_x + frame) * s);
    EXPECT_EQ(g.y, (outer_y + caption) * s);
    ASSERT_EQ(g.width, content_w * s);
    ASSERT_EQ(g.height, content_h * s);
    Shot shot = screenshot();
    int wrong = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            wrong += shot.at(g.x + x, g.y + y) != pattern(x / s + frame, y / s + caption);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(shot.count({0, 0, shot.width, shot.height}, frame_colour), 0)
        << "the frame drawn into the surface shows";
    EXPECT_NE(ready_.find("scale=" + std::to_string(s)), std::string::npos) << ready_;
    EXPECT_NE(ready_.find("desktop=" + std::to_string(1280 / s) + "x" + std::to_string(1024 / s)),
              std::string::npos)
        << ready_;
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledProbe, ::testing::Values(1, 2, 3));

TEST_F(HostProbe, ClicksArriveAtTheSurfacePixelUnderThePointer) {
    start(2);
    if (IsSkipped()) return;
    Geometry g = where();
    struct Case {
        int screen_x, screen_y; // within the window
        int x, y;               // the surface pixel
    } cases[] = {
        {0, 0, frame, caption},
        {1, 1, frame, caption},
        {2, 3, frame + 1, caption + 1},
        {2 * content_w - 1, 2 * content_h - 1, frame + content_w - 1, caption + content_h - 1},
    };
    for (const Case& c : cases) {
        click(g.x + c.screen_x, g.y + c.screen_y);
        EventLine down = next("MouseDown");
        EXPECT_EQ(down.surface, 1u);
        EXPECT_EQ(down.x, c.x) << "at " << c.screen_x << "," << c.screen_y;
        EXPECT_EQ(down.y, c.y) << "at " << c.screen_x << "," << c.screen_y;
        EXPECT_EQ(down.buttons, 1u);
        EventLine up = next("MouseUp");
        EXPECT_EQ(up.x, c.x);
        EXPECT_EQ(up.buttons, 0u);
    }
}

// The wheel turned over the window: one event a notch, positive away from
// the user, at the surface pixel under the pointer.
TEST_F(HostProbe, TheWheelArrivesInNotchesAtThePointer) {
    start(2);
    if (IsSkipped()) return;
    Geometry g = where();
    struct Case {
        const char* button; // X's buttons 4 and 5: the wheel away and toward
        int wheel;
    } cases[] = {{"4", 1}, {"5", -1}};
    // Moved once: a synchronous move to where the pointer already is waits
    // for a motion that never comes.
    run({"xdotool", "mousemove", "--sync", std::to_string(g.x + 10), std::to_string(g.y + 7)});
    for (const Case& c : cases) {
        run({"xdotool", "click", c.button});
        EventLine e = next("Wheel");
        EXPECT_EQ(e.surface, 1u);
        EXPECT_EQ(e.wheel, c.wheel) << "button " << c.button;
        EXPECT_EQ(e.x, frame + 5);
        EXPECT_EQ(e.y, caption + 3);
    }
}

TEST_F(HostProbe, KeysBecomeVirtualKeysOfTheSixteenBitKeyboard) {
    start(1);
    if (IsSkipped()) return;
    struct Case {
        const char* key;
        unsigned vk;
    } cases[] = {
        {"Return", 0x0D},    {"KP_Enter", 0x0D},  {"Escape", 0x1B},    {"Tab", 0x09},
        {"BackSpace", 0x08}, {"Delete", 0x2E},    {"Insert", 0x2D},    {"Left", 0x25},
        {"Up", 0x26},        {"Right", 0x27},     {"Down", 0x28},      {"Home", 0x24},
        {"End", 0x23},       {"Prior", 0x21},     {"Next", 0x22},      {"F1", 0x70},
        {"F10", 0x79},       {"F12", 0x7B},       {"a", 0x41},         {"z", 0x5A},
        {"7", 0x37},         {"space", 0x20},     {"semicolon", 0xBA}, {"minus", 0xBD},
        {"Shift_L", 0x10},   {"Control_R", 0x11}, {"Alt_L", 0x12},
    };
    for (const Case& c : cases) {
        key(c.key);
        EventLine down = next("KeyDown");
        EXPECT_EQ(down.key, c.vk) << c.key;
        EXPECT_EQ(down.surface, 1u) << c.key;
        EXPECT_EQ(next("KeyUp").key, c.vk) << c.key;
    }
}

TEST_F(HostProbe, ModifiersGoWithTheKeysAndTheCharacters) {
    start(1);
    if (IsSkipped()) return;
    key("shift+b");
    EXPECT_EQ(next("KeyDown").key, 0x10u);
    EventLine b = next("KeyDown");
    EXPECT_EQ(b.key, 0x42u);
    EXPECT_EQ(b.mods, 1u); // Shift
    EventLine ch = next("Char");
    EXPECT_EQ(ch.ch, unsigned('B'));
    EXPECT_EQ(ch.mods, 1u);
    key("alt+x");
    EXPECT_EQ(next("KeyDown").key, 0x12u);
    EventLine x = next("KeyDown");
    EXPECT_EQ(x.key, 0x58u);
    EXPECT_EQ(x.mods, 4u); // Alt
}

// Typed text arrives as Windows-1252 characters, one Char each; what the
// code page lacks is not typed.
TEST_F(HostProbe, TypedTextArrivesInWindows1252) {
    start(1);
    if (IsSkipped()) return;
    type("aZ \xC3\xA9\xE2\x82\xAC\xC3\xBF\xCE\xA9!"); // "aZ é€ÿΩ!"
    for (unsigned expected : {0x61u, 0x5Au, 0x20u, 0xE9u, 0x80u, 0xFFu, 0x21u})
        EXPECT_EQ(next("Char").ch, expected);
}

// A dead key and the letter after it type one accented character, the
// input method's compose table at work; the dead key alone types nothing.
TEST_F(HostProbe, DeadKeyComposesWithTheNextLetter) {
    start(1);
    if (IsSkipped()) return;
    key("dead_acute");
    key("e");
    key("x");
    EXPECT_EQ(next("Char").ch, 0xE9u); // "é"
    EXPECT_EQ(next("Char").ch, unsigned('x'));
}

// Typed and composed text is the same whatever the user's locale; in the C
// locale of a session without LANG too, whose own compose table knows
// nothing beyond Latin-1 ("š" from a dead caron, "€" from compose).
class ProbeInLocale : public HostProbe, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProbeInLocale, TypesAndComposesTheSameCharacters) {
    start(1, false, {"LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", GetParam()});
    if (IsSkipped()) return;
    type("Zo\xC3\xAB\xE2\x82\xAC"); // "Zoë€"
    key("dead_caron s dead_acute e Multi_key C equal x");
    for (unsigned expected : {0x5Au, 0x6Fu, 0xEBu, 0x80u, 0x9Au, 0xE9u, 0x80u, 0x78u})
        EXPECT_EQ(next("Char").ch, expected) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Locales, ProbeInLocale,
                         ::testing::Values("LANG", "LANG=C", "LC_ALL=POSIX", "LANG=C.UTF-8"));

// The desktop shows the caption from _NET_WM_NAME, which holds UTF-8.
TEST_F(HostProbe, CaptionIsShownInUtf8) {
    start(1);
    if (IsSkipped()) return;
    auto name = text_property(main_, "_NET_WM_NAME");
    ASSERT_TRUE(name) << "no _NET_WM_NAME";
    EXPECT_EQ(name->type, "UTF8_STRING");
    EXPECT_EQ(name->bytes, "Probe \xC3\xA9");
}

// Only the changed part is presented, and it shows at once.
TEST_F(HostProbe, PresentsTheChangedPart) {
    start(2);
    if (IsSkipped()) return;
    Geometry g = where();
    type("p");
    Geometry square{g.x + 20, g.y + 20, 20, 20};
    ASSERT_TRUE(eventually([&] { return screenshot().count(square, 0x00FF00) == 400; }));
    Shot shot = screenshot();
    EXPECT_EQ(shot.at(square.x - 1, square.y), pattern(frame + 9, caption + 10));
    EXPECT_EQ(shot.at(square.x + 20, square.y + 19), pattern(frame + 20, caption + 19));
}

// The shared memory through which the pictures reach the X server is marked
// to be freed while the window uses it, so that it goes with the program
// however the program ends, killed as well.
TEST_F(HostProbe, SharedMemoryGoesWithTheProgramHoweverItEnds) {
    start(2);
    if (IsSkipped()) return;
    Geometry g = where();
    ASSERT_TRUE(eventually([&] { return screenshot().at(g.x, g.y) == pattern(frame, caption); }));
    const pid_t pid = probe_->pid();
    auto made = segments_made_by(pid);
    ASSERT_FALSE(made.empty()) << "the probe's pictures went through no shared memory";
    for (const SharedSegment& segment : made)
        EXPECT_TRUE(segment.marked) << "segment " << segment.id << " is not marked to be freed";
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(probe_->wait_exit(5s));
    // The X server lets it go once it has seen the connection end.
    EXPECT_TRUE(eventually([&] { return segments_made_by(pid).empty(); }))
        << segments_made_by(pid).size() << " segments outlive the program";
}

// A frame dragged to another size is reported as the outer size it would give
// the surface; the window takes back the size the program gives it, once.
TEST_F(HostProbe, ResizeIsReportedInOuterTermsAndSnapsBack) {
    start(2);
    if (IsSkipped()) return;
    resize(main_, 300, 201);
    EventLine r = next("Resized");
    EXPECT_EQ(r.surface, 1u);
    EXPECT_EQ(r.w, 150 + 2 * frame);
    EXPECT_EQ(r.h, 101 + caption + frame);
    EXPECT_EQ(r.x, outer_x);
    EXPECT_EQ(r.y, outer_y);
    EXPECT_TRUE(eventually([&] {
        Geometry g = where();
        return g.width == 2 * content_w && g.height == 2 * content_h;
    }));
    EXPECT_FALSE(parse(probe_->read_line_starting("Resized ", 500ms)))
        << "the snap back was taken for another drag";
}

TEST_F(HostProbe, MovesAreReportedAsTheOuterPosition) {
    start(2);
    if (IsSkipped()) return;
    run({"xdotool", "windowmove", std::to_string(main_), "100", "120"});
    EventLine m = next("Moved");
    EXPECT_EQ(m.x, 100 / 2 - frame);
    EXPECT_EQ(m.y, 120 / 2 - caption);
}

// A surface made larger by the program keeps its frame widths: the content
// grows by as much, and shows whole.
TEST_F(HostProbe, GrowsWithTheSurface) {
    start(2);
    if (IsSkipped()) return;
    type("g");
    ASSERT_TRUE(eventually([&] {
        Geometry g = where();
        return g.width == 2 * (content_w + 20) && g.height == 2 * (content_h + 10);
    }));
    Geometry g = where();
    ASSERT_TRUE(eventually([&] {
        return screenshot().at(g.x + g.width - 1, g.y + g.height - 1) ==
               pattern(frame + content_w + 19, caption + content_h + 9);
    }));
}

TEST_F(HostProbe, OwnedSurfacesAreTransientForTheirOwner) {
    start(2);
    if (IsSkipped()) return;
    type("d");
    auto dialogs = find_windows(probe_->pid(), "^Dialog$", 5s);
    ASSERT_EQ(dialogs.size(), 1u);
    char owner[32];
    std::snprintf(owner, sizeof owner, "0x%lx", main_);
    EXPECT_NE(property(dialogs[0], "WM_TRANSIENT_FOR").find(owner), std::string::npos)
        << property(dialogs[0], "WM_TRANSIENT_FOR");
    Geometry g = geometry(dialogs[0]);
    EXPECT_EQ(g.x, (70 + frame) * 2);
    EXPECT_EQ(g.y, (90 + caption) * 2);
}

// Each surface asks the window manager for the frame its style has and no
// more (_MOTIF_WM_HINTS: flags, functions, decorations): the main surface
// moves, sizes, closes and minimises, with no maximise button; the dialog
// only moves, with no close button, and is a modal dialog of its owner; a
// surface without a caption has no decorations at all.
TEST_F(HostProbe, FramesAskForWhatTheStyleHas) {
    start(1);
    if (IsSkipped()) return;
    type("d");
    auto dialogs = find_windows(probe_->pid(), "^Dialog$", 5s);
    unsigned long bare = show_bare();
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_NE(bare, 0u);
    struct Hints {
        unsigned flags = 0, functions = 99, decorations = 99;
    };
    auto hints = [](unsigned long window) {
        Hints h;
        std::sscanf(property(window, "_MOTIF_WM_HINTS").c_str(), "%x, %x, %x", &h.flags,
                    &h.functions, &h.decorations);
        return h;
    };
    // Functions: 2 resize, 4 move, 8 minimise, 16 maximise, 32 close.
    // Decorations: 2 border, 4 resize handles, 8 title, 16 menu, 32 minimise, 64 maximise.
    struct Case {
        const char* what;
        unsigned long window;
        unsigned functions, decorations;
    } cases[] = {
        {"main", main_, 4 | 8 | 32, 2 | 8 | 16 | 32}, // sizable, but with no maximise box
        {"dialog", dialogs[0], 4, 2 | 8},
        {"bare", bare, 0, 0},
    };
    for (const Case& c : cases) {
        Hints h = hints(c.window);
        EXPECT_EQ(h.flags, 3u) << c.what;
        EXPECT_EQ(h.functions, c.functions) << c.what;
        EXPECT_EQ(h.decorations, c.decorations) << c.what;
    }
    EXPECT_NE(property(dialogs[0], "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"),
              std::string::npos)
        << property(dialogs[0], "_NET_WM_WINDOW_TYPE");
    EXPECT_NE(property(dialogs[0], "_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos)
        << property(dialogs[0], "_NET_WM_STATE");
    EXPECT_EQ(property(main_, "_NET_WM_WINDOW_TYPE").find("DIALOG"), std::string::npos);
    // A window that cannot be resized says so in its size hints.
    EXPECT_NE(property(dialogs[0], "WM_NORMAL_HINTS").find("program specified maximum size"),
              std::string::npos)
        << property(dialogs[0], "WM_NORMAL_HINTS");
}

// The icon goes to the window manager at 16, 24, 32, 48, 64 and 128 pixels
// a side, each pixel the nearest of the icon's (at 64 and 128 every pixel
// enlarged to a square), the transparent corner transparent.
TEST_F(HostProbe, TheIconIsGivenAtSeveralSizes) {
    start(1);
    if (IsSkipped()) return;
    // As numbers, whatever the locale: width, height, then 0xAARRGGBB pixels.
    e2e::Run r =
        run({"xprop", "-id", std::to_string(main_), "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    auto eq = r.out.find(" = ");
    ASSERT_NE(eq, std::string::npos) << r.out;
    std::vector<unsigned long> value;
    std::istringstream in(r.out.substr(eq + 3));
    for (std::string item; std::getline(in, item, ',');)
        value.push_back(std::stoul(item));
    size_t at = 0;
    for (int side : {16, 24, 32, 48, 64, 128}) {
        ASSERT_GE(value.size(), at + 2 + size_t(side * side)) << side;
        EXPECT_EQ(value[at], unsigned(side));
        EXPECT_EQ(value[at + 1], unsigned(side));
        const unsigned long* px = &value[at + 2];
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                int i = (y * 32 / side) * 32 + x * 32 / side;
                unsigned long expected = i == 0 ? 0 : 0xFF000000ul | unsigned(i * 0x010203);
                wrong += px[y * side + x] != expected;
            }
        EXPECT_EQ(wrong, 0) << side;
        at += 2 + size_t(side * side);
    }
    EXPECT_EQ(at, value.size());
}

TEST_F(HostProbe, CloseFromTheWindowManagerIsAnEvent) {
    start(1);
    if (IsSkipped()) return;
    close_window(main_);
    EventLine c = next("Close");
    EXPECT_EQ(c.surface, 1u);
    EXPECT_EQ(probe_->wait_exit(5s), std::optional<int>(0)) << probe_->output();
}

// A display that goes away ends the program; it neither spins nor hangs,
// also when it goes while the program is ending (a session that closes
// asks its programs to end and closes the display at once).
TEST_F(HostProbe, EndsWhenTheDisplayGoes) {
    start(1);
    if (IsSkipped()) return;
    server_.reset();
    auto status = probe_->wait_exit(10s);
    ASSERT_TRUE(status) << "still running without its display";
    EXPECT_NE(*status, 0);
}

TEST_F(HostProbe, EndsWhenTheDisplayGoesAsItEnds) {
    start(1);
    if (IsSkipped()) return;
    kill(probe_->pid(), SIGTERM);
    server_.reset();
    EXPECT_TRUE(probe_->wait_exit(10s)) << "still running without its display";
}

// Under a window manager: what only it does reaches the program as events,
// and what the program does itself does not come back as the user's doing.
TEST_F(HostProbe, MinimizeAndRestoreComeFromTheWindowManager) {
    start(2, true);
    if (IsSkipped()) return;
    run({"xdotool", "windowminimize", "--sync", std::to_string(main_)});
    EXPECT_EQ(next("Minimize").surface, 1u);
    activate(main_);
    EXPECT_EQ(next("Restore").surface, 1u);
}

// A window that the program minimises itself is minimised on the desktop, and
// that does not come back as the user's doing; the user's restore does.
TEST_F(HostProbe, WhatTheProgramMinimisesIsMinimised) {
    start(2, true);
    if (IsSkipped()) return;
    run({"wmctrl", "-i", "-a", std::to_string(main_)});
    type("m");
    EXPECT_TRUE(eventually([&] {
        return property(main_, "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN") != std::string::npos;
    })) << property(main_, "_NET_WM_STATE");
    run({"wmctrl", "-i", "-a", std::to_string(main_)});
    for (;;) {
        auto line = probe_->read_line(5s);
        ASSERT_TRUE(line) << "no Restore; the probe said:\n" << probe_->output();
        EXPECT_EQ(line->rfind("Minimize", 0), std::string::npos) << *line;
        if (line->rfind("Restore ", 0) == 0) break;
    }
}

TEST_F(HostProbe, HidingAndShowingIsNoMinimize) {
    start(2, true);
    if (IsSkipped()) return;
    activate(main_);
    type("h");
    ASSERT_TRUE(probe_->read_line_starting("shown again", 5s));
    // Give the window manager time to handle the unmapping and mapping, then
    // mark the end of what they may have caused with a key.
    ASSERT_TRUE(find_windows(probe_->pid(), "^Probe", 5s).size() == 1);
    activate(main_);
    type("x");
    for (;;) {
        auto line = probe_->read_line(5s);
        ASSERT_TRUE(line) << probe_->output();
        EXPECT_EQ(line->rfind("Minimize", 0), std::string::npos) << *line;
        EXPECT_EQ(line->rfind("Restore", 0), std::string::npos) << *line;
        if (line->rfind("Char ", 0) == 0 && line->find("ch=120") != std::string::npos) break;
    }
}

// A key that the desktop takes is not the program's: after Alt+Space (the
// window manager's window menu) and Escape, the program saw Alt go down but
// is not given its release, which would make a lone Alt; a lone Alt is
// given whole.
TEST_F(HostProbe, AltTakenByTheWindowManagerIsNoLoneAlt) {
    start(1, true);
    if (IsSkipped()) return;
    activate(main_);
    key("Alt_L");
    EXPECT_EQ(next("KeyDown").key, 0x12u);
    EXPECT_EQ(next("KeyUp").key, 0x12u);
    ASSERT_TRUE(window_menu_opens_and_closes());
    activate(main_);
    type("x");
    bool alt_down = false;
    for (;;) {
        auto line = probe_->read_line(5s);
        ASSERT_TRUE(line) << probe_->output();
        alt_down = alt_down || line->rfind("KeyDown surface=1 x=0 y=0 w=0 h=0 key=18 ", 0) == 0;
        bool alt_up = line->rfind("KeyUp", 0) == 0 && line->find(" key=18 ") != std::string::npos;
        EXPECT_FALSE(alt_up) << "a lone Alt: " << *line;
        EXPECT_EQ(line->find(" key=32 "), std::string::npos) << "the space bar came through";
        if (line->rfind("Char ", 0) == 0 && line->find("ch=120") != std::string::npos) break;
    }
    EXPECT_TRUE(alt_down);
}

// The window system has no maximised windows: one that the window manager
// maximises goes back to its size.
TEST_F(HostProbe, MaximizedWindowGoesBack) {
    start(2, true);
    if (IsSkipped()) return;
    Geometry before = where();
    run({"wmctrl", "-i", "-r", std::to_string(main_), "-b", "add,maximized_vert,maximized_horz"});
    EXPECT_TRUE(eventually([&] {
        Geometry g = where();
        return g.width == before.width && g.height == before.height &&
               property(main_, "_NET_WM_STATE").find("MAXIMIZED") == std::string::npos;
    })) << property(main_, "_NET_WM_STATE");
}

// The window manager's activation of a window reaches the program as an
// event, whichever way the user switches.
TEST_F(HostProbe, ActivationComesFromTheWindowManager) {
    start(1, true);
    if (IsSkipped()) return;
    activate(main_);
    unsigned long bare = show_bare();
    ASSERT_NE(bare, 0u);
    activate(bare);
    EXPECT_TRUE(eventually([&] { return next("Activate").surface == 3u; }, 10s));
    activate(main_);
    EXPECT_TRUE(eventually([&] { return next("Activate").surface == 1u; }, 10s));
}

// Frames are the window manager's: a captioned surface gets one, a surface
// without a caption none.
TEST_F(HostProbe, OnlyCaptionedSurfacesGetAFrame) {
    start(1, true);
    if (IsSkipped()) return;
    activate(main_);
    unsigned long bare = show_bare();
    ASSERT_NE(bare, 0u);
    auto extents = [](unsigned long w) {
        std::string v;
        eventually([&] { return !(v = property(w, "_NET_FRAME_EXTENTS")).empty(); });
        return v;
    };
    EXPECT_EQ(extents(bare), "0, 0, 0, 0");
    std::string framed = extents(main_);
    EXPECT_FALSE(framed.empty() || framed == "0, 0, 0, 0") << framed;
}

} // namespace
} // namespace e2e
