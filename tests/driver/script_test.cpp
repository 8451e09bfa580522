// How the driver reads its lines: comments, blank lines, and a line it does
// not take, which it names by its number and says what was wrong with it.
#include <gtest/gtest.h>

#include <sstream>

#include "process.h"

using namespace testing_support;

namespace {

TEST(Script, ALineNotTakenIsNamedWithWhatWasWrongAndTheRestRuns) {
    const std::string script = "# a comment, then a blank line\n"
                               "\n"
                               "frob 1 2\n"
                               "click 1\n"
                               "wait soon\n"
                               "dump now\n"
                               "key\n"
                               "key Foo\n"
                               "tile 99\n"
                               "press 4321\n"
                               "clicks 1 2\n"
                               "  wait 10 # a comment after a command\n"
                               "type # the rest of the line\n"
                               "dump\n";
    // The nine refused lines do not change the exit code, which stays 0.
    testing_support::Run r = run_headless(script, TempDir());
    EXPECT_EQ(r.exit_code, 0);
    std::vector<std::string> expected{
        "line 3: frob 1 2: not a command",
        "line 4: click 1: wrong arguments: the command is `click X Y`",
        "line 5: wait soon: wrong arguments: the command is `wait MS`",
        "line 6: dump now: wrong arguments: the command is `dump`",
        "line 7: key: wrong arguments: the command is `key K`",
        "line 8: key: unknown key Foo",
        "line 9: tile: no such tile",
        "line 10: press: the active window has no control 4321",
        "line 11: clicks 1 2: not a command",
    };
    // The prefix is added in one place, to keep the expected lines above short.
    for (std::string& line : expected)
        line = "zandorix-headless: " + line;
    EXPECT_EQ(lines_of(r.err), expected);
    std::vector<std::string> out = lines_of(r.out);
    // Both `dump now` and `dump` begin alike, but one line of output is expected: the refused one
    // must print nothing.
    ASSERT_EQ(out.size(), 1u) << r.out;
    EXPECT_NE(out[0].find("\"now_ms\":10,"), std::string::npos) << "the wait ran: " << out[0];
}

} // namespace
