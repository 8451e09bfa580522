/*
 * Keeps the pointer to the current State, null until one is set, and resolves handles through its
 * table.
 */
#include "user/state.h"

namespace user {

namespace {

State*& slot() {
    static State* state = nullptr;
    return state;
}

} // namespace

State* current() {
    return slot();
}

void set_current(State* state) {
    slot() = state;
}

// The temporary reference ends here, so the pointer is good only while something else holds the
// window.
Window* find(HWND hwnd) {
    return hold(hwnd).get();
}

WindowPtr hold(HWND hwnd) {
    State* s = current();
    if (!s || !hwnd) return nullptr;
    auto it = s->windows.by_handle.find(hwnd.value);
    return it == s->windows.by_handle.end() ? nullptr : it->second;
}

} // namespace user
