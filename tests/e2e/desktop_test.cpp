// The windowed game on a desktop with a window manager (openbox), as a new
// player meets it: switching between its windows, their frames and icons.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/templates.h"

#include "xsession.h"

namespace e2e {
namespace {

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef ZANDORIX_SDL2
        GTEST_SKIP() << "built without SDL2: there is no windowed program to test";
#else
        server_ = std::make_unique<XServer>(1280, 1024);
        if (!server_->failure().empty())
            GTEST_SKIP() << "no X server can be started: " << server_->failure();
        wm_ = std::make_unique<WindowManager>();
        ASSERT_TRUE(wm_->failure().empty()) << wm_->failure();
        game_ = std::make_unique<Child>(
            std::vector<std::string>{ZANDORIX_SDL2},
            std::vector<std::string>{"ZANDORIX_SCALE=2",
                                     "LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS});
        auto about = windows("^About Zandorix$");
        ASSERT_EQ(about.size(), 1u) << game_->output();
        about_ = about[0];
#endif
    }
    std::vector<unsigned long> windows(const std::string& name, Millis timeout = 10s) {
        return find_windows(game_->pid(), name, timeout);
    }
    unsigned long start_playing() {
        activate(about_);
        key("Return");
        auto found = windows("^Zandorix 2\\.1$");
        EXPECT_EQ(found.size(), 1u) << game_->output();
        return found.empty() ? 0 : found[0];
    }
    // The windows of the game on the screen, menus included.
    size_t shown() {
        return windows("", 0ms).size();
    }

    std::unique_ptr<XServer> server_;
    std::unique_ptr<WindowManager> wm_;
    std::unique_ptr<Child> game_;
    unsigned long about_ = 0;
};

// Help opened from the menu, then the game switched to through the window
// manager: the keys are the game's again (Alt+G opens its Game menu) and
// Escape no longer closes Help behind it.
TEST_F(Desktop, KeysFollowTheWindowTheUserSwitchesTo) {
    unsigned long main = start_playing();
    ASSERT_NE(main, 0u);
    activate(main);
    key("alt+h i");
    auto help = windows("^Zandorix Help");
    ASSERT_EQ(help.size(), 1u) << game_->output();
    activate(main);
    key("alt+g");
    EXPECT_TRUE(eventually([&] { return shown() == 3; })) << "the Game menu did not open";
    key("Escape Escape Escape");
    EXPECT_TRUE(eventually([&] { return shown() == 2; }));
    // Escape in the game does nothing; in Help it would close it. A key that
    // reaches the game marks the end of what the Escapes may have done.
    key("alt+g");
    ASSERT_TRUE(eventually([&] { return shown() == 3; }));
    EXPECT_EQ(windows("^Zandorix Help", 0ms).size(), 1u) << "Help was closed behind the game";
}

// The window manager offers what the style has, where it takes hints
// (openbox takes what a window's size hints and type say, and of the Motif
// hints only whether there are decorations and whether it moves and sizes):
// the main window minimises but does not maximise or size; the About box,
// without a caption, has no frame and does not move; a dialog with a
// caption moves, but neither sizes nor maximises.
TEST_F(Desktop, TheWindowManagerOffersWhatTheStyleHas) {
    auto allowed = [](unsigned long w) {
        std::string actions;
        eventually([&] { return !(actions = property(w, "_NET_WM_ALLOWED_ACTIONS")).empty(); });
        return actions;
    };
    auto offers = [](const std::string& actions, const std::string& action) {
        return actions.find("_NET_WM_ACTION_" + action) != std::string::npos;
    };
    std::string about = allowed(about_);
    EXPECT_FALSE(offers(about, "MOVE")) << about;
    EXPECT_FALSE(offers(about, "MAXIMIZE_HORZ")) << about;
    EXPECT_EQ(property(about_, "_NET_FRAME_EXTENTS"), "0, 0, 0, 0");
    unsigned long main = start_playing();
    ASSERT_NE(main, 0u);
    std::string game = allowed(main);
    EXPECT_TRUE(offers(game, "MINIMIZE")) << game;
    EXPECT_TRUE(offers(game, "MOVE")) << game;
    EXPECT_FALSE(offers(game, "MAXIMIZE_HORZ")) << game;
    EXPECT_FALSE(offers(game, "MAXIMIZE_VERT")) << game;
    EXPECT_FALSE(offers(game, "RESIZE")) << game;
    activate(main);
    key("alt+s c"); // Setup, Custom Size...
    auto custom = windows("^Zandorix   -- Custom Puzzle Size$");
    ASSERT_EQ(custom.size(), 1u);
    std::string dialog = allowed(custom[0]);
    EXPECT_TRUE(offers(dialog, "MOVE")) << dialog;
    EXPECT_FALSE(offers(dialog, "RESIZE")) << dialog;
    EXPECT_FALSE(offers(dialog, "MAXIMIZE_HORZ")) << dialog;
}

// The task bar shows the game's main window alone: its dialogs and message
// boxes are left out of it (and kept modal for the window they belong to).
TEST_F(Desktop, OnlyTheMainWindowIsInTheTaskBar) {
    auto in_task_bar = [](unsigned long w) {
        return property(w, "_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR") == std::string::npos;
    };
    unsigned long main = start_playing();
    ASSERT_NE(main, 0u);
    EXPECT_TRUE(in_task_bar(main)) << property(main, "_NET_WM_STATE");
    activate(main);
    key("alt+s c"); // Setup, Custom Size...
    auto custom = windows("^Zandorix   -- Custom Puzzle Size$");
    ASSERT_EQ(custom.size(), 1u);
    std::string state = property(custom[0], "_NET_WM_STATE");
    EXPECT_FALSE(in_task_bar(custom[0])) << state;
    EXPECT_NE(state.find("_NET_WM_STATE_MODAL"), std::string::npos) << state;
    key("Escape");
    ASSERT_TRUE(eventually([&] { return windows("^Zandorix   -- Custom", 0ms).empty(); }));
    key("alt+g h"); // Game, High Scores...
    auto table = windows("^Zandorix High Scores$");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_FALSE(in_task_bar(table[0])) << property(table[0], "_NET_WM_STATE");
    key("Return"); // Clear Scores: a message box asks whether to clear the table
    std::vector<unsigned long> boxes;
    ASSERT_TRUE(eventually([&] { return (boxes = windows("^Zandorix 2\\.1$", 0ms)).size() == 2; }))
        << "no message box";
    unsigned long box = boxes[0] == main ? boxes[1] : boxes[0];
    EXPECT_FALSE(in_task_bar(box)) << property(box, "_NET_WM_STATE");
}

// Every window carries the game's icon, its class's for the main window and
// the main window's for its dialogs: the same value.
// The 16 x 16 image that _NET_WM_ICON holds first, as `xprop -f
// _NET_WM_ICON 32c` prints it: its width and height, then its pixels as
// 0xAARRGGBB numbers.
std::vector<uint32_t> first_icon_of(const std::string& xprop) {
    std::istringstream in(xprop.substr(xprop.find(" = ") + 3));
    std::vector<uint32_t> numbers;
    std::string number;
    while (numbers.size() < 2 + 16 * 16 && std::getline(in, number, ','))
        numbers.push_back(uint32_t(std::stoul(number)));
    if (numbers.size() < 2 || numbers[0] != 16 || numbers[1] != 16) return {};
    return {numbers.begin() + 2, numbers.end()};
}

// The icon drawn for 16 pixels, as its file holds it, in the same terms.
std::vector<uint32_t> drawn_icon_16() {
    std::ifstream in(ZANDORIX_SOURCE_DIR "/res/icons/zandorix-16.ico", std::ios::binary);
    std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    if (file.size() < 22) return {};
    auto at = [&](size_t i) {
        return uint32_t(file[i] | file[i + 1] << 8 | file[i + 2] << 16 |
                        uint32_t(file[i + 3]) << 24);
    };
    auto image = kernel::parse_icon_image(std::span(file).subspan(at(18), at(14)));
    if (!image) return {};
    std::vector<uint32_t> argb;
    for (size_t i = 0; i < image->color.size(); ++i)
        argb.push_back(image->opaque[i] ? 0xFF000000u | image->color[i] : 0u);
    return argb;
}

TEST_F(Desktop, EveryWindowShowsTheGamesIcon) {
    auto icon = [](unsigned long w) {
        return run({"xprop", "-id", std::to_string(w), "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"})
            .out;
    };
    std::string about = icon(about_);
    EXPECT_NE(about.find("_NET_WM_ICON(CARDINAL) = 16, 16, "), std::string::npos)
        << about.substr(0, 200);
    // At 16 pixels, the icon drawn for that size, not the 32-pixel one made smaller.
    const std::vector<uint32_t> drawn = drawn_icon_16();
    ASSERT_EQ(drawn.size(), 256u);
    EXPECT_EQ(first_icon_of(about), drawn);
    unsigned long main = start_playing();
    ASSERT_NE(main, 0u);
    std::string game = icon(main);
    EXPECT_EQ(game.substr(game.find(" = ")), about.substr(about.find(" = ")));
}

// The desktop knows the game's windows by their names, without the blanks
// that the captions carry at their ends, by their class, capitalised, and by
// the id of the game's desktop entry (which is also its StartupWMClass).
void expect_named(unsigned long window, const std::string& name) {
    SCOPED_TRACE(name);
    auto net_name = text_property(window, "_NET_WM_NAME");
    ASSERT_TRUE(net_name);
    EXPECT_EQ(net_name->bytes, name);
    EXPECT_EQ(property(window, "WM_NAME"), "\"" + name + "\"");
    EXPECT_EQ(property(window, "WM_CLASS"), "\"zandorix\", \"Zandorix\"");
    for (const char* id : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"})
        EXPECT_EQ(property(window, id), "\"io.github.zandorix.zandorix\"") << id;
}

TEST_F(Desktop, WindowsAreNamedForTheDesktop) {
    expect_named(about_, "About Zandorix");
    unsigned long main = start_playing();
    ASSERT_NE(main, 0u);
    expect_named(main, "Zandorix 2.1");
    activate(main);
    key("alt+g h"); // Game, High Scores...
    auto table = windows("^Zandorix High Scores$");
    ASSERT_EQ(table.size(), 1u) << game_->output();
    expect_named(table[0], "Zandorix High Scores");
}

} // namespace
} // namespace e2e
