// Pieces of driver scripts that the tests share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "play.h"

namespace scripts {

// Closes the About box that the program shows at start.
inline const std::string start = "key Enter\n";

inline std::string tile(int n) {
    return "tile " + std::to_string(n) + "\n";
}
inline std::string wait(int ms) {
    return "wait " + std::to_string(ms) + "\n";
}

// A won game on a custom board of `cols` x `rows`: sets the size, then turns
// each pair of the deal (read from a first run of the same start).
inline std::string custom_size(int cols, int rows) {
    return "menu 110\ntype " + std::to_string(cols) + "\nkey Tab\ntype " + std::to_string(rows) +
           "\npress 1\n";
}

// The pairs of the deal the program makes at start (the calendar, and so the
// seed, is the same in every run), one picture after another.
inline std::vector<testing_support::TilePair> pairs_of_first_deal() {
    testing_support::Played first = testing_support::play(start + "dump\n");
    const auto& tiles = first.last()["tiles"].arr();
    std::vector<testing_support::TilePair> pairs;
    std::map<long long, std::vector<int>> by_icon;
    for (size_t i = 0; i < tiles.size(); ++i)
        by_icon[tiles[i][0].num()].push_back(int(i));
    for (auto& [icon, where] : by_icon)
        for (size_t k = 0; k + 1 < where.size(); k += 2)
            pairs.push_back({where[k], where[k + 1]});
    return pairs;
}

} // namespace scripts
