// wsprintf as the 16-bit window system has it: 16-bit numbers unless 'l'
// says LONG, flags, width and precision, and the count of what it wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include <windows.h>

namespace {

// `call` formats into the buffer it is given and hands back wsprintf's count. Each call has its
// own lambda because the variadic arguments differ in number and type from case to case.
struct Format {
    const char* what;
    std::function<int(char*)> call;
    const char* text;
};

TEST(Wsprintf, FormatsAsTheWindowSystemDoes) {
    // A number without 'l' keeps its low 16 bits: 40000 comes out as 40000 - 65536 = -25536, and
    // -1 under %u as 65535. Width is a least width and never cuts, so 100 under %02d stays "100".
    const Format formats[] = {
        {"a score", [](char* b) { return wsprintf(b, "%05d", 235); }, "00235"},
        {"the lowest score", [](char* b) { return wsprintf(b, "%05d", -32768); }, "-32768"},
        {"a negative score", [](char* b) { return wsprintf(b, "%05d", -5); }, "-0005"},
        {"points", [](char* b) { return wsprintf(b, "%02d", 5); }, "05"},
        {"a time", [](char* b) { return wsprintf(b, "%02d:%02d", 3, 7); }, "03:07"},
        {"a long time", [](char* b) { return wsprintf(b, "%02d:%02d", 100, 0); }, "100:00"},
        {"an int is 16 bits", [](char* b) { return wsprintf(b, "%d", 40000); }, "-25536"},
        {"unsigned", [](char* b) { return wsprintf(b, "%u", -1); }, "65535"},
        {"a LONG", [](char* b) { return wsprintf(b, "%ld", LONG(-100000)); }, "-100000"},
        {"an unsigned LONG", [](char* b) { return wsprintf(b, "%lu", LONG(-1)); }, "4294967295"},
        {"hexadecimal", [](char* b) { return wsprintf(b, "%x %X %#x %04x", 255, 255, 255, 10); },
         "ff FF 0xff 000a"},
        {"left-justified", [](char* b) { return wsprintf(b, "[%-5d][%-4s]", 42, "ab"); },
         "[42   ][ab  ]"},
        {"texts", [](char* b) { return wsprintf(b, "%s|%5s|%.2s", "abc", "abc", "abc"); },
         "abc|  abc|ab"},
        {"precision of a number", [](char* b) { return wsprintf(b, "%.3d|%.0d", 7, 0); }, "007|"},
        {"characters and percent", [](char* b) { return wsprintf(b, "%c%c 100%%", 'o', 'k'); },
         "ok 100%"},
        {"the completion text",
         [](char* b) {
             return wsprintf(b, "Well Done!\nPoints: %s  Time: %s", (LPSTR) "00235",
                             (LPSTR) "03:07");
         },
         "Well Done!\nPoints: 00235  Time: 03:07"},
        {"an unknown conversion", [](char* b) { return wsprintf(b, "%q"); }, "q"},
    };
    for (const Format& f : formats) {
        char buffer[64];
        // The fill leaves no zero byte behind, so the comparison below ends in the right place
        // only if wsprintf wrote its own terminator.
        std::memset(buffer, 'Z', sizeof buffer);
        int count = f.call(buffer);
        EXPECT_STREQ(buffer, f.text) << f.what;
        // The count leaves out the terminating zero: "00235" gives 5.
        EXPECT_EQ(count, int(std::strlen(f.text))) << f.what;
    }
}

TEST(Wsprintf, WritesAtMost1024BytesWithTheZero) {
    // The text is longer than the limit, yet the buffer could hold all of it with its zero, so a
    // missing limit shows as a failed check and not as an overrun.
    std::string text(2000, 'x');
    std::string buffer(2100, 'Z');

    int count = wsprintf(buffer.data(), "%s", text.c_str());

    // 1023 characters and the zero make 1024 bytes; the byte at index 1024 must still be the fill.
    EXPECT_EQ(count, 1023);
    EXPECT_EQ(buffer[1022], 'x');
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(buffer[1024], 'Z');
}

TEST(Wsprintf, StringHelpers) {
    char buffer[8];
    // lstrcpy returns its destination; "Pause" and its zero take 6 of the 8 bytes.
    EXPECT_EQ(lstrcpy(buffer, "Pause"), buffer);
    EXPECT_STREQ(buffer, "Pause");
    EXPECT_EQ(lstrlen(buffer), 5);
    EXPECT_EQ(lstrlen(""), 0);
}

} // namespace
