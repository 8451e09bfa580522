// Where WinHelp finds a help file. A name with no directory is looked for in
// these places, in this order, and the first regular file found wins:
//
//   1. the directory of the running program (the build puts its copy there),
//   2. the installed data directory (where the package installs it),
//   3. the current directory.
//
// So the installed copy wins over a file of the same name in whatever
// directory the player happens to start from. An absolute name is that file
// alone. A place that cannot be known (a current directory that was removed,
// a program whose path the system does not tell) is left out. Nothing here
// throws: every file system call reports its failure as an error code.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace help {

struct Places {
    std::optional<std::filesystem::path> program_dir;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> current_dir;
};

// The places of this run, as far as the system tells them.
Places places_of_this_run();

// The directories to look in, in the order above.
std::vector<std::filesystem::path> search_dirs(const Places& places);

// The help file `name` names, looked for in `dirs`; nothing when no regular
// file of that name is there.
std::optional<std::filesystem::path> find_help_file(std::string_view name,
                                                    const std::vector<std::filesystem::path>& dirs);

} // namespace help
