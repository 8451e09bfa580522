#include "script.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "commands.h"

namespace driver {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

std::optional<long> number(const std::string& s) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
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
        if (line.size() > command.name.size()) call.rest = line.substr(command.name.size() + 1);
        return call;
    }
    std::vector<std::string> w = words(line.substr(0, line.find('#')));
    call.words.assign(w.begin() + 1, w.end());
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
    std::string line;
    while (std::getline(in_, line)) {
        ++line_number_;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        run(line.substr(start));
        std::cout.flush();
        return true;
    }
    return false;
}

void Script::refuse(const std::string& command, const std::string& why) const {
    std::cerr << "zandorix-headless: line " << line_number_ << ": " << command << ": " << why
              << '\n';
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
