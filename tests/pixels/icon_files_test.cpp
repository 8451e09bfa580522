// Every icon file, decoded by an independent decoder (ImageMagick), has
// exactly the pixels the board shows for that tile.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unistd.h>

#include "inprocess.h"
#include "user/inspect.h"
#include "zandorix.h"

using namespace testing_support;

namespace {

constexpr const char* convert = "/usr/bin/convert";

// 32 x 32 RGBA pixels of an icon file as ImageMagick reads it.
std::optional<std::vector<uint8_t>> decode(const std::string& file) {
    std::string command = std::string(convert) + " '" + file + "' -depth 8 rgba:- 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::vector<uint8_t> rgba(32 * 32 * 4);
    if (std::fread(rgba.data(), 1, rgba.size(), pipe.get()) != rgba.size()) return std::nullopt;
    return rgba;
}

// The file of a tile's picture, -1 standing for the back of a tile.
std::string file_of(int icon) {
    std::string dir = std::string(ZANDORIX_SOURCE_DIR) + "/res/icons/";
    if (icon < 0) return dir + "ic_covered.ico";
    if (icon == 0) return dir + "ic_zandorix.ico";
    return dir + std::to_string(icon <= 20 ? 300 + icon : 380 + icon) + ".ico";
}

// Runs in the program's process: compares every tile on the board with the
// file of its picture, and keeps the pictures it has seen.
class Comparison {
  public:
    std::string board() {
        HWND main = GetParent(hPuzzle);
        auto surface = user::window_surface(main);
        RECT window;
        GetWindowRect(main, &window);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        std::string failures;
        for (int i = 0; i < Puzzle_XY; ++i) {
            int icon = Tiles[i].State == TILE_COVERED ? -1 : Tiles[i].Icon;
            const std::vector<uint8_t>* file = decoded(icon);
            if (!file) return "cannot decode " + file_of(icon);
            seen_.insert(icon);
            int wrong = 0, transparent = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const uint8_t* px = &(*file)[size_t(y * 32 + x) * 4];
                    if (px[3] == 0) { // shows what lies under the tile
                        ++transparent;
                        continue;
                    }
                    uint32_t want = uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
                    uint32_t got =
                        surface->at(origin.x - window.left + Tile_Pos_X + Tiles[i].Rect.left + x,
                                    origin.y - window.top + Tile_Pos_Y + Tiles[i].Rect.top + y) &
                        0xFFFFFF;
                    wrong += got != want;
                }
            if (wrong || transparent != (icon == 26 ? 2 : 0))
                failures += "tile " + std::to_string(i) + " (" + file_of(icon) +
                            "): " + std::to_string(wrong) + " pixels differ, " +
                            std::to_string(transparent) + " transparent; ";
        }
        return failures;
    }
    std::string unseen() const {
        std::string missing;
        for (int icon = -1; icon <= 40; ++icon)
            if (!seen_.count(icon)) missing += std::to_string(icon) + " ";
        return missing.empty() ? "" : "pictures never on the board: " + missing;
    }

  private:
    std::map<int, std::vector<uint8_t>> files_;
    std::set<int> seen_;

    const std::vector<uint8_t>* decoded(int icon) {
        if (!files_.count(icon)) {
            auto rgba = decode(file_of(icon));
            if (!rgba) return nullptr;
            files_[icon] = std::move(*rgba);
        }
        return &files_[icon];
    }
};

} // namespace

TEST(IconFiles, DecodeToThePixelsTheBoardShows) {
    if (access(convert, X_OK) != 0) GTEST_SKIP() << "ImageMagick is not installed";
    // First the covered board, then boards of both sets, 19 x 19 so that the
    // centre shows the program's icon, dealt at several times and given up.
    std::string script = "key Enter\ncheck board\nmenu 121\n"
                         "menu 110\ntype 19\nkey Tab\ntype 19\npress 1\n";
    for (int seed : {0, 1000, 2000, 3000}) {
        script += "time " + std::to_string(seed) + "\nmenu 101\nmenu 102\ncheck board\n";
    }
    script += "check all\n";
    Comparison comparison;
    InProcess p = run_in_process(script, [&](const std::string& name) {
        return name == "all" ? comparison.unseen() : comparison.board();
    });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}
