// Parts of a test run in a child process: as a player who is not root, for
// what the file system lets a player do (root may read and write any file),
// or under a ceiling that only a real hang reaches.
//
// The part returns its verdict as text, empty when all went as it expects;
// the test gets that text back, or a line saying how the child ended.
#pragma once

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Two users with no other part on this machine, for tests run as root.
constexpr uid_t nobody = 65534;
constexpr uid_t somebody = 65533;

inline bool running_as_root() {
    return ::geteuid() == 0;
}

// The user a player-side part runs as: `nobody` when the tests run as root,
// the tester otherwise.
inline uid_t player() {
    return running_as_root() ? nobody : ::geteuid();
}

// Runs `part` in a child that becomes `user` (and the group of the same
// number; root only) and that is taken for hung and ended after `ceiling`
// seconds, if one is given.
inline std::string in_child(const std::function<std::string()>& part,
                            std::optional<uid_t> user = std::nullopt, unsigned ceiling = 0) {
    int verdict[2];
    if (::pipe(verdict) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(verdict[0]);
        if (ceiling) ::alarm(ceiling);
        if (user && *user != ::geteuid()) {
            gid_t group = gid_t(*user);
            if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(*user) != 0)
                ::_exit(3);
        }
        std::string text = part();
        bool sent = ::write(verdict[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(verdict[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(verdict[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, size_t(got));
    }
    ::close(verdict[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return "the child ended by signal " + std::to_string(WTERMSIG(status)) +
               (WTERMSIG(status) == SIGALRM ? " (hung past its ceiling)" : "");
    if (WEXITSTATUS(status) == 3) return "the child could not become the player";
    if (WEXITSTATUS(status) != 0)
        return "the child ended with " + std::to_string(WEXITSTATUS(status));
    return text;
}

// Runs `part` as the player (see player()).
inline std::string as_player(const std::function<std::string()>& part) {
    return in_child(part, player());
}
