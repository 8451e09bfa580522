// The run-time library the program is built on: its generator, its clock
// and calendar, its numbers read and written in the "C" manner, its files
// and its temporary files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "child.h"
#include "files.h"
#include "held.h"
#include "host/headless/headless.h"
#include "kernel/crt_state.h"
#include "run/run.h"

#include <crt.h>

namespace {

namespace crt = win16::crt;

// Each call goes on from where the generator stands, so two calls without a reseed give
// consecutive stretches of one sequence.
std::vector<int> draws(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i)
        values.push_back(crt::rand());
    return values;
}

TEST(Crt, RandGivesTheSequenceOfItsSeed) {
    const std::vector<int> from_one = {16838, 5758,  10113, 17515, 31051,
                                       5627,  23010, 7419,  16212, 4086};
    const std::vector<int> from_zero = {0,     21468, 9988,  22117, 3498,
                                        16927, 16045, 19741, 12122, 8410};

    // Every list must match from its first value: reset and srand have to set the whole state,
    // whatever was drawn before. Seed 0 is a seed in its own right and not another way to say 1.
    crt::reset(); // as at program start: before any srand the seed is 1
    EXPECT_EQ(draws(10), from_one);
    crt::srand(0);
    EXPECT_EQ(draws(10), from_zero);
    crt::srand(1);
    EXPECT_EQ(draws(10), from_one);
}

// A program that answers the first value its generator gives.
int PASCAL first_draw(HINSTANCE, HINSTANCE, LPSTR, int) {
    return crt::rand();
}

TEST(Crt, EveryRunOfAProgramStartsTheGeneratorAfresh) {
    // The seed 999 would change the first draw if a run inherited the caller's generator. The
    // second run shows that a draw made inside one run does not carry over to the next either.
    crt::srand(999);
    EXPECT_EQ(run::run_program(first_draw), 16838);
    EXPECT_EQ(run::run_program(first_draw), 16838);
}

// The calendar counts seconds and the clock milliseconds: 2500 ms after 725846400 the clock reads
// 2500, while the time is 725846402 because the half second is dropped. The time is the same
// whether the caller passes a place to store it or null.
TEST(Crt, ClockAndTimeComeFromTheHost) {
    headless::reset();
    headless::set_calendar(725846400);
    headless::pass_time(2500);
    host::wait_event(2500);

    EXPECT_EQ(crt::clock(), 2500);
    crt::time_t stored = 0;
    EXPECT_EQ(crt::time(&stored), 725846402);
    EXPECT_EQ(stored, 725846402);
    EXPECT_EQ(crt::time(nullptr), 725846402);
}

struct Number {
    const char* text;
    double value;
};

TEST(Crt, AtofReadsADecimalNumberAtTheStart) {
    // Reading stops at the first character that cannot continue a decimal number: "1,5" ends at
    // the comma, "1e" keeps its 1 because no exponent digits follow, and "0x10" is the 0 before
    // the x. Words such as "inf" and "nan" are no numbers here, and "1e-400" is too small for a
    // double and becomes 0.
    const Number numbers[] = {
        {"0.7", 0.7},  {"  -2.5e1x", -25.0}, {"+.5", 0.5},    {"1,5", 1.0},
        {"10.", 10.0}, {"1e", 1.0},          {"3e+2", 300.0}, {"", 0.0},
        {".", 0.0},    {"-", 0.0},           {"abc", 0.0},    {"inf", 0.0},
        {"nan", 0.0},  {"0x10", 0.0},        {"1e-400", 0.0}, {"\t\n 42", 42.0},
    };
    // The comparison is exact on purpose: atof has to give the same double that the compiler makes
    // of the literal, not one close to it.
    for (const Number& n : numbers)
        EXPECT_EQ(crt::atof(n.text), n.value) << '"' << n.text << '"';
    // A number too large for a double gives infinity with the sign of the text, not the largest
    // finite value.
    EXPECT_EQ(crt::atof("1e400"), HUGE_VAL);
    EXPECT_EQ(crt::atof("-1e400"), -HUGE_VAL);
}

// Leading blanks and one sign are accepted, the digits end at the first other character, and a
// text without digits at its start gives 0.
TEST(Crt, AtoiReadsDecimalDigitsAtTheStart) {
    EXPECT_EQ(crt::atoi(" -123abc"), -123);
    EXPECT_EQ(crt::atoi("+7"), 7);
    EXPECT_EQ(crt::atoi("x1"), 0);
}

TEST(Crt, SprintfFormatsTheDisplayTimeWithOneDecimal) {
    // The value 699 is the rounding case: 0.699 to one decimal is "0.7", where cutting off would
    // give "0.6". Each expected text has at least three characters, so the width 3 in the format
    // adds no padding.
    const std::pair<short, const char*> times[] = {
        {1000, "1.0"}, {100, "0.1"}, {699, "0.7"}, {10000, "10.0"}, {2500, "2.5"}};
    for (auto [ms, text] : times) {
        char buffer[14];
        // The result is the number of characters without the terminating zero, hence the
        // comparison with strlen.
        EXPECT_EQ(crt::sprintf(buffer, "%3.1f", ms / 1000.0f), int(std::strlen(text)));
        EXPECT_STREQ(buffer, text) << ms;
    }
}

using CrtFiles = InTempDir;

TEST_F(CrtFiles, ReadAndWriteEveryByteUntranslated) {
    // All 256 byte values and then a CR LF pair, 258 bytes in all. A text mode that changed line
    // ends or stopped at a control character would alter the length or the content.
    Bytes bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(uint8_t(i));
    bytes.push_back('\r');
    bytes.push_back('\n');

    crt::FILE* out = crt::fopen("data", "w"); // binary even without "b"
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(crt::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    // The stream is flushed before _commit, which works on the descriptor and cannot reach bytes
    // still waiting in the stream's buffer.
    EXPECT_EQ(crt::fflush(out), 0);
    EXPECT_EQ(crt::_commit(crt::fileno(out)), 0);
    EXPECT_EQ(crt::fclose(out), 0);
    EXPECT_EQ(read_bytes("data"), bytes);

    // The read asks for 300 bytes where the file has 258, so it must come back short. The 0xEE at
    // index 258 shows that nothing was stored past the last byte read.
    Bytes back(300, 0xEE);
    crt::FILE* in = crt::fopen("data", "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(crt::fread(back.data(), 1, back.size(), in), bytes.size());
    EXPECT_EQ(crt::fclose(in), 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
    EXPECT_EQ(back[bytes.size()], 0xEE);

    // Cleared first, so that ENOENT can only come from this open and not from an earlier call.
    errno = 0;
    EXPECT_EQ(crt::fopen("missing", "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

// A plain open of a pipe with nobody at its other end waits, so the opens are made in a child and
// not in the test's own process. The child answers with one line for each wrong case, and an empty
// text means that all of them held.
TEST_F(CrtFiles, OnlyPlainFilesOpenAndNoOpenWaits) {
    ASSERT_EQ(::mkfifo("pipe", 0644), 0);
    std::filesystem::create_directory("folder");
    struct Case {
        const char* name;
        const char* mode;
        int error;
    };
    // The modes matter as much as the names: a pipe is refused for reading, updating and writing
    // alike. "r+b" does not create a missing file, and an unknown mode letter is EINVAL.
    const Case cases[] = {
        {"pipe", "rb", EACCES},      {"pipe", "r+b", EACCES},     {"pipe", "wb", EACCES},
        {"folder", "rb", EACCES},    {"/dev/null", "rb", EACCES}, {"/dev/null", "r+b", EACCES},
        {"/dev/null", "wb", EACCES}, {"missing", "r+b", ENOENT},  {"data", "q", EINVAL},
    };
    std::string verdict = in_child(
        [&cases] {
            std::string wrong;
            for (const Case& c : cases) {
                errno = 0;
                crt::FILE* fp = crt::fopen(c.name, c.mode);
                // A case fails in two ways: the file opened after all, or it was refused with a
                // different error.
                if (fp || errno != c.error)
                    wrong +=
                        std::string(c.name) + " " + c.mode + ": " + std::strerror(errno) + "\n";
                if (fp) crt::fclose(fp);
            }
            return wrong;
        },
        std::nullopt, 60);

    EXPECT_EQ(verdict, "");
    // The refused "wb" must not have put a plain file in the pipe's place.
    EXPECT_TRUE(std::filesystem::is_fifo("pipe"));
}

TEST_F(CrtFiles, ALinkIsReadThroughButNeverWrittenThrough) {
    write_bytes("data", Bytes{1, 2, 3});
    std::filesystem::create_symlink("data", "link");

    crt::FILE* in = crt::fopen("link", "rb");
    ASSERT_NE(in, nullptr);
    uint8_t back[3] = {};
    EXPECT_EQ(crt::fread(back, 1, 3, in), 3u);
    EXPECT_EQ(back[2], 3);
    crt::fclose(in);
    // Every mode that can write is tried, including "wb" and "w+b", which would empty the target
    // if the link were followed.
    for (const char* mode : {"r+b", "wb", "ab", "w+b"}) {
        errno = 0;
        EXPECT_EQ(crt::fopen("link", mode), nullptr) << mode;
        EXPECT_EQ(errno, ELOOP) << mode;
    }

    // Both ends are checked: the target keeps its bytes, and the link is still a link and was not
    // replaced by a new file.
    EXPECT_EQ(read_bytes("data"), (Bytes{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::is_symlink("link"));
}

TEST_F(CrtFiles, AReadThatFailsMarksTheFile) {
    write_bytes("data", Bytes{1, 2});
    std::filesystem::create_symlink("/proc/self/mem", "memory"); // its first bytes cannot be read
    char buffer[4];

    crt::FILE* good = crt::fopen("data", "rb");
    crt::FILE* bad = crt::fopen("memory", "rb");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    // Two bytes out of four is a plain end of file, and the other stream gives none because its
    // read failed. The counts alone do not tell these apart, so ferror must be 0 for the first and
    // nonzero for the second.
    EXPECT_EQ(crt::fread(buffer, 1, sizeof buffer, good), 2u);
    EXPECT_EQ(crt::fread(buffer, 1, sizeof buffer, bad), 0u);

    EXPECT_EQ(crt::ferror(good), 0);
    EXPECT_NE(crt::ferror(bad), 0);
    crt::fclose(good);
    crt::fclose(bad);
}

// ---- Temporary files -------------------------------------------------------------

class CrtTemporaryFiles : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        // A fixed mask makes the expected permissions independent of the environment: 0666 without
        // 022 is 0644. The previous mask is kept so that TearDown can restore it for the tests
        // that follow.
        umask_ = ::umask(022);
    }
    void TearDown() override {
        // Streams still open, for instance after a failed ASSERT, are closed before the base
        // class's TearDown runs.
        crt::reset();
        ::umask(umask_);
        InTempDir::TearDown();
    }

    // A temporary file left as a run that ended early leaves it.
    static std::string left_over() {
        // Twelve characters and the terminating zero: "~W16", four of its own, and ".TMP".
        char name[13];
        crt::FILE* fp = crt::_fcreattemp(name);
        EXPECT_NE(fp, nullptr);
        // Closing gives up the hold on the file but leaves it on disk, which is the state in which
        // _rmtmp removes it.
        if (fp) crt::fclose(fp);
        return name;
    }

  private:
    mode_t umask_ = 0;
};

// lstat describes a link itself and not its target. The mask 07777 keeps the set-id and sticky
// bits in view, and a file that cannot be examined gives mode_t(-1), which equals no masked mode.
mode_t permissions_of(const char* name) {
    struct stat st;
    return ::lstat(name, &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

TEST_F(CrtTemporaryFiles, EachIsANewFileWithANameOfItsOwn) {
    const std::regex form("~W16[0-9A-Z]{4}\\.TMP");
    std::vector<std::string> names;
    std::vector<crt::FILE*> files;
    for (int i = 0; i < 3; ++i) {
        char name[13];
        // The buffer starts without any zero, so a terminator at index 12 must have been written
        // by _fcreattemp. The name is used as a string only after that check.
        std::memset(name, 'x', sizeof name);
        crt::FILE* fp = crt::_fcreattemp(name);
        ASSERT_NE(fp, nullptr);
        ASSERT_EQ(name[12], '\0');
        EXPECT_TRUE(std::regex_match(name, form)) << name;
        EXPECT_EQ(std::filesystem::file_size(name), 0u);
        EXPECT_EQ(permissions_of(name), 0644u);
        names.push_back(name);
        files.push_back(fp);
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);

    // Each is a file of its own, open for writing and reading.
    for (size_t i = 0; i < files.size(); ++i)
        ASSERT_EQ(crt::fwrite(names[i].data(), 1, i + 1, files[i]), i + 1);
    // File i holds the first i + 1 characters of its own name: "~", "~W" and "~W1". Two streams
    // sharing one file would show in the lengths. The close comes first so that buffered bytes are
    // on disk when the file is read.
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(crt::fclose(files[i]), 0);
        EXPECT_EQ(read_bytes(names[i]), Bytes(names[i].begin(), names[i].begin() + long(i + 1)));
    }
}

TEST_F(CrtTemporaryFiles, RmtmpRemovesOnlyTheTemporaryFilesNobodyHolds) {
    const std::string gone = left_over();
    char held_name[13];
    crt::FILE* held = crt::_fcreattemp(held_name);
    ASSERT_NE(held, nullptr);
    // Names and things that are not temporary files of this user.
    write_bytes("target", Bytes{7});
    // Each name misses the form in one respect: the extension, the lower case letters, three
    // characters in place of four, the missing tilde, and no prefix at all.
    const std::vector<std::string> others = {"~W16ABCD.TXT", "~W16abcd.TMP", "~W16ABC.TMP",
                                             "W16ABCDE.TMP", "notes.TMP"};
    for (const std::string& name : others)
        write_bytes(name, Bytes{1});
    // These two have a fitting name but are no plain files. The link must neither be removed nor
    // lead the sweep to "target".
    std::filesystem::create_directory("~W16DDDD.TMP");
    std::filesystem::create_symlink("target", "~W16LINK.TMP");
    // Giving a file to another user takes root, so a stranger's temporary file is part of the test
    // only then.
    if (running_as_root()) {
        write_bytes("~W16NOBO.TMP", Bytes{2});
        ASSERT_EQ(::chown("~W16NOBO.TMP", nobody, nobody), 0);
    }
    const size_t before = entries().size();

    // Of everything in the folder, the closed leftover alone qualifies. The count of entries below
    // confirms that nothing else went with it.
    EXPECT_EQ(crt::_rmtmp(), 1);

    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(entries().size(), before - 1);
    EXPECT_EQ(read_bytes("target"), Bytes{7});
    // The file held open is still the one its holder writes.
    ASSERT_EQ(crt::fwrite("ok", 1, 2, held), 2u);
    ASSERT_EQ(crt::fflush(held), 0);
    EXPECT_EQ(read_bytes(held_name), (Bytes{'o', 'k'}));
    crt::fclose(held);
    EXPECT_EQ(crt::_rmtmp(), 1); // now it is a leftover too
    EXPECT_FALSE(std::filesystem::exists(held_name));
}

TEST_F(CrtTemporaryFiles, AFileTakenForALeftoverBeforeItIsLockedIsMadeAgain) {
    // The maker is held between making its file and locking it; a sweep
    // then removes the file, which the maker must not go on writing.
    Held maker(
        [] {
            // The child checks its work by name as well as by stream: writing to a file already
            // removed would succeed, but stat on the name would then fail or find another size. It
            // leaves by _exit, so the test program's own exit handlers do not run in the child.
            char name[13];
            crt::FILE* fp = crt::_fcreattemp(name);
            if (!fp || crt::fwrite("kept", 1, 4, fp) != 4 || crt::fflush(fp) != 0) ::_exit(1);
            struct stat st;
            if (::stat(name, &st) != 0 || st.st_size != 4) ::_exit(2);
            ::_exit(0);
        },
        {SYS_flock});
    if (maker.untraced()) GTEST_SKIP() << "this system lets no test trace its child";
    ASSERT_TRUE(maker.held());
    ASSERT_EQ(entries().size(), 1u);

    // The file exists but is not locked yet, so to the sweep it looks like any leftover and is
    // removed.
    EXPECT_EQ(crt::_rmtmp(), 1);
    EXPECT_TRUE(entries().empty());

    // Let go, the maker has to notice the loss and make a file again. One entry with the full text
    // shows that it wrote to a file that still has a name.
    EXPECT_TRUE(maker.finish());
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(read_bytes(entries()[0]), (Bytes{'k', 'e', 'p', 't'}));
}

TEST_F(CrtTemporaryFiles, CopyattrGivesThePermissionsOwnerAndGroupOfAnotherFile) {
    struct Case {
        mode_t mode, expected;
        bool other_owner;
    };
    // No expected mode is 0644, the one a temporary file starts with, so a copy that did nothing
    // would be noticed.
    const Case cases[] = {
        {0640, 0640, false},
        {0604, 0604, false},
        {04755, 0755, false}, // never a set-user-id bit
        {0600, 0600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode));
        // The case with another owner needs chown, which is for root, and is passed over for other
        // users.
        if (c.other_owner && !running_as_root()) continue;
        write_bytes("old", Bytes{1});
        ASSERT_EQ(::chmod("old", c.mode), 0);
        if (c.other_owner) {
            ASSERT_EQ(::chown("old", nobody, nobody), 0);
        }
        char name[13];
        crt::FILE* old = crt::fopen("old", "rb");
        crt::FILE* fp = crt::_fcreattemp(name);
        ASSERT_NE(old, nullptr);
        ASSERT_NE(fp, nullptr);

        EXPECT_EQ(crt::_fcopyattr(fp, old), 0);

        struct stat st;
        ASSERT_EQ(::stat(name, &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected);
        EXPECT_EQ(st.st_uid, c.other_owner ? nobody : ::geteuid());
        EXPECT_EQ(st.st_gid, c.other_owner ? nobody : ::getegid());
        crt::fclose(fp);
        crt::fclose(old);
        std::filesystem::remove(name);
        std::filesystem::remove("old");
    }
}

TEST_F(CrtTemporaryFiles, CopyattrFailsWhereTheOwnerCannotBeGiven) {
    if (running_as_root()) {
        // The folder is handed to the player, who could otherwise create no temporary file in it.
        ASSERT_EQ(::chown(".", player(), player()), 0);
    }
    std::string verdict = as_player([] {
        char name[13];
        crt::FILE* root_file = crt::fopen("/etc/passwd", "rb"); // root's, and no player's
        crt::FILE* fp = crt::_fcreattemp(name);
        if (!root_file || !fp) return std::string("cannot open");
        // The failure must be reported, and the new file must still belong to the player
        // afterwards. An empty answer means success.
        if (crt::_fcopyattr(fp, root_file) != -1) return std::string("copied an owner");
        struct stat st;
        if (::stat(name, &st) != 0 || st.st_uid != ::geteuid()) return std::string("changed owner");
        return std::string();
    });
    EXPECT_EQ(verdict, "");
}

TEST_F(CrtFiles, RenameReplacesTheFileOfTheNewName) {
    write_bytes("old", Bytes{1, 2, 3});
    write_bytes("new", Bytes{4, 5});

    // The file named "new" takes the name "old", whose former three bytes must be gone entirely
    // and not merely overwritten in part.
    EXPECT_EQ(crt::rename("new", "old"), 0);

    EXPECT_EQ(read_bytes("old"), (Bytes{4, 5}));
    EXPECT_FALSE(std::filesystem::exists("new"));
    EXPECT_EQ(crt::remove("old"), 0);
    EXPECT_EQ(crt::remove("old"), -1);
    EXPECT_EQ(crt::rename("gone", "old"), -1);
}

TEST_F(CrtFiles, RenamenewGivesANameOnlyWhereNoFileHasIt) {
    // Emptied first, so that the list at the end holds what this test causes: one entry for the
    // rename that succeeded and none for the refused one.
    headless::take_files_written();
    write_bytes("first", Bytes{1});
    write_bytes("second", Bytes{2});

    EXPECT_EQ(crt::_renamenew("first", "scores"), 0);
    EXPECT_EQ(crt::_renamenew("second", "scores"), -1);
    EXPECT_EQ(errno, EEXIST);

    EXPECT_EQ(read_bytes("scores"), Bytes{1});
    EXPECT_EQ(read_bytes("second"), Bytes{2});
    EXPECT_FALSE(std::filesystem::exists("first"));
    EXPECT_EQ(headless::take_files_written(), std::vector<std::string>{"scores"});
}

// Readers share a file; a lock that would empty the file first is refused.
TEST_F(CrtFiles, FsopenLetsReadersShareAndLocksOnlyWhatItDoesNotEmpty) {
    write_bytes("scores", Bytes{1, 2, 3});

    // Two streams that deny writing can be open together, and SH_DENYNO opens for update beside
    // them because it asks for no lock.
    crt::FILE* one = crt::_fsopen("scores", "rb", SH_DENYWR);
    crt::FILE* two = crt::_fsopen("scores", "rb", SH_DENYWR);
    crt::FILE* unlocked = crt::_fsopen("scores", "r+b", SH_DENYNO);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(unlocked, nullptr);
    // Opening with "wb" would empty the file before the lock could be had, so the combination is
    // refused as an invalid argument.
    EXPECT_EQ(crt::_fsopen("scores", "wb", SH_DENYRW), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(crt::_fsopen("scores", "rb", 0x30), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(crt::_fsopen("missing", "rb", SH_DENYWR), nullptr);
    EXPECT_EQ(errno, ENOENT);
    crt::fclose(one);
    crt::fclose(two);
    crt::fclose(unlocked);

    // The three earlier streams are closed by now, since a lock that denies both reading and
    // writing needs the file to itself.
    crt::FILE* alone = crt::_fsopen("scores", "r+b", SH_DENYRW);
    ASSERT_NE(alone, nullptr);
    unsigned char byte = 0;
    EXPECT_EQ(crt::fread(&byte, 1, 1, alone), 1u);
    // C requires a repositioning between a read and a write on one stream. It also sends the write
    // back to the first byte, giving 9, 2, 3 rather than 1, 9, 3.
    crt::rewind(alone);
    EXPECT_EQ(crt::fwrite("\x09", 1, 1, alone), 1u);
    crt::fclose(alone);
    EXPECT_EQ(read_bytes("scores"), (Bytes{9, 2, 3}));
}

// The host hears of a file when it is complete: written and closed, or
// renamed into place; never of one only read, closed unwritten, or a rename
// that failed.
TEST_F(CrtFiles, TheHostIsToldOfEachFileCompleted) {
    headless::take_files_written();
    const Bytes bytes{1, 2, 3};
    write_bytes("kept", bytes);

    crt::FILE* read = crt::fopen("kept", "rb");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(crt::fclose(read), 0);
    // This creates an empty file, yet the host is not told, because no byte was written through
    // the stream.
    crt::FILE* unwritten = crt::fopen("untouched", "wb");
    ASSERT_NE(unwritten, nullptr);
    EXPECT_EQ(crt::fclose(unwritten), 0);
    EXPECT_EQ(crt::rename("gone", "kept"), -1);
    EXPECT_EQ(headless::take_files_written(), std::vector<std::string>{});

    // "r+b" needs an existing file, so this open fails and adds nothing to the list.
    crt::FILE* out = crt::fopen("scores", "r+b");
    ASSERT_EQ(out, nullptr);
    out = crt::fopen("scores", "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(crt::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    EXPECT_EQ(headless::take_files_written(), std::vector<std::string>{}) << "before the close";
    EXPECT_EQ(crt::fclose(out), 0);
    // A rename is told under the new name only, and the list keeps the order in which the files
    // were completed.
    EXPECT_EQ(crt::rename("kept", "moved"), 0);
    EXPECT_EQ(headless::take_files_written(), (std::vector<std::string>{"scores", "moved"}));
}

// The host hears of a file before it is opened for reading, so that a host
// whose files are copies (the browser's) brings it up to date first; never
// of one only written or emptied, nor of a mode that is refused.
TEST_F(CrtFiles, TheHostIsToldOfEachFileAboutToBeRead) {
    write_bytes("kept", Bytes{1, 2, 3});
    headless::take_files_wanted();
    // The flag says whether the mode can read what the file already holds. "a+b" can, while "w+b"
    // reads too but has emptied the file first.
    const std::pair<const char*, bool> modes[] = {
        {"rb", true},  {"r", true},    {"r+b", true}, {"a+b", true},
        {"wb", false}, {"w+b", false}, {"ab", false}, {"xb", false},
    };
    for (const auto& [mode, told] : modes) {
        crt::FILE* file = crt::fopen("kept", mode);
        // The host is told or not whatever becomes of the open, so a mode that yields no stream is
        // still checked below.
        if (file) {
            EXPECT_EQ(crt::fclose(file), 0);
        }
        EXPECT_EQ(headless::take_files_wanted(),
                  told ? std::vector<std::string>{"kept"} : std::vector<std::string>{})
            << mode;
    }
    EXPECT_EQ(crt::fopen("missing", "rb"), nullptr);
    EXPECT_EQ(headless::take_files_wanted(), std::vector<std::string>{"missing"})
        << "told before it is known to be there";
}

TEST_F(CrtFiles, HandlesRunOutAndComeBackAtTheNextRun) {
    write_bytes("data", Bytes{1});
    std::vector<crt::FILE*> open;
    // The limit of 100 ends the loop should the handles never run out. Normally it ends at the
    // sixteenth open, whose failure leaves EMFILE in errno.
    for (crt::FILE* fp; (fp = crt::fopen("data", "rb")) != nullptr && open.size() < 100;)
        open.push_back(fp);
    EXPECT_EQ(open.size(), 15u);
    EXPECT_EQ(errno, EMFILE);

    // The fifteen pointers in `open` are dead from here on and must not be closed again.
    crt::reset(); // closes what a run left open

    crt::FILE* fp = crt::fopen("data", "rb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(crt::fclose(fp), 0);
}

// A program that opens a file and leaves it open: it answers the file's descriptor.
int PASCAL leaves_a_file_open(HINSTANCE, HINSTANCE, LPSTR, int) {
    crt::FILE* fp = crt::fopen("data", "rb");
    // The descriptor is taken from the underlying stream and travels out as the program's result,
    // because the stream itself does not outlast the run.
    return fp ? ::fileno(fp->stream) : -1;
}

TEST_F(CrtFiles, TheEndOfARunClosesTheFilesItLeftOpen) {
    write_bytes("data", Bytes{1});
    int descriptor = run::run_program(leaves_a_file_open);
    ASSERT_GE(descriptor, 0);
    // Asking for the flags of a closed descriptor fails with EBADF. This must come right after the
    // run, before another open can be given the same number.
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1) << "the file went with its run";
    EXPECT_EQ(errno, EBADF);
}

} // namespace
