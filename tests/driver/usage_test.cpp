// What the driver says of itself: --help, a command line it does not take,
// and the line that greets commands typed at a terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "scripts.h"

using namespace testing_support;

namespace {

// The rows of the first table in `text` after the line `heading`.
std::vector<std::string> table_after(const std::string& text, const std::string& heading) {
    std::vector<std::string> rows;
    // An empty heading means the search starts at the top, so the first table of the whole text is
    // taken; otherwise a line must equal the heading exactly.
    bool in_section = heading.empty();
    for (const std::string& line : lines_of(text)) {
        if (line == heading) in_section = true;
        if (!in_section) continue;
        // Text between the heading and the table is passed over while no row has been found; after
        // that, the first line that is not a row ends the table, so later tables stay out.
        if (line.rfind("|", 0) == 0)
            rows.push_back(line);
        else if (!rows.empty())
            break;
    }
    return rows;
}

std::string read_file(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so the caller's comparisons have to
    // catch it.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool empty_dir(const std::string& dir) {
    return std::filesystem::is_empty(dir);
}

// Runs the driver with a terminal as its standard input: `typed` is what the
// player types (a Ctrl+D at the start of a line ends the input), standard
// output and standard error go to files.
testing_support::Run run_on_terminal(const std::string& typed, const std::string& dir) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {};
    // ptsname returns a static buffer, hence the copy.
    std::string slave = ptsname(master);
    std::string out = dir + "/out", err = dir + "/err";
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(slave.c_str(), O_RDWR | O_NOCTTY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit leaves without running the exit handlers or flushing the stdio buffers that the
        // child inherited from the test. 126 marks a failed setup, 127 below a failed exec.
        if (in < 0 || o < 0 || e < 0 || chdir(dir.c_str()) != 0) _exit(126);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        // The guard spares descriptors 0 to 2, which now are the driver's standard streams.
        for (int fd : {in, o, e, master})
            if (fd > 2) close(fd);
        execl(ZANDORIX_HEADLESS, ZANDORIX_HEADLESS, static_cast<char*>(nullptr));
        _exit(127);
    }
    testing_support::Run run;
    if (pid > 0 && write(master, typed.data(), typed.size()) == ssize_t(typed.size())) {
        int status = 0;
        waitpid(pid, &status, 0); // the driver ends at the Ctrl+D
        // A death by signal is told apart as 128 plus its number: an abort, signal 6, gives 134.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = read_file(out);
        run.err = read_file(err);
    }
    // Closed only after the wait, since closing the master earlier would hang up the terminal
    // while the driver may still be reading it.
    close(master);
    return run;
}

} // namespace

TEST(Usage, HelpListsTheCommandsOfItsDocumentAndStartsNothing) {
    TempDir tmp;
    const std::string& dir = tmp.path();
    // The dump on standard input is bait: had the driver read it, a "{" would show in the output.
    testing_support::Run r = run_process(ZANDORIX_HEADLESS, {"--help"}, "dump\n", dir);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("usage: zandorix-headless", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("{"), std::string::npos) << "no command was read";
    EXPECT_TRUE(empty_dir(dir)) << "the program did not start (it writes its score file)";

    std::vector<std::string> help = table_after(r.out, "");
    std::vector<std::string> readme =
        table_after(read_file(ZANDORIX_SOURCE_DIR "/docs/driver.md"), "## Commands");
    // Without this, two empty tables would compare equal, for instance when the document cannot be
    // read or its heading has changed.
    ASSERT_GT(readme.size(), 10u);
    EXPECT_EQ(help, readme) << "the driver's document holds a copy of its --help";
    for (const char* command : {"`wait MS`", "`tile N`", "`dump`", "`shot FILE`"})
        EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

class UnknownArguments : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UnknownArguments, GetOneLineOfUsageAndExitTwo) {
    TempDir tmp;
    const std::string& dir = tmp.path();
    testing_support::Run r = run_process(ZANDORIX_HEADLESS, GetParam(), "dump\n", dir);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "") << "no help, no command read";
    std::vector<std::string> err = lines_of(r.err);
    ASSERT_EQ(err.size(), 1u) << r.err;
    EXPECT_EQ(err[0].rfind("zandorix-headless: ", 0), 0u) << err[0];
    // The message has to quote the first argument, even in the case where --help is refused
    // because another argument follows it.
    EXPECT_NE(err[0].find("'" + GetParam()[0] + "'"), std::string::npos) << err[0];
    EXPECT_NE(err[0].find("usage: zandorix-headless [--help]"), std::string::npos) << err[0];
    EXPECT_TRUE(empty_dir(dir)) << "the program did not start";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownArguments,
                         testing::Values(std::vector<std::string>{"--frob"},
                                         std::vector<std::string>{"-x"},
                                         std::vector<std::string>{"script.txt"},
                                         std::vector<std::string>{"--help", "more"}));

// The width and height a PNG file's header gives.
std::pair<uint32_t, uint32_t> png_size(const std::string& png) {
    auto word = [&png](size_t at) {
        uint32_t v = 0;
        // PNG stores these numbers with the high byte first: 00 00 01 AA gives 1 << 8 | 0xAA =
        // 426. The cast keeps a byte such as AA from being sign-extended over the higher bits, and
        // the size check makes an empty file read as 0.
        for (size_t i = at; i < at + 4 && i < png.size(); ++i)
            v = v << 8 | static_cast<unsigned char>(png[i]);
        return v;
    };
    // The 8-byte signature and the length and type of the IHDR chunk, 4 bytes each, come first, so
    // the width is at 16 and the height at 20.
    return {word(16), word(20)};
}

TEST(Usage, DesktopSetsTheDesktopsSizeFromTheStartAndRefusesWhatIsNoSize) {
    TempDir tmp;
    testing_support::Run r =
        run_process(ZANDORIX_HEADLESS, {"--desktop", "240x426"}, "shot d.png\n", tmp.path());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(png_size(read_file(tmp.path() + "/d.png")), std::make_pair(240u, 426u));
    // 63 and 8193 are well formed but refused for their value; the others fail by their form, down
    // to a leading space and a capital X.
    for (const char* bad :
         {"240", "240x", "x426", "63x426", "240x8193", "240x426x1", " 240x426", "240X426"}) {
        // A new directory for each value, because the emptiness check must speak of this run alone
        // and the first one already holds the picture.
        TempDir none;
        testing_support::Run refused =
            run_process(ZANDORIX_HEADLESS, {"--desktop", bad}, "dump\n", none.path());
        EXPECT_EQ(refused.exit_code, 2) << bad;
        EXPECT_EQ(refused.out, "") << bad;
        std::vector<std::string> err = lines_of(refused.err);
        ASSERT_EQ(err.size(), 1u) << refused.err;
        EXPECT_NE(err[0].find("'" + std::string(bad) + "'"), std::string::npos) << err[0];
        EXPECT_TRUE(empty_dir(none.path())) << bad << ": the program did not start";
    }
}

TEST(Usage, ATerminalIsToldHowToStartAndAPipeIsNot) {
    TempDir tmp;
    const std::string& dir = tmp.path();
    // Ctrl+D ends the input only on an empty line, so it has to follow the newline.
    testing_support::Run typed = run_on_terminal("dump\n\x04", dir);
    std::vector<std::string> err = lines_of(typed.err);
    ASSERT_EQ(err.size(), 1u) << typed.err;
    for (const char* part : {"terminal", "`key Enter`", "`dump`", "--help", "Ctrl+D"})
        EXPECT_NE(err[0].find(part), std::string::npos) << part << " in: " << err[0];
    std::vector<std::string> out = lines_of(typed.out);
    // The terminal's echo of the typed text goes to the master side, not into the output file,
    // which leaves just the dump's line.
    ASSERT_EQ(out.size(), 1u) << "the typed dump, read from the terminal";
    EXPECT_EQ(out[0].rfind("{", 0), 0u) << out[0];

    // The temporary directory lives until the end of this full expression, so it outlasts the run.
    testing_support::Run piped = run_headless("dump\n", TempDir());
    EXPECT_EQ(piped.err, "") << "nothing but the script's own output on a pipe";
    EXPECT_EQ(lines_of(piped.out).size(), 1u);
}
