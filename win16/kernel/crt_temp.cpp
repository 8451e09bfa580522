// Temporary files in the current directory: each made new under a name of
// its own and locked while open, so that the leftovers of a run that ended
// early can be told from the file of a program that is writing one.
//
// A saver locks its file right after making it; a sweeper removes only a
// file whose lock it gets and whose name still names it. In the instant
// between making and locking, a sweeper may take a new file for a leftover:
// the maker then finds its file locked by another or already unlinked, and
// makes another. Where the file system has no locks, nothing is swept.
//
// The host's headers come first: crt.h brings its names into the global
// namespace, where they would meet the host's own.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/crt_files.h"

namespace win16::crt {

namespace {

constexpr std::string_view prefix = "~W16";
constexpr std::string_view suffix = ".TMP";
constexpr std::string_view letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr size_t random_letters = 4;
constexpr size_t name_size = 13; // an 8.3 name and its zero
static_assert(prefix.size() + random_letters + suffix.size() + 1 == name_size);

// Names are drawn until one is free; a directory where this many are taken
// in a row has no room for another.
constexpr int max_tries = 100;

struct Handle {
    int fd = -1;
    explicit Handle(int f) : fd(f) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

bool is_temp_name(std::string_view name) {
    if (name.size() != name_size - 1 || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    for (char c : name.substr(prefix.size(), random_letters))
        if (letters.find(c) == std::string_view::npos) return false;
    return true;
}

// A number from the host's source of chance: never from rand, whose sequence
// belongs to the program. Without one, the process id and a count still
// make names that differ; O_EXCL keeps any name safe, chance only spares
// tries.
uint32_t chance() {
    static uint32_t count = 0;
    uint32_t value = 0;
    if (::getentropy(&value, sizeof value) == 0) return value;
    return uint32_t(::getpid()) * 2654435761u + ++count * 40503u;
}

void draw_name(char* name) {
    uint32_t value = chance();
    std::memcpy(name, prefix.data(), prefix.size());
    for (size_t i = 0; i < random_letters; ++i, value /= uint32_t(letters.size()))
        name[prefix.size() + i] = letters[value % letters.size()];
    std::memcpy(name + prefix.size() + random_letters, suffix.data(), suffix.size());
    name[name_size - 1] = '\0';
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks a file just made. False when a sweeper took it first: it holds the
// lock or has already removed the name.
bool hold(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// Removes `name` if it is a regular file of this user that nobody holds.
bool remove_if_left_over(const char* name) {
    struct stat held, named;
    if (::lstat(name, &named) != 0 || !S_ISREG(named.st_mode)) return false;
    // Read and write, as a lock over a network file system needs.
    Handle file(::open(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0 || ::fstat(file.fd, &held) != 0) return false;
    if (!S_ISREG(held.st_mode) || held.st_uid != ::geteuid()) return false;
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) return false;
    // Its maker may have renamed it before the lock was ours.
    if (::lstat(name, &named) != 0 || !same_file(held, named)) return false;
    return ::unlink(name) == 0;
}

} // namespace

FILE* _fcreattemp(char* name) {
    if (!name) {
        errno = EINVAL;
        return nullptr;
    }
    for (int tries = 0; tries < max_tries; ++tries) {
        draw_name(name);
        Handle file(
            ::open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
        if (file.fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        if (!hold(file.fd)) continue;
        FILE* fp = file_for_handle(file.release(), "w+b");
        if (!fp) {
            int error = errno;
            ::unlink(name);
            errno = error;
        }
        return fp;
    }
    errno = EEXIST;
    return nullptr;
}

int _rmtmp() {
    std::unique_ptr<DIR, DirCloser> dir(::opendir("."));
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get()))
        if (is_temp_name(entry->d_name) && remove_if_left_over(entry->d_name)) ++removed;
    return removed;
}

} // namespace win16::crt
