// Playing the program through the headless driver: a script in, the dumps out.
#pragma once

#include <string>
#include <vector>

#include "json.h"
#include "process.h"

namespace testing_support {

struct Played {
    Run run;
    std::vector<JsonValue> dumps; // one per `dump` command, in order
    const JsonValue& last() const { return dumps.back(); }
};

// Runs `script` in `dir` (a fresh directory when empty). The About box that
// the program shows at start is left for the script to close.
Played play(const std::string& script, std::string dir = {});

// The top-level window whose caption is `text`, or nullptr.
const JsonValue* window_titled(const JsonValue& dump, const std::string& text);

// The control `id` of a window, or nullptr.
const JsonValue* control(const JsonValue& window, long long id);

// The tile indexes of one pair of covered tiles with the same picture, and
// of two covered tiles with different pictures (or -1 when there are none).
struct TilePair {
    int a = -1, b = -1;
};
TilePair matching_covered_pair(const JsonValue& dump);
TilePair different_covered_pair(const JsonValue& dump);

} // namespace testing_support
