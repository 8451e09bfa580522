// The windowed game as a screen reader finds it on a Linux desktop: under an
// X server of the test's own, with a session bus and the accessibility bus
// of its own, read and played through AT-SPI by a small client
// (atspi/client.py), which prints what it finds and hears as JSON lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "json.h"
#include "xsession.h"

namespace e2e {
namespace {

using testing_support::JsonValue;

std::vector<std::string> strings(const JsonValue& v) {
    std::vector<std::string> out;
    for (const JsonValue& s : v.arr())
        out.push_back(s.str());
    return out;
}

std::vector<int> numbers(const JsonValue& v) {
    std::vector<int> out;
    for (const JsonValue& n : v.arr())
        out.push_back(int(n.num()));
    return out;
}

// One scene of the client: every line it printed, and the first line of
// each kind (the key its object starts with).
struct Scene {
    std::vector<JsonValue> lines;
    std::string output; // the client's and the game's, for the failures
    const JsonValue* first(const std::string& key) const {
        for (const JsonValue& l : lines)
            if (l.has(key)) return &l;
        return nullptr;
    }
    std::vector<const JsonValue*> all(const std::string& key) const {
        std::vector<const JsonValue*> out;
        for (const JsonValue& l : lines)
            if (l.has(key)) out.push_back(&l);
        return out;
    }
};

// Why the scene cannot be played here, or nothing.
std::optional<std::string> missing() {
#if !defined(ZANDORIX_SDL2)
    return "built without SDL2: there is no windowed program to test";
#elif !defined(ZANDORIX_ATSPI_BRIDGE)
    return "built without ATK's AT-SPI bridge";
#else
    if (run({"sh", "-c", "command -v dbus-run-session xdotool"}).status != 0)
        return "dbus-run-session or xdotool is missing";
    if (run({"/usr/bin/python3", "-c",
             "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi"})
            .status != 0)
        return "Python's AT-SPI client (python3-gi, gir1.2-atspi-2.0) is missing";
    return std::nullopt;
#endif
}

// Plays the scene: the client in a session bus of its own, which it ends
// with, on an X server that the scene has alone.
[[maybe_unused]] Scene play(const std::vector<std::string>& options) {
    Scene scene;
#ifdef ZANDORIX_ATSPI_BRIDGE
    XServer server(1024, 768);
    if (!server.failure().empty()) {
        scene.output = "no X server: " + server.failure();
        return scene;
    }
    std::vector<std::string> argv{"dbus-run-session", "--", "/usr/bin/python3",
                                  ZANDORIX_ATSPI_CLIENT, ZANDORIX_SDL2};
    argv.insert(argv.end(), options.begin(), options.end());
    // The desktop's settings stay in memory, and no bus of the runner's is used.
    Child client(argv, {"ZANDORIX_SCALE=2", "GSETTINGS_BACKEND=memory", "AT_SPI_BUS_ADDRESS",
                        "LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS});
    // The client ends the scene itself, at its last step or at its ceiling.
    while (auto line = client.read_line(2 * startup_ceiling)) {
        if (line->empty() || (*line)[0] != '{') continue;
        scene.lines.push_back(JsonValue::parse(*line));
    }
    client.wait_exit(startup_ceiling);
    scene.output = client.output();
#endif
    (void)options;
    return scene;
}

class ScreenReader : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!missing()) scene_ = std::make_unique<Scene>(play({}));
    }
    static void TearDownTestSuite() { scene_.reset(); }
    void SetUp() override {
        if (auto why = missing()) GTEST_SKIP() << *why;
    }
    // The first line of `key`; the test fails where there is none.
    const JsonValue& line(const std::string& key) {
        const JsonValue* l = scene_->first(key);
        if (!l) throw std::runtime_error("no \"" + key + "\" line in:\n" + scene_->output);
        return *l;
    }
    static std::unique_ptr<Scene> scene_;
};

std::unique_ptr<Scene> ScreenReader::scene_;

// The client reads the About box once it has heard that its button has the
// focus, which the bridge tells again when a client begins to listen.
TEST_F(ScreenReader, TheAboutBoxIsADialogWithItsTextsAndItsButtonFocused) {
    const JsonValue& about = line("about");
    EXPECT_EQ(about["about"].str(), "About Zandorix");
    EXPECT_EQ(strings(about["texts"]),
              (std::vector<std::string>{
                  "Zandorix 2.1  ", "Zandorix developers",
                  "Zandorix is free software: copy it and share it with your friends.", "Write to:",
                  "Zandorix Team", "P.O. Box 2100", "Provided as is, without warranty. Have fun!",
                  "Your comments", "are always welcome!"}));
    EXPECT_EQ(about["button"].str(), "OK");
    EXPECT_EQ(strings(about["states"]),
              (std::vector<std::string>{"focused", "enabled", "showing"}));
    EXPECT_EQ(about["action"].str(), "click");
}

// The client found the main window only once the About box had gone: its
// "click" closed it.
TEST_F(ScreenReader, TheButtonsClickClosesTheAboutBoxAndTheMainWindowShowsTheBoard) {
    const JsonValue& main = line("main");
    EXPECT_EQ(main["main"].str(), "Zandorix 2.1  ");
    EXPECT_EQ(strings(main["menu"]), (std::vector<std::string>{"Game", "Setup", "Help"}));
    EXPECT_EQ(main["table"].str(), "Board");
    EXPECT_EQ(main["rows"].num(), 7);
    EXPECT_EQ(main["columns"].num(), 4);
    EXPECT_EQ(strings(main["cells"]), std::vector<std::string>(28, "face down"));
}

// The first arrow shows the cursor on the first tile, the next moves it
// right: each time the cell under it is the focused and selected one, a
// tile's width (32 program pixels, 64 on the screen) further.
TEST_F(ScreenReader, TheBoardsCursorIsTheFocusedCell) {
    auto cursors = scene_->all("cursor");
    ASSERT_EQ(cursors.size(), 2u) << scene_->output;
    const std::vector<int> places[] = {{0, 0}, {0, 1}};
    for (size_t i = 0; i < 2; ++i) {
        const JsonValue& c = *cursors[i];
        EXPECT_EQ(numbers(c["cursor"]), places[i]);
        EXPECT_EQ(c["name"].str(), "face down");
        EXPECT_EQ(strings(c["states"]),
                  (std::vector<std::string>{"focused", "selected", "enabled", "showing"}));
    }
    std::vector<int> first = numbers((*cursors[0])["extents"]);
    std::vector<int> second = numbers((*cursors[1])["extents"]);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(second, (std::vector<int>{first[0] + 64, first[1], 64, 64}));
}

// The About box (the topmost window, at place 0) goes and the main window
// comes as the client follows the application's windows.
TEST_F(ScreenReader, WindowsThatComeAndGoAreTold) {
    std::vector<std::vector<std::string>> told;
    for (const JsonValue* w : scene_->all("window"))
        told.push_back(strings((*w)["window"]));
    using Told = std::vector<std::string>;
    auto has = [&](const Told& t) { return std::find(told.begin(), told.end(), t) != told.end(); };
    EXPECT_TRUE(has(Told{"remove", "0"})) << scene_->output;
    EXPECT_TRUE(has(Told{"add", "frame", "Zandorix 2.1  "})) << scene_->output;
}

TEST_F(ScreenReader, AFocusEventReachesTheClient) {
    bool on_cell = false;
    for (const JsonValue* f : scene_->all("focus"))
        on_cell = on_cell || (*f)["focus"][0].str() == "table cell";
    EXPECT_TRUE(on_cell) << scene_->output;
}

// A tile turned by Space under the cursor, and one clicked at the centre
// of the extents its cell gives: each cell is named by the face it now
// shows, and the turn is announced with its row, column and face.
TEST_F(ScreenReader, ATurnIsAnnouncedAndTheCellNamedByItsFace) {
    auto turned = scene_->all("turned");
    ASSERT_EQ(turned.size(), 2u) << scene_->output;
    const std::vector<int> places[] = {{0, 1}, {2, 3}};
    for (size_t i = 0; i < 2; ++i) {
        const JsonValue& t = *turned[i];
        std::string face = t["name"].str();
        EXPECT_EQ(numbers(t["turned"]), places[i]);
        EXPECT_NE(face, "face down");
        std::string said = "Row " + std::to_string(places[i][0] + 1) + ", column " +
                           std::to_string(places[i][1] + 1) + ": " + face + ".";
        EXPECT_EQ(strings(t["said"]).front(), said) << scene_->output;
        bool named = false;
        for (const JsonValue* n : scene_->all("named"))
            named = named || strings((*n)["named"]) == std::vector<std::string>{"table cell", face};
        EXPECT_TRUE(named) << "no name change to " << face << " told";
    }
}

// Without the game's own switch: the desktop says accessibility is on.
TEST(ScreenReaderOnTheDesktopsWord, TheGameIsReadWhereTheAccessibilityBusSaysItIsEnabled) {
    if (auto why = missing()) GTEST_SKIP() << *why;
    Scene scene = play({"--by-status"});
    ASSERT_FALSE(scene.first("stuck")) << scene.output;
    const JsonValue* about = scene.first("about");
    ASSERT_TRUE(about) << scene.output;
    EXPECT_EQ((*about)["about"].str(), "About Zandorix");
}

} // namespace
} // namespace e2e
