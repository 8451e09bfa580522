// Names and numbers told apart by their address. A class, menu, dialog or
// icon name is either a pointer to its text or a number made into a pointer
// (MAKEINTRESOURCE), and the layer tells them apart as the 16-bit system did:
// a pointer below 65536 is a number (IS_INTRESOURCE). That holds only where
// no text the program may name things with lies below 65536: its static data
// (the string literals), its stack and its heap. A platform that puts data
// there (wasm32 starts it at 1024 unless linked otherwise) would run with
// every named resource taken for a missing number, and say nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kernel {

// The lowest address of one kind of memory, named for a message.
struct MemoryPlace {
    const char* what;
    uintptr_t lowest;
};

// The first of `places` that lies where a name would pass for a number, as
// "static data at 0x400", or nothing.
std::optional<std::string> first_below_names(std::span<const MemoryPlace> places);

// The same for this program's own static data, stack and heap.
std::optional<std::string> memory_below_names();

// Ends the program with a message on standard error when first_below_names
// finds one of `places`; returns when names are safe.
void require_names_above(std::span<const MemoryPlace> places);

// The same for this program's own memory, before it runs.
void require_names_above_numbers();

} // namespace kernel
