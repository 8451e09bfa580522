/*
 * Turns a signal into a readable pipe, with state shared by the whole process. catch_end_signals
 * makes the pipe before it installs the handler, which writes to it; end_as_signalled later raises
 * the first signal kept.
 */
#include "host/shared/end_signals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace hostshared {

namespace {

constexpr int caught[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t first_signal = 0;
int pipe_ends[2] = {-1, -1};

void on_end_signal(int signal) {
    // The write may change errno under the code that the signal interrupted.
    int saved = errno;
    if (first_signal == 0) first_signal = signal;
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(pipe_ends[1], &byte, 1); // full: one is enough
    errno = saved;
}

} // namespace

int catch_end_signals() {
    if (pipe_ends[0] >= 0) return pipe_ends[0];
    // The handler never waits on a full pipe; a reader may wait on an empty one.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0 || ::fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK) != 0) {
        pipe_ends[0] = pipe_ends[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = on_end_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : caught)
        ::sigaction(signal, &action, nullptr);
    return pipe_ends[0];
}

void end_as_signalled() {
    int signal = first_signal;
    if (signal == 0) return;
    // The default action must be back before the raise, or the handler would run again and the
    // process live on.
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
}

} // namespace hostshared
