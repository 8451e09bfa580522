// The run-time state that belongs to one run of the program: the random
// generator's seed and the open files. The task calls reset() before the
// program starts, so that every run begins as a freshly loaded program does.
#pragma once

namespace win16::crt {

// rand's state back to 1, as before any srand, and every file still open closed.
void reset();

// Every file the program left open closed (part of reset).
void close_all_files();

} // namespace win16::crt
