// Where a script's lines come from: standard input or any C stream, or a
// text in memory. Read with <cstdio> alone, so that the driver brings no
// iostreams into a build (for the browser they are most of its size).
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace driver {

// Each call gives the next line without its '\n', or nothing at the end. A
// last line without a '\n' is a line, as std::getline takes it.
using Lines = std::function<std::optional<std::string>()>;

// The lines of `in`, read as they are needed; `in` stays open.
Lines lines_of(std::FILE* in);

// The lines of `text`.
Lines lines_of(std::string text);

// The lines read from the descriptor `in`, until its end or until `stop`
// can be read (hostshared::catch_end_signals): then nothing more, even
// where more lines have come.
Lines lines_until(int in, int stop);

} // namespace driver
