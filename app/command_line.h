// What the windowed program answers on its command line before it opens a
// window: --help and --version print and end the program.
#pragma once

#include <optional>

// The exit status once the command line is answered (help or the version
// printed, or an argument refused with a line saying so on standard error),
// or nothing when the game is to be played.
std::optional<int> answer_command_line(int argc, char** argv);
