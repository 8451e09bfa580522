// The display time entered in seconds, as the Display Time dialog turns it
// into milliseconds: read in single precision, then clamped or truncated.
#include <gtest/gtest.h>

#include "zandorix.h"

namespace {

struct Entry {
    const char* text;
    short ms;
};

TEST(DisplayTime, TurnsTheSecondsEnteredIntoMilliseconds) {
    const Entry entries[] = {
        {"0.1", 100},   {"0.7", 699}, // single precision holds 0.7 a little low
        {"1.2", 1200},                // what the dialog reads of "1.25": three characters
        {"1.0", 1000},  {"5", 5000},   {" 2", 2000}, {"9.9", 9899},  {"10", 10000},
        {"10.", 10000}, {"12", 10000}, {"0", 100},   {".05", 100},   {"0.0", 100},
        {"-1", 100},    {"abc", 100},  {"", 100},    {"1e1", 10000}, {"2x", 2000},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(ReadDisplayTime(e.text), e.ms) << '"' << e.text << '"';
}

} // namespace
