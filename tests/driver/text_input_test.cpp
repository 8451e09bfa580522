// The host is told when typed text is wanted: while the keyboard focus is in
// one of the program's edit fields, and only then, through a whole game from
// the custom size to the name of a high score.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "host/headless/headless.h"
#include "inprocess.h"
#include "scripts.h"

using namespace testing_support;

namespace {

// What the host is told (host::text_input) from one check to the next.
struct Told {
    const char* check;
    std::vector<bool> calls;
};

TEST(TextInput, ToldAsTheFocusEntersAndLeavesTheFields) {
    const std::vector<Told> told = {
        {"about", {}},
        {"size-dialog", {true}}, // the focus in the first field of Custom Size
        {"second-field", {}},    // Tab to the other field: text is still wanted
        {"dealt", {false}},      // OK closes the dialog
        {"won", {}},             // the box that says so has buttons only
        {"name-dialog", {true}}, // the name's field has the focus
        {"quote-field", {}},     // Tab to the quote's field
        {"button", {false}},     // Tab on to the OK button
        {"name-again", {true}},  // Tab round to the name's field
        {"quote-clicked", {}},   // a click into the quote's field
        {"table", {false}},      // OK closes it; the table has buttons only
        {"table-closed", {}},
    };
    const std::string script = "check about\n" + scripts::start + "menu 110\ncheck size-dialog\n" +
                               "type 1\nkey Tab\ncheck second-field\ntype 2\npress 1\n" +
                               "check dealt\ntile 0\ntile 1\ncheck won\npress 1\n" +
                               "check name-dialog\nkey Tab\ncheck quote-field\nkey Tab\n" +
                               "check button\nkey Tab\ncheck name-again\npress 851\n" +
                               "check quote-clicked\npress 1\ncheck table\npress 1\n" +
                               "check table-closed\n";
    std::map<std::string, std::vector<bool>> wanted;
    for (const Told& t : told)
        wanted[t.check] = t.calls;
    InProcess p = run_in_process(script, [&](const std::string& name) -> std::string {
        std::vector<bool> calls = headless::take_text_input();
        if (calls == wanted.at(name)) return "";
        return "told " + testing::PrintToString(calls) + ", not " +
               testing::PrintToString(wanted.at(name));
    });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    EXPECT_TRUE(p.failures.empty()) << testing::PrintToString(p.failures);
    EXPECT_EQ(p.err.find("zandorix-headless:"), std::string::npos)
        << "a command was refused: " << p.err;
}

} // namespace
