// Another copy of the program at work, held at the entry of a system call: a
// child process traced from the test, so that two saves can be made to meet
// at the worst moment (one about to rename, another about to write), or
// watched to its end, so that a test sees in which order it wrote, synced
// and renamed its files.
#pragma once

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The system calls that rename a file, and those that write to one.
inline const std::initializer_list<long> renaming = {
#ifdef SYS_rename
    SYS_rename,
#endif
    SYS_renameat, SYS_renameat2};
inline const std::initializer_list<long> writing = {SYS_write, SYS_pwrite64, SYS_writev,
                                                    SYS_pwritev};
// The system calls that give a file a second name.
inline const std::initializer_list<long> linking = {
#ifdef SYS_link
    SYS_link,
#endif
    SYS_linkat};
// The system calls that sync a file's data to the disk.
inline const std::initializer_list<long> syncing = {SYS_fsync, SYS_fdatasync};

inline bool among(long call, std::initializer_list<long> calls) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A system call a watched child entered, with the files it names as
// absolute paths: the file of its descriptor (a write or a sync), or the
// two names of a rename or a link, from and to.
struct Call {
    long number = 0;
    std::vector<std::string> files;
};

// The system calls that pause a program: it is waiting for something.
inline const std::initializer_list<long> sleeping = {
#ifdef SYS_nanosleep
    SYS_nanosleep,
#endif
    SYS_clock_nanosleep};

class Held {
  public:
    // Starts a child that runs `work`, held before it begins.
    explicit Held(const std::function<void()>& work) {
        pid_ = ::fork();
        if (pid_ == 0) {
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(untraceable);
            ::raise(SIGSTOP);
            work();
            ::_exit(0);
        }
        if (pid_ < 0 || !wait_stop()) return;
        if (WSTOPSIG(status_) != SIGSTOP) return;
        ::ptrace(PTRACE_SETOPTIONS, pid_, nullptr,
                 reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)));
        held_ = true;
    }
    // Starts a child that runs `work` and holds it as it enters any of `calls`.
    Held(const std::function<void()>& work, std::initializer_list<long> calls) : Held(work) {
        if (held_) run_to([&](long call) { return among(call, calls); });
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { kill(); }

    // False when the child ended before it entered one of the calls.
    bool held() const { return held_; }
    // True when this system does not let a test trace its child.
    bool untraced() const {
        return ended() && WIFEXITED(status_) && WEXITSTATUS(status_) == untraceable;
    }

    // Lets the child go on, untraced, without waiting for it.
    void release() {
        if (!held_) return;
        ::ptrace(PTRACE_DETACH, pid_, nullptr, nullptr);
        held_ = false;
    }

    // Lets the child go on and waits for its end; true when it ended well.
    bool finish() {
        if (pid_ <= 0) return false;
        release();
        if (!wait_end()) return false;
        return ended() && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
    }

    // Lets the held child go on to its end, and gives each entry it made
    // into a call that `watched` accepts, in order; finish() then tells how
    // it ended.
    std::vector<Call> record(const std::function<bool(long)>& watched) {
        std::vector<Call> calls;
        while (held_) {
            long call = run_to(watched);
            if (held_) calls.push_back({call, files_of(call)});
        }
        return calls;
    }

    // Ends the child where it stands, as a crash or a kill would.
    void kill() {
        if (pid_ <= 0 || ended()) return;
        ::kill(pid_, SIGKILL);
        held_ = false;
        wait_end();
    }

  private:
    static constexpr int untraceable = 77;

    bool ended() const { return pid_ > 0 && ended_; }

    bool wait_stop() {
        while (::waitpid(pid_, &status_, 0) < 0)
            if (errno != EINTR) return false;
        if (WIFEXITED(status_) || WIFSIGNALED(status_)) ended_ = true;
        return !ended_;
    }

    bool wait_end() {
        while (!ended_) {
            if (::waitpid(pid_, &status_, 0) < 0 && errno != EINTR) return false;
            ended_ = WIFEXITED(status_) || WIFSIGNALED(status_);
        }
        return true;
    }

    // Lets the child go on until it enters a call that `wanted` accepts,
    // and holds it there; the call's number, or -1 when the child ended first.
    long run_to(const std::function<bool(long)>& wanted) {
        held_ = false;
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, pid_, nullptr, reinterpret_cast<void*>(long(signal))) != 0)
                return -1;
            if (!wait_stop()) return -1;
            signal = 0;
            if (WSTOPSIG(status_) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status_); // the child's own signal goes through
                continue;
            }
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, reinterpret_cast<void*>(sizeof info_),
                         &info_) <= 0)
                return -1;
            if (info_.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
            if (wanted(long(info_.entry.nr))) {
                held_ = true;
                return long(info_.entry.nr);
            }
        }
    }

    // The files that the call the child is held at names.
    std::vector<std::string> files_of(long call) const {
        const auto& a = info_.entry.args;
        if (!among(call, renaming) && !among(call, linking))
            return {link("fd/" + std::to_string(int(a[0])))};
#ifdef SYS_rename
        if (call == SYS_rename) return {path_at(AT_FDCWD, a[0]), path_at(AT_FDCWD, a[1])};
#endif
#ifdef SYS_link
        if (call == SYS_link) return {path_at(AT_FDCWD, a[0]), path_at(AT_FDCWD, a[1])};
#endif
        // renameat, renameat2, linkat
        return {path_at(int(a[0]), a[1]), path_at(int(a[2]), a[3])};
    }

    // Where a link of the child's /proc directory points.
    std::string link(const std::string& name) const {
        std::string proc = "/proc/" + std::to_string(pid_) + "/" + name;
        char target[4096];
        ssize_t n = ::readlink(proc.c_str(), target, sizeof target);
        return n < 0 ? "?" : std::string(target, size_t(n));
    }

    // A path the child passed at `address`, from the directory `dir` names.
    std::string path_at(int dir, unsigned long long address) const {
        std::string path;
        for (;; address += sizeof(long)) {
            errno = 0;
            long word = ::ptrace(PTRACE_PEEKDATA, pid_, reinterpret_cast<void*>(address), nullptr);
            if (errno != 0) return "?";
            char bytes[sizeof word];
            std::memcpy(bytes, &word, sizeof word);
            const char* end = std::find(bytes, bytes + sizeof word, '\0');
            path.append(bytes, size_t(end - bytes));
            if (end != bytes + sizeof word) break;
        }
        if (path.starts_with('/')) return path;
        return link(dir == AT_FDCWD ? "cwd" : "fd/" + std::to_string(dir)) + "/" + path;
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    bool held_ = false;
    __ptrace_syscall_info info_{}; // the call the child was last held at
};
