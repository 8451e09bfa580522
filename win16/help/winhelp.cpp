// WinHelp: finds the help file, reads it and shows the topic asked for in the
// help window. It answers FALSE when there is no such file or topic.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "help/helpfile.h"
#include "help/viewer.h"

namespace help {

namespace {

namespace fs = std::filesystem;

// Where help files are looked for: the current directory, the program's own
// directory, and the installed data folder, found from the program's own.
std::vector<fs::path> search_path() {
    std::vector<fs::path> dirs{fs::current_path()};
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        dirs.push_back(exe.parent_path());
#ifdef ZANDORIX_DATADIR_FROM_BINDIR
        dirs.push_back((exe.parent_path() / ZANDORIX_DATADIR_FROM_BINDIR).lexically_normal());
#endif
    }
    return dirs;
}

std::optional<fs::path> find(const std::string& name) {
    fs::path given(name);
    if (given.is_absolute())
        return fs::is_regular_file(given) ? std::optional(given) : std::nullopt;
    for (const fs::path& dir : search_path()) {
        std::error_code ec;
        if (fs::is_regular_file(dir / given, ec)) return dir / given;
    }
    return std::nullopt;
}

std::shared_ptr<const HelpFile> load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto file = HelpFile::parse(text);
    return file ? std::make_shared<const HelpFile>(std::move(*file)) : nullptr;
}

} // namespace

} // namespace help

BOOL WinHelp(HWND, LPCSTR helpFile, UINT command, DWORD data) {
    if (command == HELP_QUIT) {
        help::close_viewer();
        return TRUE;
    }
    if (!helpFile) return FALSE;
    auto path = help::find(helpFile);
    if (!path) return FALSE;
    auto file = help::load(*path);
    if (!file) return FALSE;
    const help::Topic* topic = nullptr;
    switch (command) {
    case HELP_CONTEXT: topic = file->by_context(data); break;
    case HELP_INDEX: topic = file->by_name("index"); break;
    case HELP_HELPONHELP: topic = file->by_name("helponhelp"); break;
    default: return FALSE;
    }
    if (!topic) return FALSE;
    help::show_topic(file, path->string(), *topic);
    return TRUE;
}
