// The run-time state that belongs to one run of the program: the random
// generator's seed and the table of open files. Each run has its own
// (Session), begun as a freshly loaded program's; outside a run the process
// keeps one of its own.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace win16::crt {

// An open file of the program: a FILE of crt.h is a slot of the table. A
// file opened by its name keeps the name, and whether it has been written,
// to tell the host when it is complete (host::file_written).
struct File {
    std::FILE* stream = nullptr;
    std::string name;
    bool written = false;
};

// The open files: a fixed table, as the 16-bit library had (20 handles, the
// five standard ones included, leaves 15 for the program).
inline constexpr size_t max_files = 15;

struct State {
    uint32_t rand_next = 1; // as before any srand
    std::array<File, max_files> files{};
};

// The state in use now: the running program's, or the process's own.
State& state();

// The state of one run, from its start to its end: rand seeded with 1 and no
// file open, as a freshly loaded program has them; at the end every file the
// program left open is closed. One lives at a time.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    State state_;
};

// The state in use back to a freshly loaded program's: rand's seed 1, and
// every file still open closed.
void reset();

// Closes every file of `s` that is open.
void close_all_files(State& s);

} // namespace win16::crt
