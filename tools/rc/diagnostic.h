// Where a piece of the script came from, and the error a bad script raises.
#pragma once

#include <stdexcept>
#include <string>

namespace rc {

struct Location {
    std::string file;
    int line = 0;
};

// An error in the script or in a file it names, reported as "file:line: error:
// message", or "file: error: message" when it concerns the whole file (line 0).
class CompileError : public std::runtime_error {
  public:
    CompileError(const Location& where, const std::string& message)
        : std::runtime_error(where.file + (where.line > 0 ? ":" + std::to_string(where.line) : "") +
                             ": error: " + message) {}
};

} // namespace rc
