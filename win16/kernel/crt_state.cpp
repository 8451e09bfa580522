/*
 * Decides which C run-time state is in use: a living Session's own, or a process-wide one built on
 * first use. Ending a Session closes its files first, then unhooks it.
 */
#include "kernel/crt_state.h"

#include <cassert>

namespace win16::crt {

namespace {

// The state of the run that lives now, if any.
State*& run_state() {
    static State* state = nullptr;
    return state;
}

} // namespace

State& state() {
    if (State* s = run_state()) return *s;
    static State process_state;
    return process_state;
}

Session::Session() {
    assert(!run_state() && "one run's C run-time state at a time");
    run_state() = &state_;
}

Session::~Session() {
    close_all_files(state_);
    run_state() = nullptr;
}

void reset() {
    close_all_files(state());
    state().rand_next = 1;
}

void close_all_files(State& s) {
    for (File& f : s.files) {
        if (f.stream) std::fclose(f.stream);
        // Clears the name and written mark too.
        f = File{};
    }
}

} // namespace win16::crt
