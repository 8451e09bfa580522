// Reading a help file from disk: only a regular file, and only up to a bound,
// so that whatever lies under the help file's name costs little to refuse.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace help {

// The largest help file that is read. The program's own help file is under
// 5 kB of text written by hand; a megabyte leaves room for a help file
// hundreds of times longer, and refuses anything larger (a file that is not
// help text at all) by its size, without reading it.
inline constexpr std::uintmax_t max_help_file_bytes = 1 << 20;

// What tells one file from another, or from the same file changed: the file
// itself (device and inode), its size, the time of its contents and the time
// of its last change of any kind (which no program can set back, and which
// also moves when its permissions change).
struct FileIdentity {
    std::uintmax_t device = 0, inode = 0, size = 0;
    int64_t modified_ns = 0, changed_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file at `path`, or nothing when there is none.
std::optional<FileIdentity> identity_of(const std::filesystem::path& path);

struct FileText {
    FileIdentity identity;
    std::string text;
};

// The whole text of the regular file at `path`, with the identity of the file
// read; nothing when it cannot be opened, is not a regular file, or holds
// more than `max_help_file_bytes`.
std::optional<FileText> read_help_text(const std::filesystem::path& path);

} // namespace help
