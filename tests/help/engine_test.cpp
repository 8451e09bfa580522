// Reading the help file: only a regular file, only up to its bound, parsed
// once for the run and read again only when it is another file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "help/engine.h"
#include "help/read.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

class HelpEngine : public ::testing::Test {
  protected:
    fs::path file(const std::string& name, const std::string& text) const {
        fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }
    std::string title_at(const fs::path& path) {
        auto parsed = engine_.file_at(path);
        return parsed ? parsed->by_name("index")->title : "(refused)";
    }

    testing_support::TempDir tmp_;
    fs::path dir_ = tmp_.path();
    help::Engine engine_;
};

// A valid help file of exactly `size` bytes: one topic, then comment lines.
std::string help_text_of_size(size_t size) {
    std::string text = ".topic 0 index Big\nText.\n";
    while (text.size() < size) {
        size_t line = std::min<size_t>(80, size - text.size());
        text += line == 1 ? std::string("\n") : "#" + std::string(line - 2, 'x') + "\n";
    }
    return text;
}

} // namespace

TEST_F(HelpEngine, AFileLargerThanTheBoundIsRefused) {
    EXPECT_EQ(title_at(file("at.hlp", help_text_of_size(help::max_help_file_bytes))), "Big");
    EXPECT_EQ(title_at(file("over.hlp", help_text_of_size(help::max_help_file_bytes + 1))),
              "(refused)");
    // A huge file, sparse so that the test writes nothing, is refused as well.
    fs::path huge = file("huge.hlp", ".topic 0 index Huge\n");
    fs::resize_file(huge, 200u << 20);
    EXPECT_EQ(title_at(huge), "(refused)");
    EXPECT_EQ(title_at(huge), "(refused)");
}

TEST_F(HelpEngine, OnlyARegularFileIsRead) {
    fs::path fifo = dir_ / "fifo.hlp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(help::read_help_text(fifo)); // refused at once: nobody writes to it
    EXPECT_FALSE(help::read_help_text(dir_));
    EXPECT_FALSE(help::read_help_text(dir_ / "none.hlp"));
    EXPECT_EQ(title_at(fifo), "(refused)");
    EXPECT_EQ(title_at(dir_ / "none.hlp"), "(refused)");
    EXPECT_EQ(title_at(file("bad.hlp", "no topic here\n")), "(refused)");
}

TEST_F(HelpEngine, TheSameFileUnchangedIsNotReadAgain) {
    fs::path path = file("z.hlp", ".topic 0 index First\n");
    auto first = engine_.file_at(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(engine_.file_at(path), first); // the very same parse, not another
    EXPECT_EQ(engine_.file_at(path), first);
}

TEST_F(HelpEngine, AnotherOrAChangedFileIsReadAgain) {
    fs::path path = file("z.hlp", ".topic 0 index First\n");
    EXPECT_EQ(title_at(path), "First");
    file("z.hlp", ".topic 0 index Second one\n"); // changed in place
    EXPECT_EQ(title_at(path), "Second one");
    // Another file put in its place, of the same length and time.
    auto when = fs::last_write_time(path);
    fs::path other = file("new.hlp", ".topic 0 index Third four\n");
    ASSERT_EQ(fs::file_size(other), fs::file_size(path));
    fs::last_write_time(other, when);
    fs::rename(other, path);
    EXPECT_EQ(title_at(path), "Third four");
    // A file refused, then mended, is taken.
    file("z.hlp", help_text_of_size(help::max_help_file_bytes + 1));
    EXPECT_EQ(title_at(path), "(refused)");
    file("z.hlp", ".topic 0 index Mended\n");
    EXPECT_EQ(title_at(path), "Mended");
    // Another path is another file.
    EXPECT_EQ(title_at(file("y.hlp", ".topic 0 index Why\n")), "Why");
    EXPECT_EQ(title_at(path), "Mended");
}
