/*
 * Runs a program as a child with its three standard streams on pipes, and gives each test a
 * temporary directory to run it in. After the fork the parent closes the pipe ends that belong to
 * the child, then feeds the input and collects both outputs in one poll loop. The loop ends when
 * both outputs are closed, and only then is the child waited for.
 */
#include "process.h"

#include "script_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() {
        // Kept from every other child, so that runs at once in several threads
        // each see the end of their own input.
        if (pipe2(fd, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    }
    ~Pipe() {
        close_end(0);
        close_end(1);
    }
    // May be called twice on the same end: the -1 makes the second call do nothing. The poll loop
    // reads the same -1 as "this stream is finished".
    void close_end(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

} // namespace

Run run_process(const std::string& program, const std::vector<std::string>& args,
                std::string_view input, const std::string& workdir) {
    // This holds for the whole test process and stays so after the return. An ignored signal also
    // stays ignored across execv, so the program starts with it ignored.
    std::signal(SIGPIPE, SIG_IGN); // a program that ends early must not end the test
    Pipe in, out, err;
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The copies made by dup2 do not carry the close-on-exec flag, so streams 0 to 2 survive
        // execv.
        dup2(in.fd[0], 0);
        dup2(out.fd[1], 1);
        dup2(err.fd[1], 2);
        for (int fd : {in.fd[0], in.fd[1], out.fd[0], out.fd[1], err.fd[0], err.fd[1]})
            close(fd);
        if (chdir(workdir.c_str()) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv failed. The test sees 127 as the exit code, or 126 when the
        // working directory could not be entered.
        _exit(127);
    }
    // With its own copies of the write ends open, the parent would never see the end of the
    // outputs and the loop would not finish.
    in.close_end(0);
    out.close_end(1);
    err.close_end(1);

    Run run;
    size_t written = 0;
    if (input.empty()) in.close_end(1);
    while (out.fd[0] >= 0 || err.fd[0] >= 0) {
        pollfd fds[3];
        int n = 0;
        // Only open pipes are polled, packed from index 0, so the places change: once stdout is
        // closed, stderr is at 0 and stdin at 1. An index of -1 means not polled in this round.
        int out_i = -1, err_i = -1, in_i = -1;
        if (out.fd[0] >= 0) fds[out_i = n++] = {out.fd[0], POLLIN, 0};
        if (err.fd[0] >= 0) fds[err_i = n++] = {err.fd[0], POLLIN, 0};
        if (in.fd[1] >= 0) fds[in_i = n++] = {in.fd[1], POLLOUT, 0};
        if (poll(fds, nfds_t(n), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        auto drain = [](int i, pollfd* f, Pipe& p, std::string& into) {
            // A closed pipe may report POLLHUP without POLLIN. The read must still happen then,
            // because its result of 0 is what closes our end and lets the loop end.
            if (i < 0 || !(f[i].revents & (POLLIN | POLLHUP | POLLERR))) return;
            char buf[4096];
            ssize_t got = read(p.fd[0], buf, sizeof buf);
            if (got <= 0)
                p.close_end(0);
            else
                into.append(buf, size_t(got));
        };
        drain(out_i, fds, out, run.out);
        drain(err_i, fds, err, run.err);
        // Closing after the last byte gives the program its end of input. A failed write, as when
        // the program no longer reads, drops the rest of the input.
        if (in_i >= 0 && (fds[in_i].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t put = write(in.fd[1], input.data() + written, input.size() - written);
            if (put <= 0)
                in.close_end(1);
            else if ((written += size_t(put)) == input.size())
                in.close_end(1);
        }
    }
    // The outputs can close before all input is written. A child still reading would then wait for
    // more while waitpid waits for the child.
    in.close_end(1);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by SIGABRT (6) gives 134.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

#ifdef ZANDORIX_HEADLESS
Run run_headless(std::string_view script, const std::string& workdir) {
    // Logged before the run, since the log also copies the files of the directory as they are at
    // the start.
    log_script(script, workdir);
    return run_process(ZANDORIX_HEADLESS, {}, script, workdir);
}
#endif

// An empty line counts, and so does a last line without a line end: "a\n\nb" gives "a", "" and
// "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp writes the final name over the X's in place, so
    // path_ then holds the real path.
    path_ = std::string(base && *base ? base : "/tmp") + "/zandorix-test-XXXXXX";
    if (!mkdtemp(path_.data())) throw std::runtime_error("mkdtemp failed");
}

TempDir::~TempDir() {
    // A test may leave files it made unwritable; the directory goes all the same.
    std::error_code ec;
    // With an error code passed in, neither call throws for a file system error, which would end
    // the process if it left a destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support
