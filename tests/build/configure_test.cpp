// The build's configure: a source file that is missing stops it, naming the
// file, and a configure for another machine stands without any library of
// the desktop's, runs the build's own tools from a build of them for this
// machine, and gets the same resources from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "process.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// A copy of the source tree, without its version control and build trees.
void copy_sources(const fs::path& to) {
    const fs::path from = ZANDORIX_SOURCE_DIR;
    fs::create_directories(to);
    for (const fs::directory_entry& top : fs::directory_iterator(from)) {
        std::string name = top.path().filename().string();
        if (name == ".git" || name.starts_with("build")) continue;
        fs::copy(top.path(), to / name, fs::copy_options::recursive);
    }
}

testing_support::Run cmake(const std::vector<std::string>& args) {
    return testing_support::run_process(ZANDORIX_CMAKE, args, "", "/");
}

testing_support::Run configure(const fs::path& sources, const fs::path& build,
                               std::vector<std::string> more = {}) {
    std::vector<std::string> args{"-S",           sources.string(),       "-B",
                                  build.string(), "-DZANDORIX_TESTS=OFF", "-DZANDORIX_BENCH=OFF"};
    args.insert(args.end(), more.begin(), more.end());
    return cmake(args);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MissingSource : public testing::TestWithParam<const char*> {};

TEST_P(MissingSource, StopsTheConfigureAndIsNamed) {
    TempDir tmp;
    fs::path sources = fs::path(tmp.path()) / "src";
    copy_sources(sources);
    ASSERT_TRUE(fs::remove(sources / GetParam()));
    testing_support::Run r = configure(sources, fs::path(tmp.path()) / "build");
    EXPECT_NE(r.exit_code, 0) << r.out;
    std::string name = fs::path(GetParam()).filename().string();
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingSource,
                         testing::Values("win16/fonts/fixed.fnt", "src/zanddlgs.cpp",
                                         "tools/rc/lexer.cpp", "tools/icongen/main.cpp",
                                         "driver/dump.cpp", "win16/host/headless/input.cpp"));

TEST(Configure, TheWholeTreeConfigures) {
    TempDir tmp;
    fs::path sources = fs::path(tmp.path()) / "src";
    copy_sources(sources);
    testing_support::Run r = configure(sources, fs::path(tmp.path()) / "build");
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

// Warnings stop only the project's own builds, which ask for that: a build
// configured as a packager does (a build type of its own, nothing more) is
// not made with -Werror, in any part of it.
TEST(Configure, WarningsAreErrorsOnlyWhereAskedFor) {
    TempDir tmp;
    const fs::path dir = tmp.path();
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "ZANDORIX_WERROR=ON" : "as a packager configures it");
        fs::path build = dir / (asked ? "own" : "packaged");
        std::vector<std::string> more{"-DCMAKE_BUILD_TYPE=Release"};
        if (asked) more.push_back("-DZANDORIX_WERROR=ON");
        testing_support::Run r = configure(ZANDORIX_SOURCE_DIR, build, more);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        std::string commands = read_file(build / "compile_commands.json");
        ASSERT_NE(commands.find("tools/rc/"), std::string::npos) << "no compile commands";
        EXPECT_EQ(commands.find("-Werror") != std::string::npos, asked);
    }
}

// A toolchain for a machine of no known kind, whose libraries and headers
// are looked for only under an empty folder: nothing of the desktop's is found.
void write_toolchain(const fs::path& file, const fs::path& empty_root) {
    std::ofstream(file) << "set(CMAKE_SYSTEM_NAME Generic)\n"
                        << "set(CMAKE_CXX_COMPILER \"" << ZANDORIX_CXX << "\")\n"
                        << "set(CMAKE_FIND_ROOT_PATH \"" << empty_root.string() << "\")\n"
                        << "set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)\n"
                        << "set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)\n"
                        << "set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)\n"
                        << "set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)\n";
}

TEST(Configure, ForAnotherMachineNeedsNoDesktopLibraryAndRunsNativeTools) {
    TempDir tmp;
    const fs::path dir = tmp.path(), build = dir / "cross";
    fs::create_directory(dir / "root");
    write_toolchain(dir / "toolchain.cmake", dir / "root");
    // Defaults only: no tests, no benchmarks, no headless driver.
    testing_support::Run r =
        cmake({"-S", ZANDORIX_SOURCE_DIR, "-B", build.string(),
               "-DCMAKE_TOOLCHAIN_FILE=" + (dir / "toolchain.cmake").string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::string cache = read_file(build / "CMakeCache.txt");
    EXPECT_NE(cache.find("ZANDORIX_HEADLESS:BOOL=OFF"), std::string::npos);
    EXPECT_NE(cache.find("ZANDORIX_TESTS:BOOL=OFF"), std::string::npos);

    // The resource compiler runs from its build for this machine, and
    // makes the resources of the desktop build.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    r = cmake({"--build", build.string(), "--target", "zandorix_res", "-j", std::to_string(jobs)});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_TRUE(fs::exists(build / "native-tools" / "zandorix-rc"));
    std::string made = read_file(build / "zandorix.res");
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(made, read_file(ZANDORIX_RES_IMAGE)) << "the same resources as the desktop build's";
}

} // namespace
