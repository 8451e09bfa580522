/*
 * Feeds the command table from a source of lines. Each call of next skips to the next command, and
 * run looks it up, has parse check its arguments and calls its handler. A refusal goes to stderr
 * and still counts as a step, so a script carries on after a bad line; next is false only when the
 * lines run out.
 */
#include "script.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "commands.h"

namespace driver {

namespace {

// The words of `line`, between blanks as the "C" locale has them.
std::vector<std::string> words(const std::string& line) {
    constexpr const char* blanks = " \t\n\v\f\r";
    std::vector<std::string> out;
    for (size_t at = line.find_first_not_of(blanks); at != std::string::npos;) {
        size_t end = line.find_first_of(blanks, at);
        // For the last word `end` is npos; substr stops at the line's end and the next search ends
        // the loop.
        out.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(blanks, end);
    }
    return out;
}

std::optional<long> number(const std::string& s) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up: `-5` is a number, while `12x`, `+5` and values too large for
    // a long are not.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

size_t count_words(std::string_view text) {
    return words(std::string(text)).size();
}

// The call that `line` makes of `command`, or nothing when its arguments
// are not those the command takes.
std::optional<Call> parse(const Command& command, const std::string& line) {
    Call call;
    call.name = command.name;
    if (command.takes == Takes::Rest) {
        // Drops just the one blank after the name, so further blanks belong to the text.
        if (line.size() > command.name.size()) call.rest = line.substr(command.name.size() + 1);
        return call;
    }
    std::vector<std::string> w = words(line.substr(0, line.find('#')));
    // The first word is the command's name, which was found before parse is called, so there is
    // always one to skip.
    call.words.assign(w.begin() + 1, w.end());
    // The names in the table set the count: "X1 Y1 X2 Y2" wants four numbers, an empty text none.
    size_t wanted = command.takes == Takes::Word ? 1 : count_words(command.arguments);
    if (call.words.size() != wanted) return std::nullopt;
    if (command.takes == Takes::Numbers) {
        for (const std::string& word : call.words) {
            std::optional<long> n = number(word);
            if (!n) return std::nullopt;
            call.numbers.push_back(*n);
        }
    }
    return call;
}

} // namespace

bool Script::next() {
    while (std::optional<std::string> read = lines_()) {
        std::string& line = *read;
        // Blank lines and comments count too, so that messages give the line's place in the input.
        ++line_number_;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        // Input with CRLF endings would otherwise leave a '\r' in the text of `type`.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        run(line.substr(start));
        // A reader at the other end of a pipe gets the output before the next command is read.
        std::fflush(stdout);
        return true;
    }
    return false;
}

void Script::refuse(const std::string& command, const std::string& why) const {
    std::fprintf(stderr, "zandorix-headless: line %d: %s: %s\n", line_number_, command.c_str(),
                 why.c_str());
}

void Script::run(const std::string& line) {
    const Command* command = find_command(line.substr(0, line.find_first_of(" \t")));
    if (!command) return refuse(line, "not a command");
    std::optional<Call> call = parse(*command, line);
    if (!call) return refuse(line, "wrong arguments: the command is `" + synopsis(*command) + "`");
    if (std::optional<Refusal> refusal = command->run(*call))
        refuse(refusal->subject, refusal->why);
}

} // namespace driver
