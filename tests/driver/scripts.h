// Pieces of driver scripts that the tests share.
#pragma once

#include <string>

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

} // namespace scripts
