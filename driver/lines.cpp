/*
 * Turns a stream, a text or a descriptor into a function that gives one line a call and keeps its
 * place between calls. An empty line comes back as an empty string, distinct from the nothing that
 * marks the end. The descriptor's version polls before it reads, so that `stop` can cut short a
 * wait for input.
 */
#include "lines.h"

#include <cerrno>
#include <memory>

#include <poll.h>
#include <unistd.h>

namespace driver {

Lines lines_of(std::FILE* in) {
    return [in]() -> std::optional<std::string> {
        std::string line;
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
        // Past the '\n': for "a\n" this gives 2, the text's size, so the next call gives nothing
        // rather than an empty line.
        at = end + 1;
        return line;
    };
}

namespace {

// Whether `fd` can be read, waiting for it or for `stop` when `wait`.
// Returns 1 when `fd` can be read, 0 when `stop` can, -1 on error.
int ready(int fd, int stop, bool wait) {
    pollfd fds[2] = {{stop, POLLIN, 0}, {fd, POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, wait ? -1 : 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // Looked at before `fd`, so `stop` wins when both are ready; a hang-up or an error on it
        // counts too.
        if (fds[0].revents) return 0;
        return n > 0 || !wait ? 1 : -1;
    }
}

} // namespace

Lines lines_until(int in, int stop) {
    struct Input {
        std::string buffered;
        bool at_end = false;
    };
    auto input = std::make_shared<Input>();
    return [in, stop, input]() -> std::optional<std::string> {
        for (;;) {
            // One read can buffer many lines, so `stop` is polled before each is given out, not
            // only before a wait.
            if (ready(in, stop, false) == 0) return std::nullopt;
            size_t end = input->buffered.find('\n');
            if (end != std::string::npos || (input->at_end && !input->buffered.empty())) {
                if (end == std::string::npos) end = input->buffered.size();
                std::string line = input->buffered.substr(0, end);
                input->buffered.erase(0, end + 1);
                return line;
            }
            if (input->at_end || ready(in, stop, true) != 1) return std::nullopt;
            char chunk[4096];
            ssize_t got = ::read(in, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            // The end or a failed read: the next pass still gives out a buffered tail that has no
            // '\n'.
            if (got <= 0) input->at_end = true;
            if (got > 0) input->buffered.append(chunk, size_t(got));
        }
    };
}

} // namespace driver
