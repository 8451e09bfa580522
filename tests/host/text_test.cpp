// Typed text and captions between UTF-8 and Windows-1252.
#include <gtest/gtest.h>

#include "host/shared/text.h"

namespace {

using hostshared::cp1252_to_utf8;
using hostshared::utf8_to_cp1252;

struct Case {
    const char* utf8;
    const char* cp1252;
};

// Both ways: ASCII, Latin-1 and the block 0x80-0x9F that differs from it.
const Case both_ways[] = {
    {"Zandorix 2.1  ", "Zandorix 2.1  "},
    {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},                                   // été
    {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},                                     // no-break space, ÿ
    {"\xE2\x82\xAC", "\x80"},                                             // €
    {"\xE2\x80\x9Cok\xE2\x80\x9D", "\x93ok\x94"},                         // “ok”
    {"\xC5\xB8\xC5\xBD\xC5\x93", "\x9F\x8E\x9C"},                         // Ÿ Ž œ
    {"\xE2\x84\xA2\xE2\x80\xA6", "\x99\x85"},                             // ™ …
    {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"}, // the five undefined
};

TEST(Text, ConvertsBothWays) {
    for (const Case& c : both_ways) {
        EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(cp1252_to_utf8(c.cp1252), c.utf8) << c.utf8;
    }
}

TEST(Text, EveryByteComesBackFromUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
}

// What the code page lacks, and what is not UTF-8 at all, is left out
// without taking the characters around it along.
TEST(Text, LeavesOutWhatItCannotHold) {
    const Case cases[] = {
        {"a\xCE\xA9"
         "b",
         "ab"}, // Ω
        {"a\xF0\x9F\x98\x80"
         "b",
         "ab"}, // an emoji, four bytes
        {"a\xC2\x80"
         "b",
         "ab"}, // U+0080, a C1 control Windows-1252 lacks
        {"a\xC3"
         "b",
         "ab"}, // cut short
        {"a\xE2\x82"
         "b",
         "ab"}, // cut short, three-byte sequence
        {"a\x80"
         "b",
         "ab"}, // a stray continuation byte
        {"a\xC0\xAF"
         "b",
         "ab"}, // overlong '/'
        {"a\xED\xA0\x80"
         "b",
         "ab"}, // a surrogate
        {"a\xF5\x80\x80\x80"
         "b",
         "ab"},                   // beyond U+10FFFF
        {"\xC3\xA9\xC3", "\xE9"}, // cut short at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252) << testing::PrintToString(std::string(c.utf8));
}

} // namespace
