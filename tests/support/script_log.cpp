#include "script_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

void write_text(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Empty when no test is running.
std::string current_test() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : "";
}

} // namespace

void log_script(std::string_view script, const std::string& workdir) {
    const char* log = std::getenv(script_log_variable);
    if (!log || !*log) return;
    std::string dir = std::string(log) + "/run-XXXXXX";
    if (!mkdtemp(dir.data())) throw std::runtime_error("cannot make a folder in " + dir);
    write_text(fs::path(dir) / "script", script);
    write_text(fs::path(dir) / "test", current_test());
    fs::path start = fs::path(dir) / "start";
    fs::create_directory(start);
    // Other copies may be at work in the same folder: a file that goes while
    // the folder is read (another copy's temporary file) was not there to
    // begin with.
    std::error_code gone;
    for (const fs::directory_entry& e : fs::directory_iterator(workdir))
        if (e.is_regular_file(gone)) fs::copy_file(e.path(), start / e.path().filename(), gone);
}

} // namespace testing_support
