// How static text is broken into lines, and the '&' of mnemonics.
#include <gtest/gtest.h>

#include "user/controls.h"

namespace {

// One pixel per character, so that widths read as lengths.
int length(std::string_view s) {
    return int(s.size());
}

struct WrapCase {
    std::string text;
    int width;
    std::vector<std::string> lines;
};

class Wrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksAtNewlinesAndBlanksThatFit) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(user::wrap_text(c.text, c.width, length), c.lines);
}

using Lines = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(Cases, Wrapping,
                         testing::Values(
                             // The completion message: the line feed breaks, the two blanks stay.
                             WrapCase{"Well Done!\nPoints: 00235  Time: 03:07", 100,
                                      Lines{"Well Done!", "Points: 00235  Time: 03:07"}},
                             WrapCase{"one two three", 7, Lines{"one two", "three"}},
                             WrapCase{"one two three", 6, Lines{"one", "two", "three"}},
                             // Blanks at a break are dropped.
                             WrapCase{"word   next", 6, Lines{"word", "next"}},
                             // A word wider than the line is cut where it fills it.
                             WrapCase{"abcdefghij", 4, Lines{"abcd", "efgh", "ij"}},
                             WrapCase{"a\r\nb", 10, Lines{"a", "b"}}, WrapCase{"", 5, Lines{""}},
                             WrapCase{"a\n\nb", 5, Lines{"a", "", "b"}}));

TEST(Mnemonics, AmpersandMarksTheNextCharacterAndDoubledShowsItself) {
    EXPECT_EQ(user::mnemonic_of("&Yes"), 'y');
    EXPECT_EQ(user::mnemonic_of("Re&try"), 't');
    EXPECT_EQ(user::mnemonic_of("A&&B"), 0);
    EXPECT_EQ(user::mnemonic_of("&&&No"), 'n');
    EXPECT_EQ(user::mnemonic_of("Cancel"), 0);
    EXPECT_EQ(user::without_prefix("&Yes"), "Yes");
    EXPECT_EQ(user::without_prefix("A&&B"), "A&B");
    EXPECT_EQ(user::without_prefix("end&"), "end");
}

} // namespace
