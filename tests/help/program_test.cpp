// Help as the program asks for it, through the headless driver: which help
// file a run finds, and what a missing, refused or unreachable one does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "help/locate.h"
#include "help/read.h"
#include "play.h"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

std::vector<JsonValue> dumps_of(const testing_support::Run& run) {
    std::vector<JsonValue> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(JsonValue::parse(line));
    return dumps;
}

// The captions of the top-level windows of a dump, topmost first.
std::vector<std::string> captions(const JsonValue& dump) {
    std::vector<std::string> out;
    for (const JsonValue& w : dump["windows"].arr())
        out.push_back(w["text"].str());
    return out;
}

bool shows_error_box(const JsonValue& dump) {
    const JsonValue& box = dump["windows"][0];
    const JsonValue* text = control(box, -1);
    return box["text"].str() == "Zandorix" && text &&
           (*text)["text"].str() == "Error running help.";
}

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string index_titled(const std::string& title) {
    return ".topic 0 index " + title + "\nText.\n";
}

// An installed help file, which a copy of the program finds before one in
// the directory it starts in.
std::optional<fs::path> installed_help() {
    auto data = help::places_of_this_run().data_dir;
    std::error_code ec;
    if (data && fs::is_regular_file(*data / "zandorix.hlp", ec)) return *data / "zandorix.hlp";
    return std::nullopt;
}

// A copy of the program in a directory of its own, beside which the build's
// help file does not lie, and a directory to start it in.
struct Copy {
    testing_support::TempDir tmp;
    fs::path root = tmp.path();
    fs::path bin = root / "bin", cwd = root / "cwd";
    fs::path program = bin / "zandorix-headless";
    Copy() {
        fs::create_directory(bin);
        fs::create_directory(cwd);
        fs::copy_file(ZANDORIX_HEADLESS, program);
    }
    testing_support::Run run(const std::string& script) const {
        return run_process(program.string(), {}, script, cwd.string());
    }
};

} // namespace

TEST(HelpFile, OneBesideTheProgramWinsOverOneInTheDirectoryItStartsIn) {
    Copy copy;
    write(copy.bin / "zandorix.hlp", index_titled("Beside"));
    write(copy.cwd / "zandorix.hlp", index_titled("Here"));
    testing_support::Run run = copy.run("key Enter\nmenu 115\ndump\n");
    auto dumps = dumps_of(run);
    ASSERT_EQ(dumps.size(), 1u) << run.err;
    EXPECT_EQ(captions(dumps[0])[0], "Zandorix Help - Beside");

    // With none beside it (and none installed), the one in the current directory serves.
    if (auto installed = installed_help())
        GTEST_SKIP() << "the help file installed at " << *installed << " comes first";
    fs::remove(copy.bin / "zandorix.hlp");
    dumps = dumps_of(copy.run("key Enter\nmenu 115\ndump\n"));
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(captions(dumps[0])[0], "Zandorix Help - Here");
}

TEST(HelpFile, TooLargeIsRefusedWithTheMessageAndTheGameGoesOn) {
    if (auto installed = installed_help())
        GTEST_SKIP() << "the help file installed at " << *installed << " comes first";
    Copy copy;
    fs::path big = copy.cwd / "zandorix.hlp";
    write(big, index_titled("Big"));
    fs::resize_file(big, help::max_help_file_bytes + 1);
    testing_support::Run run =
        copy.run("key Enter\ntile 0\nmenu 115\ndump\npress 1\nmenu 113\ndump\npress 1\n"
                 "dump\n");
    auto dumps = dumps_of(run);
    ASSERT_EQ(dumps.size(), 3u) << run.err;
    EXPECT_TRUE(shows_error_box(dumps[0])) << captions(dumps[0])[0];
    EXPECT_TRUE(shows_error_box(dumps[1])) << captions(dumps[1])[0];
    EXPECT_EQ(dumps[2]["windows"].size(), 1u);
    EXPECT_EQ(dumps[2]["Game_State"].num(), 2); // the first tile still turned
    EXPECT_EQ(run.exit_code, 0);
}

TEST(HelpFile, ACurrentDirectoryRemovedDoesNotEndTheGame) {
    testing_support::TempDir tmp;
    fs::path dir = tmp.path();
    // The shell starts the program in a directory that it has just removed.
    std::string command = "cd '" + dir.string() + "' && rmdir '" + dir.string() + "' && exec '" +
                          ZANDORIX_HEADLESS + "'";
    testing_support::Run run =
        run_process("/bin/sh", {"-c", command}, "key Enter\ntile 0\nmenu 115\ndump\n", "/");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    auto dumps = dumps_of(run);
    ASSERT_EQ(dumps.size(), 1u) << run.err;
    // The build's help file beside the program is found all the same.
    EXPECT_EQ(captions(dumps[0])[0], "Zandorix Help - Zandorix Help Contents");
    EXPECT_EQ(dumps[0]["Game_State"].num(), 2);
}
