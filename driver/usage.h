// What the driver says of itself: the answer to --help (its table of commands,
// commands.h's, which docs/driver.md copies line for line),
// the one-line usage for an option it does not know, and the line that greets
// a player who types commands at a terminal.
#pragma once

#include <cstdio>
#include <optional>
#include <span>

#include "host/host.h"

namespace driver {

// What the command line asks of the run.
struct Options {
    // --desktop WxH: the desktop's size from the start, as a browser's page
    // has it at its factor (1024 x 768 without it).
    std::optional<host::Size> desktop;
};

// Answers the command line. Nothing when the program is to run, with
// `options` as the line gives them; otherwise the exit value after the
// answer: 0 after --help on `out`, 2 after the usage on `err` for anything
// else.
std::optional<int> answer_arguments(std::span<char* const> args, Options& options, std::FILE* out,
                                    std::FILE* err);

// Says on `err` how to start, when standard input is a terminal; nothing when
// it is a pipe or a file, so that a script's output is its own.
void greet_terminal(std::FILE* err);

} // namespace driver
