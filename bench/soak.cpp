// A soak: many short games in one driver process, with its resident memory
// printed as it goes. A long bot run must not grow: after the first games
// have warmed every cache, memory stays where it is.
//
// A bot gives the driver's own commands, chosen from the game as it stands
// whenever the program is idle: a 3x5 board, dealt; minimised and restored;
// one miss shown for the display time; every pair; the "Well Done" box, the
// entry dialog (a name and a quote) and the table. Every game is won.
//
//   bench-soak [GAMES]     (10,000 unless given; RSS every tenth of the way)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "host/headless/headless.h"
#include "run/run.h"
#include "script.h"
#include "zandorix.h"

namespace {

// Resident memory of this process in kB, from /proc.
long resident_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The commands that play the deal on the board: a miss, its display time,
// then every pair, with a tick of the clock after the first.
std::string play_the_deal() {
    std::map<int, std::vector<int>> by_icon;
    for (int i = 0; i < Puzzle_XY; ++i)
        if (Tiles[i].State == TILE_COVERED) by_icon[Tiles[i].Icon].push_back(i);
    std::ostringstream out;
    out << "tile " << by_icon.begin()->second[0] << "\ntile " << by_icon.rbegin()->second[0]
        << "\nwait " << Display_Time << '\n';
    bool first = true;
    for (const auto& [icon, where] : by_icon)
        for (size_t k = 0; k + 1 < where.size(); k += 2) {
            out << "tile " << where[k] << '\n';
            if (first) out << "wait 1000\n";
            out << "tile " << where[k + 1] << '\n';
            first = false;
        }
    return out.str();
}

class Bot {
  public:
    explicit Bot(long games) : games_(games) {}

    // The driver's idle handler: the next command, planned when the last
    // plan is used up; false when every game has been played.
    bool next() {
        if (script_ && script_->next()) return true;
        std::string plan = next_plan();
        if (plan.empty()) return false;
        script_.emplace(driver::lines_of(std::move(plan)));
        return script_->next();
    }

    bool stuck() const { return stuck_; }

    // What one game cost in memory after the first tenth of the games had
    // warmed every cache, in bytes; and the dialogs answered on the way.
    double growth_per_game() const {
        return played_ > warm_at_ ? (last_kb_ - warm_kb_) * 1024.0 / double(played_ - warm_at_) : 0;
    }
    long dialogs() const { return dialogs_; }

  private:
    long games_;
    long played_ = 0;
    long dialogs_ = 0;
    long warm_at_ = 0, warm_kb_ = 0, last_kb_ = 0;
    int dialog_steps_ = 0;
    bool stuck_ = false;
    std::optional<driver::Script> script_;

    std::string next_plan() {
        HWND active = GetActiveWindow();
        if (!hPuzzle) return stop("no main window");
        if (active != GetParent(hPuzzle)) {
            // About, "Well Done", the entry dialog, the table: each has OK.
            if (++dialog_steps_ > 10) return stop("a dialog does not close");
            ++dialogs_;
            if (GetDlgItem(active, 850)) return "type Soak\nkey Tab\ntype Ever onwards\npress 1\n";
            return "press 1\n";
        }
        dialog_steps_ = 0;
        if (played_ == 0 && Puzzle_XY != 15) return "menu 105\n";
        if (Game_State == GS_NEW) return play_the_deal();
        if (Game_State != GS_OVER) return stop("the game did not end");
        if (++played_ % (games_ / 10 > 0 ? games_ / 10 : 1) == 0) sample();
        if (played_ == games_) return {};
        return "menu 101\nminimize\nrestore\n";
    }

    void sample() {
        last_kb_ = resident_kb();
        if (!warm_at_) {
            warm_at_ = played_;
            warm_kb_ = last_kb_;
        }
        std::printf("after %6ld games: resident %6ld kB\n", played_, last_kb_);
        std::fflush(stdout);
    }

    std::string stop(const char* why) {
        std::fprintf(stderr, "bench-soak: stopped after %ld games: %s\n", played_, why);
        stuck_ = true;
        return {};
    }
};

// A directory of its own for the score file the games write.
struct TempDir {
    std::filesystem::path path;
    std::filesystem::path was = std::filesystem::current_path();
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zandorix-soak-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        std::filesystem::current_path(path);
    }
    ~TempDir() {
        std::filesystem::current_path(was);
        std::filesystem::remove_all(path);
    }
};

} // namespace

int main(int argc, char** argv) {
    long games = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 10000;
    if (games <= 0) {
        std::fprintf(stderr, "usage: bench-soak [GAMES]\n");
        return 2;
    }
    std::printf("soak: %ld won 3x5 games in one driver process\n", games);
    std::fflush(stdout);
    TempDir dir;
    Bot bot(games);
    headless::set_idle_handler([&bot] { return bot.next(); });
    run::run_program(WINMAIN);
    if (bot.stuck()) return 1;
    // Flat: well under the 2.4 kB a game the host once kept of what it showed.
    bool flat = bot.growth_per_game() < 8;
    std::printf("%ld dialogs answered; growth after the first tenth: %.1f bytes a game "
                "(budget: under 8): %s\n",
                bot.dialogs(), bot.growth_per_game(), flat ? "met" : "NOT MET");
    return flat ? 0 : 1;
}
