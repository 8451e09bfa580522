// The files of crt.h over the host's descriptors and streams: a fixed table
// of open files, opened without ever waiting and only when they are regular
// files, their permissions and owner, and a rename that reaches the disk.
//
// The host's headers come first: crt.h brings its names into the global
// namespace, where they would meet the host's own.
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.h"
#include "kernel/crt_files.h"

namespace win16::crt {

namespace {

File* free_slot() {
    for (File& f : state().files)
        if (!f.stream) return &f;
    return nullptr;
}

// The flags of open(2) for a mode of fopen, -1 for a mode it does not know.
// A file is written only where its name is: never through a link.
int open_flags(std::string_view mode) {
    bool update = mode.find('+') != std::string_view::npos;
    if (mode.empty()) return -1;
    switch (mode[0]) {
    case 'r': return update ? O_RDWR | O_NOFOLLOW : O_RDONLY;
    case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | O_NOFOLLOW;
    case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | O_NOFOLLOW;
    default: return -1;
    }
}

// Whether a mode of fopen reads what the file holds: "r", "r+" and "a+"
// ("w+" empties it first).
bool reads(std::string_view mode) {
    return mode.starts_with('r') ||
           (mode.starts_with('a') && mode.find('+') != std::string_view::npos);
}

// The same mode for the host's stream, always binary.
std::string binary_mode(std::string_view mode) {
    std::string binary(mode);
    if (binary.find('b') == std::string::npos) binary += 'b';
    return binary;
}

bool is_regular_file(int handle) {
    struct stat st;
    return ::fstat(handle, &st) == 0 && S_ISREG(st.st_mode);
}

// Why `name` is refused before it is opened at all, 0 if it is not: a
// device is not even opened, since opening some has effects of its own.
// Reading follows a link; writing is refused one (open_flags).
int refusal(const char* name, int flags) {
    struct stat st;
    bool reading = (flags & O_ACCMODE) == O_RDONLY;
    if ((reading ? ::stat(name, &st) : ::lstat(name, &st)) != 0) return 0; // open tells
    if (S_ISLNK(st.st_mode)) return ELOOP;
    return S_ISREG(st.st_mode) ? 0 : EACCES;
}

// The directory part of `path`, "." when it has none.
std::string directory_of(const char* path) {
    std::string_view p(path);
    size_t slash = p.rfind('/');
    if (slash == std::string_view::npos) return ".";
    return std::string(p.substr(0, slash == 0 ? 1 : slash));
}

} // namespace

FILE* file_for_handle(int handle, const char* mode) {
    File* slot = free_slot();
    if (!slot) {
        ::close(handle);
        errno = EMFILE;
        return nullptr;
    }
    slot->stream = ::fdopen(handle, binary_mode(mode).c_str());
    if (!slot->stream) {
        int error = errno;
        ::close(handle);
        errno = error;
        return nullptr;
    }
    return slot;
}

// A file that is read is first brought up to date by the host (the
// browser's files are copies of what it keeps), and fails with EIO when what
// is kept cannot be read. Opened without waiting (a pipe with nobody at its
// other end, a device that is slow to answer), and only kept when it is a
// regular file; no terminal becomes the program's, and no program it starts
// inherits the handle.
// What is not a regular file is refused before the open and checked again
// after it, since the name may have changed in between.
FILE* fopen(const char* name, const char* mode) {
    if (!name || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    int flags = open_flags(mode);
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (!free_slot()) {
        errno = EMFILE;
        return nullptr;
    }
    if (reads(mode) && !host::file_wanted(name)) {
        errno = EIO;
        return nullptr;
    }
    if (int error = refusal(name, flags)) {
        errno = error;
        return nullptr;
    }
    int handle = ::open(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (handle < 0) return nullptr;
    if (!is_regular_file(handle)) { // it was replaced since
        ::close(handle);
        errno = EACCES;
        return nullptr;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    FILE* file = file_for_handle(handle, mode);
    if (file) file->name = name;
    return file;
}

size_t fread(void* buffer, size_t size, size_t count, FILE* fp) {
    if (!fp || !fp->stream || size == 0) return 0;
    return std::fread(buffer, size, count, fp->stream);
}

size_t fwrite(const void* buffer, size_t size, size_t count, FILE* fp) {
    if (!fp || !fp->stream || size == 0) return 0;
    size_t done = std::fwrite(buffer, size, count, fp->stream);
    if (done > 0) fp->written = true;
    return done;
}

int ferror(FILE* fp) {
    if (!fp || !fp->stream) return 1;
    return std::ferror(fp->stream) ? 1 : 0;
}

int fflush(FILE* fp) {
    if (!fp || !fp->stream) return -1;
    return std::fflush(fp->stream) == 0 ? 0 : -1;
}

// A file opened by its name and written is complete once it is closed, and
// the host is told.
int fclose(FILE* fp) {
    if (!fp || !fp->stream) return -1;
    int result = std::fclose(fp->stream);
    File closed = std::exchange(*fp, File{});
    if (result == 0 && closed.written && !closed.name.empty())
        host::file_written(closed.name.c_str());
    return result == 0 ? 0 : -1;
}

void rewind(FILE* fp) {
    if (fp && fp->stream) std::rewind(fp->stream);
}

int fileno(FILE* fp) {
    if (!fp || !fp->stream) return -1;
    return ::fileno(fp->stream);
}

int _commit(int handle) {
    return ::fsync(handle) == 0 ? 0 : -1;
}

namespace {

// A new name stands once it is made; writing the directory to the disk is
// as much as the file system allows (some cannot sync a directory).
void sync_directory_of(const char* name) {
    int directory = ::open(directory_of(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
}

// The file under its new name is complete, and the host is told.
int renamed(const char* to) {
    host::file_written(to);
    return 0;
}

// Errors of link(2) that say the file system has no links, not that the
// name is taken or cannot be made.
bool no_links(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS ||
           error == EMLINK;
}

// A second name made only where none is (link fails on a name that exists),
// then the first one dropped; where the file system has no links, a rename.
int name_anew(const char* from, const char* to) {
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    if (!no_links(errno)) return -1;
    return std::rename(from, to) == 0 ? 0 : -1;
}

} // namespace

int rename(const char* from, const char* to) {
    if (std::rename(from, to) != 0) return -1;
    sync_directory_of(to);
    return renamed(to);
}

int _renamenew(const char* from, const char* to) {
    if (name_anew(from, to) != 0) return -1;
    sync_directory_of(to);
    return renamed(to);
}

int _renamenew_unsynced(const char* from, const char* to) {
    if (name_anew(from, to) != 0) return -1;
    return renamed(to);
}

int remove(const char* name) {
    return std::remove(name) == 0 ? 0 : -1;
}

int _fcopyattr(FILE* to, FILE* from) {
    struct stat want, have;
    int target = fileno(to), source = fileno(from);
    if (target < 0 || source < 0) {
        errno = EBADF;
        return -1;
    }
    if (::fstat(source, &want) != 0 || ::fstat(target, &have) != 0) return -1;
    // Only what differs is changed: a user may keep a file of their own, and
    // a file system without permissions refuses any change.
    uid_t owner = want.st_uid == have.st_uid ? uid_t(-1) : want.st_uid;
    gid_t group = want.st_gid == have.st_gid ? gid_t(-1) : want.st_gid;
    if ((owner != uid_t(-1) || group != gid_t(-1)) && ::fchown(target, owner, group) != 0)
        return -1;
    if ((have.st_mode & 07777) == (want.st_mode & 0777)) return 0;
    return ::fchmod(target, want.st_mode & 0777) == 0 ? 0 : -1;
}

} // namespace win16::crt
