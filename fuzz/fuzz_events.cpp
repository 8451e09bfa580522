// Random event streams through the headless driver: clicks, keys, ticks,
// menu commands and dialog buttons, with the game's invariants checked every
// time the program is idle again.
//
// Each input runs the whole program afresh. The game keeps its state in
// globals that a real loader would give a fresh data segment at every start;
// the fuzz build gathers them into one section (see fuzz/dataseg.ld), which
// is copied at the first run and put back before each one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "gdi/objects.h"
#include "host/headless/headless.h"
#include "run/run.h"
#include "script.h"
#include "user/inspect.h"
#include "zandorix.h"

extern "C" char __zandorix_data_start[], __zandorix_data_end[];

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) broken(#cond);                                                                \
    } while (0)

// The commands a player can give, decoded from the input bytes. An input of
// a few hundred bytes is a game of real length; the time it lets pass is
// bounded (two hours, past the clock's first hour) so that every tick it
// causes is handled well inside the run's time limit.
class Player {
  public:
    Player(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    std::string script() {
        std::ostringstream out;
        out << "key Enter\n"; // past the About box most of the time
        while (pos_ < size_)
            out << command() << '\n';
        return out.str();
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    long time_left_ms_ = 2 * 3600 * 1000;

    unsigned byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    std::string wait(long ms) {
        ms = std::min(ms, time_left_ms_);
        time_left_ms_ -= ms;
        return "wait " + std::to_string(ms);
    }

    std::string command() {
        static const char* keys[] = {"Enter",  "Escape", "Tab",   "Space", "Backspace",
                                     "Delete", "Left",   "Right", "Home",  "End",
                                     "Up",     "Down",   "F1",    "Alt+G"};
        static const int menus[] = {101, 102, 104, 105, 106, 107, 108, 109, 110, 111, 113,
                                    114, 115, 116, 117, 118, 119, 120, 121, 122, 130, 103};
        static const int buttons[] = {1, 2, 4, 6, 7, 117, 118, 704, 800, 601, 602, 701, 850, 851};
        switch (byte() % 16) {
        case 0:
        case 1:
        case 2: return "tile " + std::to_string(byte() % 400);
        case 3: return wait(long(byte()) * 20);
        case 4: return wait(long(byte()) * 1000);
        case 5: return std::string("key ") + keys[byte() % std::size(keys)];
        case 6: return "type " + std::string(1, char(32 + byte() % 95));
        case 7: return "menu " + std::to_string(menus[byte() % std::size(menus)]);
        case 8: return "press " + std::to_string(buttons[byte() % std::size(buttons)]);
        case 9: {
            unsigned x = byte(), y = byte();
            return "click " + std::to_string(x * 3) + " " + std::to_string(y * 3);
        }
        case 10: {
            unsigned x = byte(), y = byte();
            return "dclick " + std::to_string(x * 3) + " " + std::to_string(y * 3);
        }
        case 11: {
            unsigned w = byte(), h = byte();
            return "size " + std::to_string(w * 4) + " " + std::to_string(h * 4);
        }
        case 12: return byte() % 2 ? "minimize" : "restore";
        case 13: return byte() % 8 == 0 ? "close" : "wait 1";
        case 14: return "fail-timers " + std::to_string(byte() % 3);
        default: return "time " + std::to_string(byte() * 7919);
        }
    }
};

int count_state(int state) {
    int n = 0;
    for (int i = 0; i < Puzzle_XY; ++i)
        n += Tiles[i].State == state;
    return n;
}

bool checked_in_menu(HMENU menu, UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The main window's timer period at the last check. A miss keeps the period
// it was shown with until its tick, even when the display time changes on
// the way; every period newly set is one second or the display time.
std::optional<int> last_period;

void check_invariants() {
    CHECK(Puzzle_X >= 1 && Puzzle_X <= 20 && Puzzle_Y >= 1 && Puzzle_Y <= 20);
    CHECK(Puzzle_XY == Puzzle_X * Puzzle_Y && Puzzle_XY >= 2);
    CHECK(Puzzle_Odd == Puzzle_XY % 2 && Middle_XY == Puzzle_XY / 2);
    CHECK(Points >= 0 && Points <= 50);
    CHECK(Game_State >= GS_PAUSED && Game_State <= GS_NEW);
    CHECK(Checked >= 105 && Checked <= 110);
    CHECK(TileChecked >= 119 && TileChecked <= 121);
    CHECK(Display_Time >= 100 && Display_Time <= 10000);
    CHECK(Done_Count >= 0 && Done_Count <= Puzzle_XY / 2);

    int state = Game_State == GS_PAUSED ? Old_State : Game_State;
    int shown = count_state(TILE_SHOWN);
    if (state == GS_NEW || state == GS_PICK_FIRST) CHECK(shown == 0);
    if (state == GS_PICK_SECOND) CHECK(shown == 1 && Tiles[Tile_One].State == TILE_SHOWN);
    if (state == GS_SHOWING_MISS) CHECK(shown == 2);
    if (state != GS_OVER) {
        int matched = count_state(TILE_MATCHED) - Puzzle_Odd;
        CHECK(matched == 2 * (Puzzle_XY / 2 - Done_Count));
    }
    if (Puzzle_Odd) CHECK(Tiles[Middle_XY].Icon == 0 && Tiles[Middle_XY].State == TILE_MATCHED);

    for (int i = 0; i + 1 < 10; ++i)
        CHECK(Hiscores[i].Score >= Hiscores[i + 1].Score);

    if (!hPuzzle) return;
    HWND main = GetParent(hPuzzle);
    if (HMENU menu = GetMenu(main)) {
        for (UINT id = 105; id <= 110; ++id)
            CHECK(checked_in_menu(menu, id) == (id == UINT(Checked)));
        for (UINT id = 119; id <= 121; ++id)
            CHECK(checked_in_menu(menu, id) == (id == UINT(TileChecked)));
    }
    if (IsWindowVisible(main) && !IsIconic(main)) {
        RECT client;
        GetClientRect(main, &client);
        CHECK(client.right == CXmain && client.bottom == CYmain);
    }
    std::optional<int> period = user::timer_period(main, ID_TIMER);
    if (period) CHECK(*period == 1000 || *period == Display_Time || period == last_period);
    last_period = period;
    CHECK(gdi::live_objects() < 64);
}

// The program works in the current directory, so the target moves to a
// directory of its own at its first input: give libFuzzer absolute paths
// for its corpus folders (the Makefile does).
struct Setup {
    std::vector<char> data_segment{__zandorix_data_start, __zandorix_data_end};
    std::string dir;
    Setup() {
        char pattern[] = "/tmp/zandorix-fuzz-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        dir = pattern;
        std::cerr.setstate(std::ios::failbit); // refused commands are expected here
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::memcpy(__zandorix_data_start, setup.data_segment.data(), setup.data_segment.size());
    std::remove("ZANDORIX.HSC");
    headless::reset();
    last_period.reset();

    driver::Script script(driver::lines_of(Player(data, size).script()));
    headless::set_idle_handler([&script] {
        check_invariants();
        return script.next();
    });
    run::run_program(WINMAIN);
    return 0;
}
