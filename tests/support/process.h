// Running the headless program as a separate process: a script on its
// standard input, its output and exit code back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Run {
    int exit_code = -1; // the exit value, or 128 + signal
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `workdir`, feeding `input` on standard input.
Run run_process(const std::string& program, const std::vector<std::string>& args,
                std::string_view input, const std::string& workdir);

// The lines of a program's output, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

// Runs build/zandorix-headless on `script` in `workdir`.
Run run_headless(std::string_view script, const std::string& workdir);

// A new empty directory under the system's temporary directory (TMPDIR, or
// /tmp), removed with everything in it when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    operator const std::string&() const { return path_; }

  private:
    std::string path_;
};

} // namespace testing_support
