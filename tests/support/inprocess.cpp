/*
 * Forks the test process and runs the program in the child, where a check can reach the program's
 * memory directly. The idle handler feeds the script one driver line at a time and runs the checks
 * that stand between them. Failures travel back as marked lines on standard error, through a pipe
 * that the parent reads to its end before it collects the exit code.
 */
#include "inprocess.h"

#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "host/headless/headless.h"
#include "process.h"
#include "run/run.h"
#include "script_log.h"
#include "script.h"
#include "zandorix.h"

namespace testing_support {

namespace {

// In the child: runs the program, with checks between the commands. Failures
// go to standard error one a line, marked so that the parent can find them.
[[noreturn]] void child(const std::string& script, const Check& check) {
    std::istringstream lines(script);
    headless::set_idle_handler([&]() {
        std::string line;
        // Checks in a row all run within one idle call; the first driver line ends the call, so
        // the program can act on it before the next check.
        while (std::getline(lines, line)) {
            if (line.rfind("check ", 0) == 0) {
                std::string name = line.substr(6);
                std::string failure = check(name);
                if (!failure.empty())
                    std::fprintf(stderr, "FAILED %s: %s\n", name.c_str(), failure.c_str());
                continue;
            }
            driver::Script(driver::lines_of(line)).next();
            return true;
        }
        return false;
    });
    int code = run::run_program(WINMAIN);
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit skips the exit handlers and static destructors copied from the test process, so the
    // streams have to be flushed by hand first.
    _exit(code);
}

// The lines of `script` that are the driver's, without the checks.
std::string driver_lines(const std::string& script) {
    std::istringstream lines(script);
    std::string out;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("check ", 0) != 0) out += line + "\n";
    return out;
}

} // namespace

InProcess run_in_process(const std::string& script, const Check& check) {
    int err_pipe[2];
    if (pipe(err_pipe) != 0) return {};
    TempDir tmp;
    const std::string& dir = tmp.path();
    log_script(driver_lines(script), dir);
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(err_pipe[0]);
        dup2(err_pipe[1], 2);
        if (chdir(dir.c_str()) != 0) _exit(126);
        child(script, check);
    }
    // As long as the parent holds a write end itself, read never reports the end of the pipe.
    close(err_pipe[1]);
    InProcess result;
    char buf[4096];
    for (ssize_t n; (n = read(err_pipe[0], buf, sizeof buf)) > 0;)
        result.err.append(buf, size_t(n));
    close(err_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // A line "FAILED tiles: wrong" becomes the entry "tiles: wrong". Of a failure text with
    // several lines, the later ones stay in err alone.
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("FAILED ", 0) == 0) result.failures.push_back(line.substr(7));
    return result;
}

} // namespace testing_support
