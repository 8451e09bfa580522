// The windowed game, build/zandorix, played under a real X server as a person
// would: with the mouse and the keyboard through xdotool, looking at the
// screen through screenshots.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <sys/syscall.h>

#include "play.h"
#include "process.h"
#include "xsession.h"

namespace e2e {
namespace {

constexpr int scale = 2;
// The start-up 4 x 7 board: the info column is 72 pixels wide, the client
// area 200 x 224.
constexpr int columns = 4, rows = 7, info_width = 72, tile = 32;
constexpr int client_w = 200, client_h = 224;

// A tile as seen on the screen, one value for each of its 32 x 32 pixels.
using Look = std::vector<uint32_t>;

class Game : public ::testing::Test {
  protected:
    void SetUp() override {
        start_server(1024, 1024);
        if (!IsSkipped()) launch({});
    }
    void TearDown() override { game_.reset(); }
    // An X server of the test's own; the test is skipped when there is none.
    void start_server([[maybe_unused]] int width, [[maybe_unused]] int height) {
#ifndef ZANDORIX_SDL2
        GTEST_SKIP() << "built without SDL2: there is no windowed program to test";
#else
        server_ = std::make_unique<XServer>(width, height);
        if (!server_->failure().empty())
            GTEST_SKIP() << "no X server can be started: " << server_->failure();
#endif
    }
    // Starts the game in a new empty folder, dir_; `env` as for Child.
    void launch([[maybe_unused]] std::vector<std::string> env) {
#ifdef ZANDORIX_SDL2
        tmp_.emplace();
        dir_ = tmp_->path();
        env.push_back("ZANDORIX_SCALE=" + std::to_string(scale));
        env.push_back("LSAN_OPTIONS=suppressions=" ZANDORIX_LSAN_SUPPRESSIONS);
        game_ = std::make_unique<Child>(std::vector<std::string>{ZANDORIX_SDL2}, env, dir_);
#endif
    }

    std::vector<unsigned long> windows(const std::string& name, Millis timeout = 10s) {
        return find_windows(game_->pid(), name, timeout);
    }
    unsigned long about_box() {
        auto found = windows("^About Zandorix$");
        EXPECT_EQ(found.size(), 1u) << game_->output();
        return found.empty() ? 0 : found[0];
    }
    // Closes the About box with Enter and waits for the main window.
    void start_playing() {
        unsigned long about = about_box();
        ASSERT_NE(about, 0u);
        focus(about);
        key("Return");
        main_window_shown();
    }
    void main_window_shown() {
        auto found = windows("^Zandorix 2\\.1$");
        ASSERT_EQ(found.size(), 1u) << game_->output();
        main_ = found[0];
        focus(main_);
        board_is(columns, client_h);
    }
    // The board now has `board_columns` columns in a client area
    // `client_height` high, at the bottom of the main window.
    void board_is(int board_columns, int client_height) {
        Geometry g = geometry(main_);
        board_columns_ = board_columns;
        client_ = {g.x, g.y + g.height - client_height * scale, g.width, client_height * scale};
    }
    // The height of the menu bar, from the window's height at the start.
    int menu_bar_height() {
        return geometry(main_).height / scale - client_h;
    }
    // Opens the Setup menu with a click on its name in the menu bar; the menu
    // is a window of its own.
    void open_setup_menu() {
        Geometry g = geometry(main_);
        click(g.x + 80 * scale, g.y + 9 * scale);
        ASSERT_TRUE(eventually([&] { return windows("", 0ms).size() == 2; })) << "no menu opened";
    }

    // Chooses a custom board of `cols` x `rows` tiles in its dialog, opened
    // from the Setup menu, as a player would.
    void choose_custom_board(int cols, int rows) {
        open_setup_menu();
        key("c"); // "&Custom Size..."
        auto custom = windows("^Zandorix   -- Custom Puzzle Size$");
        ASSERT_EQ(custom.size(), 1u);
        focus(custom[0]);
        key("End BackSpace BackSpace");
        type(std::to_string(cols));
        key("Tab End BackSpace BackSpace");
        type(std::to_string(rows));
        key("Return");
    }

    // Where tile n lies on the screen, and its centre.
    Geometry tile_area(int n) const {
        return {client_.x + (info_width + tile * (n % board_columns_)) * scale,
                client_.y + tile * (n / board_columns_) * scale, tile * scale, tile * scale};
    }
    void click_tile(int n) {
        Geometry t = tile_area(n);
        click(t.x + t.width / 2, t.y + t.height / 2);
    }
    static Look look(const Shot& shot, Geometry t) {
        Look l;
        for (int y = 0; y < t.height; y += scale)
            for (int x = 0; x < t.width; x += scale)
                l.push_back(shot.at(t.x + x, t.y + y));
        return l;
    }
    Shot board_shot() {
        return screenshot(client_);
    }
    Look tile_look(int n) {
        return look(screenshot(tile_area(n)), tile_area(n));
    }
    // The high-score file as the program left it in dir_.
    std::string score_file() const {
        std::ifstream in(dir_ + "/ZANDORIX.HSC", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The look of tile n once it is no longer `covered` (its face).
    Look face_of(int n, const Look& covered) {
        Look face;
        EXPECT_TRUE(eventually([&] { return (face = tile_look(n)) != covered; }))
            << "tile " << n << " did not turn";
        return face;
    }

    // Chooses a custom board of one column and two rows from the Setup menu,
    // turns its one pair and closes the "Well Done!" box: the entry dialog for
    // the table is up and focused, in entry_.
    void win_a_one_pair_game() {
        ASSERT_NO_FATAL_FAILURE(start_playing());
        int menu = menu_bar_height();
        open_setup_menu();
        key("c"); // "&Custom Size..."
        auto custom = windows("^Zandorix   -- Custom Puzzle Size$");
        ASSERT_EQ(custom.size(), 1u);
        focus(custom[0]);
        key("End BackSpace BackSpace");
        type("1");
        key("Tab End BackSpace BackSpace");
        type("2");
        key("Return");
        // 1 x 2 tiles: the info column (72 + 32 wide, 4 cells of 55 high) decides.
        // The menu bar of so narrow a window takes two lines.
        ASSERT_TRUE(eventually([&] {
            Geometry g = geometry(main_);
            return g.width == 104 * scale && g.height > (220 + menu) * scale;
        })) << geometry(main_).width
            << " x " << geometry(main_).height;
        board_is(1, 220);
        focus(main_);
        const Look covered = tile_look(0);
        click_tile(0);
        face_of(0, covered);
        click_tile(1);
        face_of(1, covered);

        std::vector<unsigned long> boxes;
        ASSERT_TRUE(eventually([&] {
            return (boxes = windows("^Zandorix 2\\.1$", 0ms)).size() == 2;
        })) << "no \"Well Done!\" box";
        focus(boxes[0] == main_ ? boxes[1] : boxes[0]);
        key("Return");
        auto entry = windows("^Excellent\\.\\.\\.A High Score!$");
        ASSERT_EQ(entry.size(), 1u);
        entry_ = entry[0];
        focus(entry_);
    }

    std::unique_ptr<XServer> server_;
    std::optional<testing_support::TempDir> tmp_;
    std::string dir_;
    std::unique_ptr<Child> game_;
    unsigned long main_ = 0, entry_ = 0;
    int board_columns_ = columns;
    Geometry client_;
};

TEST_F(Game, AboutBoxComesFirstAndEnterClosesIt) {
    unsigned long about = about_box();
    ASSERT_NE(about, 0u);
    EXPECT_TRUE(windows("^Zandorix 2\\.1$", 0ms).empty()) << "the main window shows too early";
    focus(about);
    key("Return");
    main_window_shown();
    EXPECT_TRUE(windows("^About Zandorix$", 0ms).empty());
}

TEST_F(Game, AboutBoxClosesWithAClickOnOk) {
    unsigned long about = about_box();
    ASSERT_NE(about, 0u);
    // The OK button: 60, 151, 32 x 20 dialog units, a dialog unit being 7/4
    // pixels across and 2 down.
    Geometry g = geometry(about);
    click(g.x + (105 + 28) * scale, g.y + (302 + 20) * scale);
    main_window_shown();
}

// The client area is 200 x 224 at the scale: the window is as wide, and the
// 28 covered tiles fill its lower 224 rows exactly, the last ending at its
// right and bottom edges.
TEST_F(Game, MainWindowHasTheClientSizeOfTheBoard) {
    start_playing();
    Geometry g = geometry(main_);
    EXPECT_EQ(g.width, client_w * scale);
    EXPECT_GT(g.height, client_h * scale) << "no room for the menu bar";
    Shot shot;
    ASSERT_TRUE(eventually([&] {
        shot = board_shot();
        Look first = look(shot, tile_area(0));
        for (int n = 1; n < columns * rows; ++n)
            if (look(shot, tile_area(n)) != first) return false;
        return true;
    })) << "the covered tiles do not all look alike where the board should be";
    // The board's right and bottom edges are the window's.
    Geometry last = tile_area(columns * rows - 1);
    EXPECT_EQ(last.x + last.width, g.x + g.width);
    EXPECT_EQ(last.y + last.height, g.y + g.height);
}

TEST_F(Game, ClickedTilesShowTheirFaces) {
    start_playing();
    Look covered = tile_look(5);
    click_tile(5);
    Look face = face_of(5, covered);
    EXPECT_NE(face, covered);
    EXPECT_EQ(tile_look(6), covered) << "a tile turned that was not clicked";
}

// The arrow keys show a cursor on the first tile and move it; Space turns
// the tile under it. No key, no cursor: the board starts as it always did.
TEST_F(Game, TheKeyboardMovesACursorOverTheBoardAndTurnsTheTileUnderIt) {
    start_playing();
    const Look covered = tile_look(0);
    ASSERT_EQ(tile_look(1), covered);
    key("Right");
    Look with_cursor;
    ASSERT_TRUE(eventually([&] { return (with_cursor = tile_look(0)) != covered; }))
        << "no cursor on the first tile";
    key("Right");
    ASSERT_TRUE(eventually([&] { return tile_look(1) == with_cursor; }))
        << "the cursor did not move";
    EXPECT_EQ(tile_look(0), covered) << "the cursor left a trace";
    key("space");
    face_of(1, with_cursor);
    EXPECT_EQ(tile_look(2), covered);
}

// A frame dragged to another size takes back the size the board needs, at
// the place it had.
TEST_F(Game, ResizedFrameSnapsBack) {
    start_playing();
    Geometry before = geometry(main_);
    resize(main_, before.width + 150, before.height + 90);
    bool back = eventually([&] {
        Geometry g = geometry(main_);
        return g.width == before.width && g.height == before.height;
    });
    EXPECT_TRUE(back);
    Geometry after = geometry(main_);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

// A board size chosen from the menu, opened with the mouse, gives the window
// the size of the new board: 6 x 8 tiles, a client area of 264 x 256.
TEST_F(Game, ABoardSizeFromTheMenuResizesTheWindow) {
    start_playing();
    int menu = menu_bar_height();
    open_setup_menu();
    key("6"); // "&6x8"
    EXPECT_TRUE(eventually([&] {
        Geometry g = geometry(main_);
        return g.width == 264 * scale && g.height == (256 + menu) * scale;
    })) << geometry(main_).width
        << " x " << geometry(main_).height;
}

// The largest board, 20 x 20 tiles, makes a client area of 712 x 640, which
// does not fit this 1024 x 1024 desktop at the factor 2: the window is shown
// at the largest factor that fits, 1, all of it on the screen.
TEST_F(Game, AWindowThatWouldNotFitIsShownAtAFactorThatFits) {
    start_playing();
    int menu = menu_bar_height();
    choose_custom_board(20, 20);
    ASSERT_TRUE(eventually([&] {
        Geometry g = geometry(main_);
        return g.width == 712 && g.height == 640 + menu;
    })) << geometry(main_).width
        << " x " << geometry(main_).height;
    Geometry g = geometry(main_);
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y, 0);
    EXPECT_LE(g.x + g.width, 1024);
    EXPECT_LE(g.y + g.height, 1024);
}

// The smallest game: a custom board of one column and two rows is one pair.
// The name typed for the table, with a letter beyond ASCII, is in the file
// in the program's code page.
TEST_F(Game, ACustomBoardOfOnePairWonEntersTheName) {
    ASSERT_NO_FATAL_FAILURE(win_a_one_pair_game());
    type("Zo\xC3\xAB"); // "Zoë"
    key("Return");
    auto table = windows("^Zandorix High Scores$");
    ASSERT_EQ(table.size(), 1u);
    Geometry t = geometry(table[0]);
    click(t.x + (82 + 28) * scale, t.y + (328 + 20) * scale); // OK
    ASSERT_TRUE(eventually([&] { return windows("^Zandorix High Scores$", 0ms).empty(); }));

    close_window(main_);
    EXPECT_EQ(game_->wait_exit(10s), std::optional<int>(0)) << game_->output();
    std::ifstream in(dir_ + "/ZANDORIX.HSC", std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(file.size(), 540u);
    EXPECT_EQ(std::string(file.c_str() + 2), "Zo\xEB");
}

// Told to end while the entry dialog is open, the program saves the row
// with what has been typed, then ends by that signal.
TEST_F(Game, ToldToEndInTheEntryDialogItSavesTheRowTyped) {
    for (int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        if (number != SIGTERM) launch({});
        ASSERT_NO_FATAL_FAILURE(win_a_one_pair_game());
        // The name field (19, 38 dialog units), to the right of where the
        // caret stands while it is empty.
        Geometry e = geometry(entry_);
        Geometry field{e.x + (33 + 6) * scale, e.y + (76 + 4) * scale, 16 * scale, 16 * scale};
        const Look empty = look(screenshot(field), field);
        type("Z");
        ASSERT_TRUE(eventually([&] { return look(screenshot(field), field) != empty; }))
            << "the name never showed";

        ::kill(game_->pid(), number);

        EXPECT_EQ(game_->wait_exit(10s), std::optional<int>(128 + number)) << game_->output();
        const std::string file = score_file();
        ASSERT_EQ(file.size(), 540u);
        EXPECT_EQ(std::string(file.c_str() + 2), "Z");
    }
}

// Whether the main thread of process `pid` is waiting in poll or ppoll with
// no time limit, as its /proc/PID/syscall shows (the number of the call it
// is in, then its arguments).
bool waits_for_ever(pid_t pid) {
#ifdef __x86_64__
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string fds, count, limit;
    if (!(in >> number >> fds >> count >> limit)) return false;
    const unsigned long value = std::stoul(limit, nullptr, 16);
    return (number == SYS_poll && int(value) == -1) || (number == SYS_ppoll && value == 0);
#else
    (void)pid;
    return false;
#endif
}

// With the About box up the program sets no timer and waits for its next
// event for as long as it takes: a signal that ends it still wakes it.
TEST_F(Game, ToldToEndWhileItWaitsForNothingItEnds) {
#ifndef __x86_64__
    GTEST_SKIP() << "reads the system call a process waits in as x86-64 numbers it";
#endif
    ASSERT_NE(about_box(), 0u);
    ASSERT_TRUE(eventually([&] { return waits_for_ever(game_->pid()); }))
        << "the program never came to wait without a time limit";
    ::kill(game_->pid(), SIGTERM);
    EXPECT_EQ(game_->wait_exit(10s), std::optional<int>(128 + SIGTERM)) << game_->output();
}

// A whole game won by remembering the faces, as a player would: the name
// typed into the entry dialog shows in the table and is in the file, and
// closing the window ends the program with 0.
TEST_F(Game, AWonGameEntersTheTable) {
    start_playing();
    const int tiles = columns * rows;
    const Look covered = tile_look(0);
    // The faces seen so far, as a tile shows while it waits for its partner
    // (a matched tile looks different).
    std::map<int, Look> seen;
    std::set<int> matched;
    auto partner = [&](int of) {
        for (const auto& [n, face] : seen)
            if (n != of && !matched.count(n) && face == seen[of]) return n;
        return -1;
    };
    auto unknown = [&](int except) {
        for (int n = 0; n < tiles; ++n)
            if (!seen.count(n) && n != except) return n;
        return -1;
    };
    auto turn = [&](int n) {
        click_tile(n);
        return face_of(n, covered);
    };
    // After the second tile of a turn both tiles look alike again: matched
    // (a face) or turned back after the display time (covered).
    // The last pair is the exception: only the tile clicked last is drawn
    // again, and the game ends with a message box.
    auto matched_pair = [&](int a, int b) {
        Look la;
        bool last = int(matched.size()) == tiles - 2;
        EXPECT_TRUE(eventually(
            [&] {
                if (last && windows("^Zandorix 2\\.1$", 0ms).size() == 2) return true;
                return (la = tile_look(a)) == tile_look(b);
            },
            10s));
        return last || la != covered;
    };
    for (int turns = 0; int(matched.size()) < tiles && turns < 4 * tiles; ++turns) {
        int a = -1, b = -1;
        for (const auto& [n, face] : seen)
            if (!matched.count(n) && (b = partner(n)) >= 0) {
                a = n;
                break;
            }
        if (a < 0) {
            a = unknown(-1);
            seen[a] = turn(a);
            b = partner(a);
            if (b < 0) b = unknown(a);
            Look face = turn(b);
            if (!seen.count(b)) seen[b] = face;
        } else {
            turn(a);
            turn(b);
        }
        if (matched_pair(a, b)) matched.insert({a, b});
    }
    ASSERT_EQ(int(matched.size()), tiles);

    // "Well Done!" in a message box with the program's caption.
    std::vector<unsigned long> boxes;
    ASSERT_TRUE(eventually([&] {
        boxes = windows("^Zandorix 2\\.1$", 0ms);
        return boxes.size() == 2;
    }));
    unsigned long box = boxes[0] == main_ ? boxes[1] : boxes[0];
    focus(box);
    key("Return");

    auto entry = windows("^Excellent\\.\\.\\.A High Score!$");
    ASSERT_EQ(entry.size(), 1u) << game_->output();
    focus(entry[0]);
    type("Ada");
    key("Return");

    auto table = windows("^Zandorix High Scores$");
    ASSERT_EQ(table.size(), 1u) << game_->output();
    // Row 0's name (12, 45, 61 x 10 dialog units) carries text; row 1's is empty.
    Geometry t = geometry(table[0]);
    Geometry row0{t.x + 21 * scale, t.y + 90 * scale, 107 * scale, 20 * scale};
    Geometry row1{t.x + 21 * scale, t.y + 112 * scale, 107 * scale, 20 * scale};
    ASSERT_TRUE(eventually([&] { return screenshot(row0).count(row0, 0x000000) > 0; }));
    EXPECT_EQ(screenshot(row1).count(row1, 0x000000), 0);
    // OK: 47, 164, 32 x 20 dialog units.
    click(t.x + (82 + 28) * scale, t.y + (328 + 20) * scale);
    ASSERT_TRUE(eventually([&] { return windows("^Zandorix High Scores$", 0ms).empty(); }));

    close_window(main_);
    EXPECT_EQ(game_->wait_exit(10s), std::optional<int>(0)) << game_->output();
    std::ifstream in(dir_ + "/ZANDORIX.HSC", std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(file.size(), 540u);
    EXPECT_EQ(std::string(file.c_str() + 2), "Ada");
    EXPECT_GT(uint8_t(file[0]) | uint8_t(file[1]) << 8, 0) << "row 0 has no score";
}

// Alt+Space opens the window manager's window menu, not the game's: once
// Escape has closed it, the menu bar is not selected, so F10 selects it and
// Down opens the Game menu. (Had the game taken the Alt for a lone one, F10
// would have left the menu bar again and Down done nothing.)
// The game under a window manager that was running before it started, as on
// a desktop (a window mapped while one is still starting may stay unmanaged).
class GameUnderWindowManager : public Game {
  protected:
    void SetUp() override {
        start_server(1024, 1024);
        if (IsSkipped()) return;
        wm_.emplace();
        ASSERT_TRUE(wm_->failure().empty()) << wm_->failure();
        launch({});
    }
    std::optional<WindowManager> wm_;
};

TEST_F(GameUnderWindowManager, AltTakenByTheWindowManagerLeavesTheMenuBarAlone) {
    start_playing();
    activate(main_);
    ASSERT_TRUE(window_menu_opens_and_closes());
    activate(main_);
    key("F10 Down");
    EXPECT_TRUE(eventually([&] { return windows("", 0ms).size() == 2; }))
        << "the Game menu did not open";
}

// With no window manager to give it, the keyboard goes to the window that
// the program makes active: the main window takes the keys once the About
// box is gone, keeps them while its menu is open (Alt+S, then C chooses
// Custom Size) and has them back once the dialog is closed.
TEST_F(Game, KeysReachTheMainWindowWithoutAWindowManager) {
    unsigned long about = about_box();
    ASSERT_NE(about, 0u);
    focus(about);
    key("Return");
    ASSERT_EQ(windows("^Zandorix 2\\.1$").size(), 1u) << game_->output();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        key("alt+s c");
        ASSERT_EQ(windows("^Zandorix   -- Custom Puzzle Size$").size(), 1u) << game_->output();
        key("Escape");
        ASSERT_TRUE(eventually([&] { return windows("^Zandorix   -- Custom", 0ms).empty(); }));
    }
}

// One of the game's windows destroyed by another client (xdotool
// windowclose) is closed as by the user: the game ends with 0 and has kept
// its table; no X error about the window that is gone ends it.
void destroyed_by_another_client_ends_with_zero(Child& game, unsigned long window,
                                                const std::string& dir) {
    ASSERT_EQ(run({"xdotool", "windowclose", std::to_string(window)}).status, 0);
    EXPECT_EQ(game.wait_exit(10s), std::optional<int>(0)) << game.output();
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(dir + "/ZANDORIX.HSC", ec), 540u);
}

TEST_F(Game, MainWindowDestroyedByAnotherClientEndsTheGame) {
    start_playing();
    destroyed_by_another_client_ends_with_zero(*game_, main_, dir_);
}

TEST_F(GameUnderWindowManager, MainWindowDestroyedByAnotherClientEndsTheGame) {
    start_playing();
    destroyed_by_another_client_ends_with_zero(*game_, main_, dir_);
}

TEST_F(Game, ClosingTheWindowEndsTheProgramWithZero) {
    start_playing();
    close_window(main_);
    EXPECT_EQ(game_->wait_exit(10s), std::optional<int>(0)) << game_->output();
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(dir_ + "/ZANDORIX.HSC", ec), 540u);
}

// A session that closes asks the program to end and closes the display at
// once: the program ends all the same.
TEST_F(Game, EndsWhenTheDisplayGoesAsItEnds) {
    start_playing();
    kill(game_->pid(), SIGTERM);
    server_.reset();
    EXPECT_TRUE(game_->wait_exit(10s)) << "still running without its display";
}

// The layer draws the same pixels on every host: what the SDL window shows,
// each pixel enlarged, is what the headless host shows inside the frame the
// layer draws there itself. `above` rows over the client area (the menu bar)
// belong to the content too; the controls `unlike` (of what the game shows
// that depends on the real time it took, such as a score) are left out.
class SameAsHeadless : public Game {
  protected:
    void expect_same(unsigned long window, const std::string& script, const std::string& title,
                     int above = 0, const std::vector<int>& unlike = {}) {
#ifdef ZANDORIX_HEADLESS
        std::string shot_file = dir_ + "/headless.png";
        auto played = testing_support::play(script + "shot " + shot_file + "\ndump\n");
        ASSERT_FALSE(played.dumps.empty()) << played.run.err;
        const testing_support::JsonValue* w = testing_support::window_titled(played.last(), title);
        ASSERT_TRUE(w) << title;
        const auto& c = (*w)["client"];
        int left = int(c[0].num()), top = int(c[1].num()) - above;
        int width = int(c[2].num()) - int(c[0].num()), height = int(c[3].num()) - top;
        auto headless = read_png(shot_file);
        ASSERT_TRUE(headless);
        Geometry g = geometry(window);
        ASSERT_EQ(g.width, width * scale);
        ASSERT_EQ(g.height, height * scale);
        std::vector<Geometry> left_out;
        for (int id : unlike) {
            const testing_support::JsonValue* control = testing_support::control(*w, id);
            ASSERT_TRUE(control) << title << " has no control " << id;
            const auto& r = (*control)["rect"];
            left_out.push_back({int(r[0].num()), int(r[1].num()), int(r[2].num() - r[0].num()),
                                int(r[3].num() - r[1].num())});
        }
        auto compared = [&](int x, int y) {
            for (const Geometry& r : left_out)
                if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return false;
            return true;
        };
        int wrong = 0;
        bool same = eventually([&] {
            Shot shot = screenshot(g);
            wrong = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    wrong += compared(left + x, top + y) &&
                             shot.at(g.x + x * scale, g.y + y * scale) !=
                                 (headless->at(left + x, top + y) & 0xFFFFFF);
            return wrong == 0;
        });
        EXPECT_TRUE(same) << title << ": " << wrong << " of " << width * height << " pixels differ";
#else
        (void)window, (void)script, (void)title, (void)above, (void)unlike;
        GTEST_SKIP() << "built without the headless driver";
#endif
    }
};

TEST_F(SameAsHeadless, AboutBox) {
    unsigned long about = about_box();
    ASSERT_NE(about, 0u);
    expect_same(about, "", "About Zandorix");
}

TEST_F(SameAsHeadless, MainWindowWithItsMenuBar) {
    start_playing();
    Geometry g = geometry(main_);
    expect_same(main_, "key Enter\n", "Zandorix 2.1  ", g.height / scale - client_h);
}

// The player's locale changes nothing: with no LANG at all, in the C locale
// and in a UTF-8 one alike, a name and a quote typed beyond ASCII show in
// the entry dialog and the table as the headless host shows them, the Help
// window shows the same, every caption is the same bytes, and the file holds
// the text in the program's code page. (The score, which depends on how fast
// the tiles were turned, is left out.)
class Locales : public SameAsHeadless {
  protected:
    void SetUp() override {
        // Wide enough for the Help window at the scale.
        start_server(1600, 1024);
    }
    // The captions of `window`, as stored.
    static std::string captions(unsigned long window) {
        std::string all;
        for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
            auto p = text_property(window, name);
            all += std::string(name) + "=" + (p ? p->type + ":" + p->bytes : "(none)") + "\n";
        }
        return all;
    }
};

TEST_F(Locales, ShowAndStoreTheSameBytes) {
    if (IsSkipped()) return;
    // Every variable that chooses a locale, left out, then the one of the case.
    const std::vector<std::string> no_locale{"LANG",        "LANGUAGE",   "LC_ALL",
                                             "LC_CTYPE",    "LC_COLLATE", "LC_MESSAGES",
                                             "LC_MONETARY", "LC_NUMERIC", "LC_TIME"};
    const char* const cases[] = {"LANG=C.UTF-8", "", "LANG=C", "LC_ALL=C"};
    const std::string name = "Zo\xEB", quote = "Tr\xE8s bien"; // in Windows-1252
    const std::string won = "key Enter\nmenu 110\ntype 1\nkey Tab\ntype 2\npress 1\n"
                            "tile 0\ntile 1\npress 1\n";
    const std::string typed = won + "type " + name + "\nkey Tab\ntype " + quote + "\n";
    const std::string help = typed + "key Enter\npress 1\nmenu 115\n";
    std::string first_file, first_captions;
    for (const char* locale : cases) {
        SCOPED_TRACE(*locale ? locale : "no locale at all");
        std::vector<std::string> env = no_locale;
        if (*locale) env.push_back(locale);
        launch(env);
        ASSERT_NO_FATAL_FAILURE(win_a_one_pair_game());
        type("Zo\xC3\xAB");
        key("Tab");
        type("Tr\xC3\xA8s bien");
        expect_same(entry_, typed, "Excellent...A High Score!", 0, {852});
        std::string seen = captions(main_) + captions(entry_);
        key("Return");
        auto table = windows("^Zandorix High Scores$");
        ASSERT_EQ(table.size(), 1u);
        expect_same(table[0], typed + "key Enter\n", "Zandorix High Scores  ", 0,
                    {901, 902, 903, 904, 905, 906, 907, 908, 909, 910});
        seen += captions(table[0]);
        Geometry t = geometry(table[0]);
        click(t.x + (82 + 28) * scale, t.y + (328 + 20) * scale); // OK
        ASSERT_TRUE(eventually([&] { return windows("^Zandorix High Scores$", 0ms).empty(); }));

        // Help is the last item of the menu bar, at the right end of its
        // second line (the window is narrow).
        Geometry g = geometry(main_);
        click(g.x + g.width - 10 * scale, g.y + (g.height / scale - 220) * 3 / 4 * scale);
        ASSERT_TRUE(eventually([&] { return windows("", 0ms).size() == 2; })) << "no Help menu";
        key("i"); // "&Index"
        auto viewer = windows("^Zandorix Help");
        ASSERT_EQ(viewer.size(), 1u);
        expect_same(viewer[0], help, "Zandorix Help - Zandorix Help Contents");
        seen += captions(viewer[0]);

        close_window(viewer[0]);
        ASSERT_TRUE(eventually([&] { return windows("^Zandorix Help", 0ms).empty(); }));
        close_window(main_);
        EXPECT_EQ(game_->wait_exit(10s), std::optional<int>(0)) << game_->output();
        std::string file = score_file();
        ASSERT_EQ(file.size(), 540u);
        EXPECT_EQ(std::string(file.c_str() + 2), name);
        EXPECT_EQ(std::string(file.c_str() + 23), quote);
        file.replace(0, 2, 2, '\0'); // the score
        if (first_file.empty()) {
            first_file = file;
            first_captions = seen;
        }
        EXPECT_TRUE(file == first_file) << "the file is not the first locale's";
        EXPECT_EQ(seen, first_captions);
        game_.reset();
        tmp_.reset();
        dir_.clear();
    }
}

} // namespace
} // namespace e2e
