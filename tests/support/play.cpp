/*
 * Plays a script through the headless program and finds things in its dumps. Output lines that
 * begin with a brace are parsed as JSON, in order; the rest stays in the run's raw text. The
 * search functions return pointers into the dump they are given, so that dump must outlive them.
 */
#include "play.h"

#include <optional>
#include <sstream>

namespace testing_support {

#ifdef ZANDORIX_HEADLESS
Played play(const std::string& script, std::string dir) {
    // Declared at function level so that the directory lasts until the run is over; it is removed
    // on return.
    std::optional<TempDir> own; // a directory of its own, when given none
    if (dir.empty()) dir = own.emplace().path();
    Played p;
    p.run = run_headless(script, dir);
    std::istringstream lines(p.run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') p.dumps.push_back(JsonValue::parse(line));
    return p;
}
#endif

const JsonValue* window_titled(const JsonValue& dump, const std::string& text) {
    for (const JsonValue& w : dump["windows"].arr())
        if (w["text"].str() == text) return &w;
    return nullptr;
}

const JsonValue* control(const JsonValue& window, long long id) {
    for (const JsonValue& c : window["controls"].arr())
        if (c["id"].num() == id) return &c;
    return nullptr;
}

namespace {

// Element 0 of a tile is its picture, and a zero in element 1 marks it as covered. The first
// accepted pair in index order wins: for [5,0], [7,1], [5,0] the matching pair is 0 and 2, and
// there is no different pair, so that search gives -1 and -1.
template <class Accept> TilePair find_pair(const JsonValue& dump, Accept accept) {
    const auto& tiles = dump["tiles"].arr();
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i][1].num() != 0) continue;
        for (size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[j][1].num() == 0 && accept(tiles[i][0].num(), tiles[j][0].num()))
                return {int(i), int(j)};
    }
    return {};
}

} // namespace

TilePair matching_covered_pair(const JsonValue& dump) {
    return find_pair(dump, [](long long a, long long b) { return a == b; });
}

TilePair different_covered_pair(const JsonValue& dump) {
    return find_pair(dump, [](long long a, long long b) { return a != b; });
}

} // namespace testing_support
