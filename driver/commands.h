// The driver's commands, in one table: each command's name, the arguments it
// takes, what it does, and the line of help that says so. The script reads
// its lines through this table and --help prints it, so the parser, the help
// and the copy of the help in docs/driver.md cannot tell different stories.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// What follows a command's name on its line.
enum class Takes {
    Numbers, // one whole number for each name in `arguments` (none when it has none)
    Word,    // one word
    Rest,    // the rest of the line as it stands, '#' included
};

// A command as a line gave it.
struct Call {
    std::string_view name;
    std::vector<std::string> words; // the arguments as written (Numbers, Word)
    std::vector<long> numbers;      // the same as numbers (Numbers)
    std::string rest;               // the rest of the line (Rest)
};

// Why a command was not carried out: `subject` names the command (its name,
// or more where that says which), `why` the reason.
struct Refusal {
    std::string subject;
    std::string why;
};

struct Command {
    std::string_view name;
    std::string_view arguments; // as the help names them: "X Y"
    Takes takes;
    // Carries the call out; nothing when it did, otherwise why not.
    std::optional<Refusal> (*run)(const Call&);
    // What it does, for the help; empty for a command that shares the row
    // of the one before it.
    std::string_view help;
};

// Every command, in the order the help lists them.
std::span<const Command> commands();

// The command of that name, or null.
const Command* find_command(std::string_view name);

// The command with the names of its arguments: "click X Y".
std::string synopsis(const Command& command);

// The help's table of the commands, in Markdown, one row a line.
std::string command_table();

} // namespace driver
