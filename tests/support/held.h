// Another copy of the program at work, held at the entry of a system call: a
// child process traced from the test, so that two saves can be made to meet
// at the worst moment (one about to rename, another about to write).
#pragma once

#include <csignal>
#include <functional>
#include <initializer_list>
#include <string>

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
// The system calls that pause a program: it is waiting for something.
inline const std::initializer_list<long> sleeping = {
#ifdef SYS_nanosleep
    SYS_nanosleep,
#endif
    SYS_clock_nanosleep};

class Held {
  public:
    // Starts a child that runs `work` and holds it as it enters any of `calls`.
    Held(const std::function<void()>& work, std::initializer_list<long> calls) {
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
        run_to(calls);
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

    void run_to(std::initializer_list<long> calls) {
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, pid_, nullptr, reinterpret_cast<void*>(long(signal))) != 0)
                return;
            if (!wait_stop()) return;
            signal = 0;
            if (WSTOPSIG(status_) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status_); // the child's own signal goes through
                continue;
            }
            __ptrace_syscall_info info{};
            if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid_, reinterpret_cast<void*>(sizeof info),
                         &info) <= 0)
                return;
            if (info.op != PTRACE_SYSCALL_INFO_ENTRY) continue;
            for (long call : calls) {
                if (long(info.entry.nr) == call) {
                    held_ = true;
                    return;
                }
            }
        }
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    bool held_ = false;
};
