// Whole copies of the program (the headless driver) sharing one folder's
// high-score file, as a player's copies do: one after the other, several at
// once, on a disk that is full, and one told to end while its entry dialog
// is open. Every row a copy saves must be in the file afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child.h"
#include "files.h"
#include "own_file_system.h"
#include "process.h"

namespace {

using testing_support::run_headless;
using testing_support::TempDir;

const std::string hi_file = "ZANDORIX.HSC";

// A board of one pair, dealt once the About box is closed.
const std::string one_pair = "key Enter\nmenu 110\ntype 2\nkey Tab\ntype 1\npress 1\n";

// The pair turned `seconds` apart (the score is 50 less a point a second),
// the "Well Done!" box closed and `name` typed into the entry dialog.
std::string won_and_named(int seconds, const std::string& name) {
    return "tile 0\nwait " + std::to_string(seconds * 1000) + "\ntile 1\npress 1\ntype " + name +
           "\n";
}

// Then OK, the table closed, and a new deal.
const std::string saved_and_dealt = "press 1\npress 1\nmenu 101\n";

// A script that saves one row for each name.
std::string saving(const std::vector<std::string>& names) {
    std::string s = one_pair;
    for (size_t i = 0; i < names.size(); ++i)
        s += won_and_named(int(i % 40), names[i]) + saved_and_dealt;
    return s;
}

// The names in the rows of the table in `dir`.
std::set<std::string> names_in(const std::string& dir) {
    const Bytes file = read_bytes(dir + "/" + hi_file);
    std::set<std::string> names;
    for (size_t row = 0; row < 10 && 54 * row + 23 <= file.size(); ++row) {
        const char* name = reinterpret_cast<const char*>(file.data() + 54 * row + 2);
        names.insert(std::string(name, strnlen(name, 21)));
    }
    names.erase("");
    return names;
}

// A copy that runs while the test gives it commands, one piece at a time.
class Copy {
  public:
    explicit Copy(const std::string& dir) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            if (::chdir(dir.c_str()) != 0) ::_exit(126);
            ::execl(ZANDORIX_HEADLESS, ZANDORIX_HEADLESS, nullptr);
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy() {
        if (to_ >= 0) ::close(to_);
        if (from_ >= 0) ::close(from_);
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }

    // Gives it `commands` and a dump, and waits until it has carried them out.
    bool run(const std::string& commands) {
        std::string text = commands + "dump\n";
        if (::write(to_, text.data(), text.size()) != ssize_t(text.size())) return false;
        for (char c; ::read(from_, &c, 1) == 1;)
            if (c == '\n') return true;
        return false;
    }
    // The end of its input.
    void end_input() {
        ::close(to_);
        to_ = -1;
    }
    void signal(int number) { ::kill(pid_, number); }
    // How it ended, as waitpid tells.
    int wait() {
        while (status_ < 0 && pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, 0) == pid_)
                status_ = status;
            else if (errno != EINTR)
                break;
        }
        return status_;
    }

  private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    int status_ = -1;
};

class Copies : public ::testing::Test {
  protected:
    void SetUp() override { write_bytes(dir_.path() + "/" + hi_file, Bytes(540, 0)); }
    TempDir dir_;
};

TEST_F(Copies, OneSavingAfterAnotherStartedKeepsBothRows) {
    Copy bob(dir_);
    ASSERT_TRUE(bob.run(one_pair)); // started, with the table as it was

    ASSERT_EQ(run_headless(saving({"Alice"}), dir_).exit_code, 0);
    ASSERT_TRUE(bob.run(won_and_named(3, "Bob") + saved_and_dealt));
    bob.end_input();

    EXPECT_TRUE(WIFEXITED(bob.wait()) && WEXITSTATUS(bob.wait()) == 0);
    EXPECT_EQ(names_in(dir_), (std::set<std::string>{"Alice", "Bob"}));
}

// Each round the copies start at once on an empty table and save rows that
// all fit in its ten; every one must be there at the end.
TEST_F(Copies, SavingAtOnceLoseNoRow) {
    constexpr int rounds = 20;
    for (int copies : {2, 4, 8}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        const int rows = 10 / copies;
        int lost = 0, saved = 0;
        for (int round = 0; round < rounds; ++round) {
            write_bytes(dir_.path() + "/" + hi_file, Bytes(540, 0));
            std::vector<std::string> all;
            std::vector<std::thread> running;
            std::vector<int> exits(size_t(copies), -1);
            for (int c = 0; c < copies; ++c) {
                std::vector<std::string> names;
                for (int r = 0; r < rows; ++r)
                    names.push_back("copy " + std::to_string(c) + " row " + std::to_string(r));
                all.insert(all.end(), names.begin(), names.end());
                running.emplace_back([this, &exits, c, script = saving(names)] {
                    exits[size_t(c)] = run_headless(script, dir_).exit_code;
                });
            }
            for (std::thread& t : running)
                t.join();
            ASSERT_EQ(exits, std::vector<int>(size_t(copies), 0));
            const std::set<std::string> kept = names_in(dir_);
            for (const std::string& name : all)
                lost += kept.count(name) ? 0 : 1;
            saved += int(all.size());
        }
        EXPECT_EQ(lost, 0) << "lost " << lost << " of " << saved << " rows";
    }
}

// A disk with no room for the new file: the table is written over the old
// one, which takes no new block.
TEST_F(Copies, OnAFullDiskTheRowIsSavedAllTheSame) {
    struct Full {
        const char* what;
        const char* options;
        bool bytes; // what runs out
    };
    const Full cases[] = {
        {"no block left", "size=64k", true},
        {"no inode left", "size=64k,nr_inodes=16", false},
    };
    for (const Full& c : cases) {
        SCOPED_TRACE(c.what);
        std::string verdict = in_child([&] {
            if (std::string why = own_file_system(dir_.path(), c.options); !why.empty()) return why;
            write_bytes(hi_file, Bytes(540, 0));
            fill_up(c.bytes);
            if (run_headless(saving({"Ada"}), dir_).exit_code != 0)
                return std::string("the copy failed");
            if (names_in(dir_) != std::set<std::string>{"Ada"})
                return std::string("the row is lost");
            for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
                if (e.path().filename().string().starts_with("~W16"))
                    return std::string("the new file is left behind");
            return std::string();
        });
        if (verdict.starts_with("no namespace")) GTEST_SKIP() << verdict;
        EXPECT_EQ(verdict, "");
    }
}

// Told to end while its game's row is being named, a copy saves the row
// with the name typed so far, then ends by that signal; told at the
// "Well Done!" box, before the entry dialog, it saves the row unnamed.
TEST_F(Copies, ACopyToldToEndBeforeItsRowIsNamedSavesTheRow) {
    struct Moment {
        const char* what;
        std::string commands;
        std::string name;
    };
    const Moment moments[] = {
        {"in the entry dialog", one_pair + won_and_named(2, "Car"), "Car"},
        {"at the \"Well Done!\" box", one_pair + "tile 0\nwait 2000\ntile 1\n", ""},
    };
    for (const Moment& m : moments) {
        for (int number : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(m.what) + ", " + strsignal(number));
            write_bytes(dir_.path() + "/" + hi_file, Bytes(540, 0));
            Copy copy(dir_);
            ASSERT_TRUE(copy.run(m.commands));

            copy.signal(number);
            int status = copy.wait();

            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << status;
            const Bytes file = read_bytes(dir_.path() + "/" + hi_file);
            ASSERT_EQ(file.size(), 540u);
            EXPECT_EQ(file[0] | file[1] << 8, 48); // two seconds between the tiles
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data() + 2)), m.name);
        }
    }
}

} // namespace
