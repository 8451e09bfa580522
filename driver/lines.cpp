/*
 * Each source becomes a closure that keeps its own place, handing out one line a call.
 */
#include "lines.h"

namespace driver {

Lines lines_of(std::FILE* in) {
    return [in]() -> std::optional<std::string> {
        std::string line;
        // An int keeps EOF distinct from the byte 0xFF.
        for (int c; (c = std::getc(in)) != EOF;) {
            if (c == '\n') return line;
            line.push_back(char(c));
        }
        if (line.empty()) return std::nullopt;
        return line;
    };
}

Lines lines_of(std::string text) {
    return [text = std::move(text), at = size_t(0)]() mutable -> std::optional<std::string> {
        if (at >= text.size()) return std::nullopt;
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Steps past the newline, so "ab\n" gives one line and no empty second.
        at = end + 1;
        return line;
    };
}

} // namespace driver
