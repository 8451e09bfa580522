// The same program under wasm: every driver script that the tests give the
// native driver, run again on the native driver and on its build for Node,
// writes the same standard output (the dumps) and ends with the same exit
// value. The scripts are gathered by running the suites that use the driver
// with a script log (support/script_log.h), so that a script a test gains is
// compared too, without a copy of it here.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process.h"
#include "script_log.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Run;
using testing_support::TempDir;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, separator);)
        if (!item.empty()) out.push_back(item);
    return out;
}

// Runs every suite that uses the driver with the script log in `log`; the
// folders of the scripts they ran, in order of their names.
std::vector<fs::path> gather_scripts(const std::string& log) {
    ::setenv(testing_support::script_log_variable, log.c_str(), 1);
    for (const std::string& suite : split(ZANDORIX_SCRIPT_SUITES, ':')) {
        Run r = testing_support::run_process(suite, {"--gtest_brief=1"}, "", log);
        EXPECT_EQ(r.exit_code, 0) << suite << " fails on its own:\n" << r.out << r.err;
    }
    ::unsetenv(testing_support::script_log_variable);
    std::vector<fs::path> found;
    for (const fs::directory_entry& e : fs::directory_iterator(log))
        if (e.is_directory()) found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

// A fresh working directory holding the files the script started with.
void lay_out(const fs::path& start, const fs::path& dir) {
    for (const fs::directory_entry& e : fs::directory_iterator(start))
        fs::copy_file(e.path(), dir / e.path().filename());
}

struct Both {
    Run native, wasm;
};

// Runs a gathered script on both drivers, each in a directory of its own laid
// out as the script's was. The native driver finds its help file beside
// itself; under Node the program's own path is Node's, so the build's help
// file is laid beside the script, where the program looks next.
Both run_both(const fs::path& gathered) {
    const std::string script = read_text(gathered / "script");
    TempDir native_dir, wasm_dir;
    lay_out(gathered / "start", native_dir.path());
    lay_out(gathered / "start", wasm_dir.path());
    if (!fs::exists(fs::path(wasm_dir.path()) / "zandorix.hlp"))
        fs::copy_file(ZANDORIX_HELP_FILE, fs::path(wasm_dir.path()) / "zandorix.hlp");
    Both both;
    both.native = testing_support::run_headless(script, native_dir);
    both.wasm = testing_support::run_process(
        ZANDORIX_NODE, {"--no-experimental-fetch", ZANDORIX_WASM_DRIVER}, script, wasm_dir);
    return both;
}

TEST(SameProgramUnderWasm, EveryScriptOfTheDriverTestsGivesTheSameDumpsAndExitValue) {
    if (!fs::exists(ZANDORIX_WASM_DRIVER))
        GTEST_SKIP() << "no build of the driver for Node at " << ZANDORIX_WASM_DRIVER
                     << " (make test builds it: make wasm)";
    ASSERT_TRUE(std::string(ZANDORIX_NODE).find('/') != std::string::npos)
        << "the driver for Node is built, but no node was found when this build was "
           "configured";

    TempDir log;
    const std::vector<fs::path> gathered = gather_scripts(log.path());
    ASSERT_FALSE(gathered.empty()) << "the suites ran no script";

    // One script after another on each of the machine's cores.
    std::vector<Both> results(gathered.size());
    std::atomic<size_t> next{0};
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (size_t k; (k = next++) < gathered.size();)
                results[k] = run_both(gathered[k]);
        });
    workers.clear();

    for (size_t k = 0; k < gathered.size(); ++k) {
        const Both& r = results[k];
        const std::string from = read_text(gathered[k] / "test");
        EXPECT_EQ(r.wasm.exit_code, r.native.exit_code)
            << "the script of " << from << "\nunder Node, standard error:\n"
            << r.wasm.err;
        EXPECT_TRUE(r.wasm.out == r.native.out)
            << "the script of " << from << " writes other output under Node\nnative:\n"
            << r.native.out << "\nunder Node:\n"
            << r.wasm.out << "\nstandard error under Node:\n"
            << r.wasm.err << "\nthe script:\n"
            << read_text(gathered[k] / "script");
    }
    std::printf("%zu scripts compared\n", gathered.size());
}

} // namespace
