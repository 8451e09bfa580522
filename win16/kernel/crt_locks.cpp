// Files opened with a sharing mode (_fsopen): the lock a 16-bit program got
// from the system's file sharing, kept here as an advisory lock on the whole
// file that every copy of the program takes the same way.
//
// A reader takes a shared lock and a writer an exclusive one, so that no
// reader sees a file that is being written over. Another copy holds its lock
// only for a save, a few milliseconds, so a lock that is taken is waited for,
// briefly; a file held for longer is refused as the system refused a file in
// use (EACCES). A save may give the name to a new file while another copy
// waits for the old one's lock: the lock is only kept on the file that the
// name names once it is taken, so a copy never reads a table that has been
// replaced since.
//
// The host's headers come first: crt.h brings its names into the global
// namespace, where they would meet the host's own.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>

#include <sys/file.h>
#include <sys/stat.h>

#include "kernel/crt_files.h"

namespace win16::crt {

namespace {

using Clock = std::chrono::steady_clock;

// How long a lock that another copy holds is waited for, and the longest
// pause between two tries.
constexpr auto lock_wait = std::chrono::seconds(5);
constexpr auto longest_pause = std::chrono::milliseconds(2);

// The operation of flock(2) for a sharing mode, -1 for one it does not know,
// 0 for none.
int lock_operation(int share) {
    switch (share) {
    case SH_DENYRW: return LOCK_EX;
    case SH_DENYWR: return LOCK_SH;
    case SH_DENYNO: return 0;
    default: return -1;
    }
}

// Whether the file open as `handle` is the one `name` names now. Reading
// follows a link, as fopen does.
bool still_named(int handle, const char* name, bool follow) {
    struct stat held, named;
    if (::fstat(handle, &held) != 0) return false;
    if ((follow ? ::stat(name, &named) : ::lstat(name, &named)) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Takes `operation` on `handle`, waiting until `deadline` while another
// program holds a lock that excludes it. 0 once taken, and where the file
// system keeps no locks (there is nothing to take); EACCES when the deadline
// passed; another errno when the lock cannot be had at all.
int take_lock(int handle, int operation, Clock::time_point deadline) {
    auto pause = std::chrono::microseconds(250);
    for (;;) {
        if (::flock(handle, operation | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        // No locks here, or (NFS) no exclusive lock on a file open only for reading.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOTSUP || errno == EBADF) return 0;
        if (errno != EWOULDBLOCK) return errno;
        if (Clock::now() >= deadline) return EACCES;
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, longest_pause);
    }
}

} // namespace

FILE* _fsopen(const char* name, const char* mode, int share) {
    int operation = lock_operation(share);
    if (!name || !mode || operation < 0 || (operation && std::string_view(mode).starts_with('w'))) {
        errno = EINVAL;
        return nullptr;
    }
    bool follow = std::string_view(mode).find('+') == std::string_view::npos && mode[0] == 'r';
    auto deadline = Clock::now() + lock_wait;
    for (;;) {
        FILE* fp = fopen(name, mode);
        if (!fp || !operation) return fp;
        int error = take_lock(fileno(fp), operation, deadline);
        if (!error && still_named(fileno(fp), name, follow)) return fp;
        fclose(fp); // the name has been given to another file since
        if (!error && Clock::now() >= deadline) error = EACCES;
        if (error) {
            errno = error;
            return nullptr;
        }
    }
}

} // namespace win16::crt
