#include "kernel/address_check.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <windows.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/stack.h>

// Where the linker put the static data and where the heap starts (wasm-ld).
extern "C" char __global_base;
extern "C" char __heap_base;
#endif

namespace kernel {

namespace {

char static_byte;

// The lowest address of each kind of memory the program's names can be in.
// Where the linker tells the bounds, they are used; elsewhere one address of
// each kind stands for it (a system that maps nothing below 64 KB, as Linux
// by default, keeps them all above).
std::vector<MemoryPlace> places_of_this_program() {
    char stack_byte = 0;
    auto heap_byte = std::make_unique<char>();
    std::vector<MemoryPlace> out{
        {"static data", reinterpret_cast<uintptr_t>("")},
        {"static data", reinterpret_cast<uintptr_t>(&static_byte)},
        {"the stack", reinterpret_cast<uintptr_t>(&stack_byte)},
        {"the heap", reinterpret_cast<uintptr_t>(heap_byte.get())},
    };
#ifdef __EMSCRIPTEN__
    out.push_back({"static data", reinterpret_cast<uintptr_t>(&__global_base)});
    out.push_back({"the stack", emscripten_stack_get_end()});
    out.push_back({"the heap", reinterpret_cast<uintptr_t>(&__heap_base)});
#endif
    return out;
}

} // namespace

std::optional<std::string> first_below_names(std::span<const MemoryPlace> places) {
    for (const MemoryPlace& p : places) {
        if (!IS_INTRESOURCE(p.lowest)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%s at 0x%llx", p.what,
                      static_cast<unsigned long long>(p.lowest));
        return std::string(text);
    }
    return std::nullopt;
}

std::optional<std::string> memory_below_names() {
    return first_below_names(places_of_this_program());
}

void require_names_above(std::span<const MemoryPlace> places) {
    std::optional<std::string> low = first_below_names(places);
    if (!low) return;
    std::fprintf(stderr,
                 "zandorix: %s lies below 65536, where the name of a class or a resource "
                 "would be taken for its number; this build cannot run (link it with data "
                 "above 64 KB)\n",
                 low->c_str());
    std::abort();
}

void require_names_above_numbers() {
    require_names_above(places_of_this_program());
}

} // namespace kernel
