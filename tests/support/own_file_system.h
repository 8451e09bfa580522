// A file system of a test's own: a small tmpfs mounted over a directory in
// a user and mount namespace of the calling process's own, so that a test
// can fill a disk without touching the machine's. Call it in a child
// (child.h): the namespace is the process's for the rest of its life.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// Mounts a tmpfs with `options` ("size=64k") over `dir` and makes it the
// current directory. The reason why not, starting "no namespace", or nothing.
inline std::string own_file_system(const std::string& dir, const char* options) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("no namespace of its own: ") + std::strerror(errno);
    auto put = [](const char* file, const std::string& text) {
        std::FILE* f = std::fopen(file, "w");
        if (!f) return false;
        bool ok = std::fputs(text.c_str(), f) >= 0;
        return std::fclose(f) == 0 && ok;
    };
    if (!put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !put("/proc/self/setgroups", "deny") ||
        !put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
        return "no namespace of its own: the user cannot be mapped";
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options) != 0 || ::chdir(dir.c_str()) != 0)
        return std::string("no namespace of its own: ") + std::strerror(errno);
    return {};
}

// Fills the current directory's file system with one file until it takes
// no more bytes (`bytes`), or with empty files until it takes no more files.
inline void fill_up(bool bytes) {
    const std::vector<char> block(4096, '\xEE');
    int fd = ::open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    while (bytes && fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    for (int i = 0; !bytes && fd >= 0; ++i) {
        ::close(fd);
        fd = ::open(("filler" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    }
    if (fd >= 0) ::close(fd);
}
