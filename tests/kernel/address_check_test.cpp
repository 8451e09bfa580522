// The start-up check that no name the program may use could pass for a
// resource number: memory below 65536 is found and named, and stops the run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kernel/address_check.h"

namespace {

using kernel::MemoryPlace;

// One list of places in the order they are checked, and the text expected for the first low one,
// or nullopt when none is low.
struct Case {
    std::vector<MemoryPlace> places;
    std::optional<std::string> found;
};

// 0xffff is the last address refused and 0x10000 the first accepted. The order of the list
// decides, not the address: the heap at 0x8000 is named although the stack, later in the list,
// lies lower.
TEST(AddressCheck, NamesTheFirstMemoryWhereANameWouldPassForANumber) {
    const std::vector<Case> cases = {
        {{{"static data", 0x400}}, "static data at 0x400"},
        {{{"the stack", 0xffff}}, "the stack at 0xffff"},
        {{{"the heap", 0x10000}}, std::nullopt},
        {{{"static data", 0x10000}, {"the heap", 0x8000}, {"the stack", 0x100}},
         "the heap at 0x8000"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::string> found = kernel::first_below_names(c.places);
        // The label guards against the empty list, on which front() would be undefined.
        EXPECT_EQ(found, c.found) << (c.places.empty() ? "no places" : c.places.front().what);
    }
}

// The call is made in a child process, so ending the run does not end the tests. The message is
// matched against the child's error output.
TEST(AddressCheckDeathTest, LowMemoryStopsTheRunWithAMessage) {
    const std::vector<MemoryPlace> low = {{"static data", 0x10000}, {"static data", 0x400}};
    EXPECT_DEATH(kernel::require_names_above(low),
                 "static data at 0x400 lies below 65536, where the name of a class or a "
                 "resource would be taken for its number");
}

// The value is compared first so that a low address is reported as a failed check before the
// second call ends the process.
TEST(AddressCheck, ThisBuildKeepsItsNamesAboveTheNumbers) {
    EXPECT_EQ(kernel::memory_below_names(), std::nullopt);
    kernel::require_names_above_numbers();
}

} // namespace
