// The run-time library the program is built on: its generator, its clock
// and calendar, its numbers read and written in the "C" manner, its files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "host/headless/headless.h"
#include "kernel/crt_state.h"
#include "kernel/task.h"

#include <crt.h>

namespace {

namespace crt = win16::crt;

// Draws advance the one generator of the library, so each call goes on where the last one stopped
// unless a seed is set between.
std::vector<int> draws(int n) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i)
        values.push_back(crt::rand());
    return values;
}

TEST(Crt, RandGivesTheSequenceOfItsSeed) {
    // With seed 1 the first step gives 1103515245 + 12345 = 1103527590, whose bits from 16 up are
    // 16838. With seed 0 it gives 12345, which has nothing above bit 15, hence the leading 0.
    const std::vector<int> from_one = {16838, 5758,  10113, 17515, 31051,
                                       5627,  23010, 7419,  16212, 4086};
    const std::vector<int> from_zero = {0,     21468, 9988,  22117, 3498,
                                        16927, 16045, 19741, 12122, 8410};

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

// The seed set here must not reach the program, and the second run must not go on from the first:
// carried over, its value would be 5758, the second of seed 1.
TEST(Crt, EveryRunOfAProgramStartsTheGeneratorAfresh) {
    crt::srand(999);
    EXPECT_EQ(kernel::run_program(first_draw), 16838);
    EXPECT_EQ(kernel::run_program(first_draw), 16838);
}

TEST(Crt, ClockAndTimeComeFromTheHost) {
    headless::reset();
    headless::set_calendar(725846400);
    headless::pass_time(2500);
    host::wait_event(2500);

    // The clock counts milliseconds, while the calendar moves in whole seconds: 2500 ms add 2 to
    // the calendar set above. The time is both returned and stored, and a null pointer asks for
    // the return value alone.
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
    // Leading white space is skipped and reading stops at the first character that does not fit,
    // so "1,5" gives 1 and "1e", an exponent without digits, gives 1 as well. Text without a
    // number gives 0, and so do "inf", "nan" and hexadecimal, which some libraries accept. The
    // values are compared exactly, so the conversion must round as the compiler does.
    const Number numbers[] = {
        {"0.7", 0.7},  {"  -2.5e1x", -25.0}, {"+.5", 0.5},    {"1,5", 1.0},
        {"10.", 10.0}, {"1e", 1.0},          {"3e+2", 300.0}, {"", 0.0},
        {".", 0.0},    {"-", 0.0},           {"abc", 0.0},    {"inf", 0.0},
        {"nan", 0.0},  {"0x10", 0.0},        {"1e-400", 0.0}, {"\t\n 42", 42.0},
    };
    for (const Number& n : numbers)
        EXPECT_EQ(crt::atof(n.text), n.value) << '"' << n.text << '"';
    // Too large a number gives infinity with its sign, whereas one too small, such as 1e-400
    // above, gives 0.
    EXPECT_EQ(crt::atof("1e400"), HUGE_VAL);
    EXPECT_EQ(crt::atof("-1e400"), -HUGE_VAL);
}

TEST(Crt, AtoiReadsDecimalDigitsAtTheStart) {
    EXPECT_EQ(crt::atoi(" -123abc"), -123);
    EXPECT_EQ(crt::atoi("+7"), 7);
    EXPECT_EQ(crt::atoi("x1"), 0);
}

TEST(Crt, SprintfFormatsTheDisplayTimeWithOneDecimal) {
    // The 3 in the format is a least width, not a limit: 10000 ms gives the four characters of
    // "10.0". The decimal is rounded, so 699 ms shows as 0.7.
    const std::pair<short, const char*> times[] = {
        {1000, "1.0"}, {100, "0.1"}, {699, "0.7"}, {10000, "10.0"}, {2500, "2.5"}};
    for (auto [ms, text] : times) {
        char buffer[14];
        EXPECT_EQ(crt::sprintf(buffer, "%3.1f", ms / 1000.0f), int(std::strlen(text)));
        EXPECT_STREQ(buffer, text) << ms;
    }
}

using CrtFiles = InTempDir;

TEST_F(CrtFiles, ReadAndWriteEveryByteUntranslated) {
    // All 256 values, among them the line feed and 0x1A that a text mode could translate or take
    // for the end, then a CR LF pair: 258 bytes.
    Bytes bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(uint8_t(i));
    bytes.push_back('\r');
    bytes.push_back('\n');

    crt::FILE* out = crt::fopen("data", "w"); // binary even without "b"
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(crt::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    // The flush comes before the commit because the commit works on the file handle and knows
    // nothing of bytes still in the stream's buffer.
    EXPECT_EQ(crt::fflush(out), 0);
    EXPECT_EQ(crt::_commit(crt::fileno(out)), 0);
    EXPECT_EQ(crt::fclose(out), 0);
    EXPECT_EQ(read_bytes("data"), bytes);

    // The buffer is larger than the file, so the read must return the short count of 258 and leave
    // the filler 0xEE in the byte after it.
    Bytes back(300, 0xEE);
    crt::FILE* in = crt::fopen("data", "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(crt::fread(back.data(), 1, back.size(), in), bytes.size());
    EXPECT_EQ(crt::fclose(in), 0);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
    EXPECT_EQ(back[bytes.size()], 0xEE);

    EXPECT_EQ(crt::fopen("missing", "rb"), nullptr);
}

TEST_F(CrtFiles, RenameReplacesTheFileOfTheNewName) {
    write_bytes("old", Bytes{1, 2, 3});
    write_bytes("new", Bytes{4, 5});

    EXPECT_EQ(crt::rename("new", "old"), 0);

    EXPECT_EQ(read_bytes("old"), (Bytes{4, 5}));
    EXPECT_FALSE(std::filesystem::exists("new"));
    EXPECT_EQ(crt::remove("old"), 0);
    EXPECT_EQ(crt::remove("old"), -1);
    EXPECT_EQ(crt::rename("gone", "old"), -1);
}

TEST_F(CrtFiles, HandlesRunOutAndComeBackAtTheNextRun) {
    write_bytes("data", Bytes{1});
    std::vector<crt::FILE*> open;
    // The limit of 100 only ends the loop if opening never fails; the expected end is a null from
    // the sixteenth fopen.
    for (crt::FILE* fp; (fp = crt::fopen("data", "rb")) != nullptr && open.size() < 100;)
        open.push_back(fp);
    EXPECT_EQ(open.size(), 15u);

    // The pointers in `open` are dead after this and must not be closed again.
    crt::reset(); // closes what a run left open

    crt::FILE* fp = crt::fopen("data", "rb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(crt::fclose(fp), 0);
}

} // namespace
