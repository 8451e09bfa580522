/*
 * Turns the program's own path and the current directory into optional places, flattens the known
 * ones into a list, and probes that list in order for a regular file.
 */
#include "help/locate.h"

#include <system_error>

namespace help {

namespace fs = std::filesystem;

namespace {

bool is_regular(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && !ec;
}

} // namespace

Places places_of_this_run() {
    Places places;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) {
        places.program_dir = exe.parent_path();
#ifdef ZANDORIX_DATADIR_FROM_BINDIR
        // Normalising works on the text alone: /usr/bin joined with ../share becomes /usr/share
        // without asking the disk.
        places.data_dir = (exe.parent_path() / ZANDORIX_DATADIR_FROM_BINDIR).lexically_normal();
#endif
    }
    // A successful call clears `ec`, so a failure to read the program's path does not cost the
    // current directory.
    fs::path cwd = fs::current_path(ec);
    if (!ec) places.current_dir = cwd;
    return places;
}

std::vector<fs::path> search_dirs(const Places& places) {
    std::vector<fs::path> dirs;
    for (const auto& dir : {places.program_dir, places.data_dir, places.current_dir})
        if (dir) dirs.push_back(*dir);
    return dirs;
}

std::optional<fs::path> find_help_file(std::string_view name, const std::vector<fs::path>& dirs) {
    fs::path given(name);
    if (given.empty()) return std::nullopt;
    if (given.is_absolute()) return is_regular(given) ? std::optional(given) : std::nullopt;
    for (const fs::path& dir : dirs)
        if (is_regular(dir / given)) return dir / given;
    return std::nullopt;
}

} // namespace help
