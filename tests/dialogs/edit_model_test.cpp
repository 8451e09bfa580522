// The text of a single-line edit field under typing, deleting and moving.
#include <gtest/gtest.h>

#include "user/edit_model.h"

using user::EditModel;

namespace {

// Drives the edit model directly, without a window or a session, so text, anchor and caret can be
// checked exactly. This helper sets the text first and selects second, because set_text puts the
// caret back to 0 and drops the selection. The typing and erasing tests run tables of cases
// through it; the last two follow one model through a series of moves.
EditModel model(std::string text, size_t anchor, size_t caret) {
    EditModel m;
    m.set_text(std::move(text));
    m.select(anchor, caret);
    return m;
}

// A field's state before one typed character, the two bounds on it, and what is expected after. An
// anchor equal to the caret means no selection.
struct TypeCase {
    std::string text;
    size_t anchor, caret;
    char typed;
    size_t limit;
    size_t fits_up_to; // the longest text that still fits the field
    EditModel::Typed outcome;
    std::string after;
    size_t caret_after;
};

class Typing : public testing::TestWithParam<TypeCase> {};

TEST_P(Typing, ReplacesTheSelectionWithinTheLimitAndTheWidth) {
    const TypeCase& c = GetParam();
    EditModel m = model(c.text, c.anchor, c.caret);
    size_t fits_up_to = c.fits_up_to;
    // Width is counted in characters here, not pixels, so the cases do not depend on a font.
    auto fits = [fits_up_to](std::string_view t) { return t.size() <= fits_up_to; };
    EXPECT_EQ(m.type(c.typed, c.limit, fits), c.outcome);
    EXPECT_EQ(m.text(), c.after);
    EXPECT_EQ(m.caret(), c.caret_after);
    // Anchor and caret end up together: a character that goes in uses up the selection, and the
    // refused cases start without one.
    EXPECT_EQ(m.anchor(), c.caret_after);
}

using T = EditModel::Typed;
// In the refused cases one bound is tight and the other far away (30000 characters or a width of
// 99), so the outcome tells which one refused. With "abc" fully selected and a width of 3, typing
// 'd' is measured as "d", not "abcd", and goes in.
INSTANTIATE_TEST_SUITE_P(Cases, Typing,
                         testing::Values(
                             // The selected "4" that a dialog shows on opening is replaced.
                             TypeCase{"4", 0, 1, '2', 30000, 99, T::Inserted, "2", 1},
                             TypeCase{"abc", 1, 1, 'X', 30000, 99, T::Inserted, "aXbc", 2},
                             // A selection made backwards is replaced just the same.
                             TypeCase{"abcd", 3, 1, 'X', 30000, 99, T::Inserted, "aXd", 2},
                             TypeCase{"ab", 2, 2, 'c', 2, 99, T::TooLong, "ab", 2},
                             // The limit counts the text after the selection is gone.
                             TypeCase{"ab", 0, 2, 'c', 2, 99, T::Inserted, "c", 1},
                             TypeCase{"abc", 3, 3, 'd', 30000, 3, T::TooWide, "abc", 3},
                             TypeCase{"abc", 0, 3, 'd', 30000, 3, T::Inserted, "d", 1}));

// `changed` is what the erase call returns: false when there was nothing to delete on that side of
// the caret.
struct EraseCase {
    std::string text;
    size_t anchor, caret;
    bool backward;
    bool changed;
    std::string after;
    size_t caret_after;
};

class Erasing : public testing::TestWithParam<EraseCase> {};

TEST_P(Erasing, DeletesTheSelectionOrOneCharacter) {
    const EraseCase& c = GetParam();
    EditModel m = model(c.text, c.anchor, c.caret);
    EXPECT_EQ(c.backward ? m.erase_backward() : m.erase_forward(), c.changed);
    EXPECT_EQ(m.text(), c.after);
    EXPECT_EQ(m.caret(), c.caret_after);
    EXPECT_FALSE(m.has_selection());
}

// A selection goes as a whole whichever key is used: "abcd" with anchor 3 and caret 1 loses "bc"
// to a forward delete, leaving "ad" with the caret at 1. Without one, erasing backward at 0 or
// forward at the end changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, Erasing,
                         testing::Values(EraseCase{"abc", 3, 3, true, true, "ab", 2},
                                         EraseCase{"abc", 0, 0, true, false, "abc", 0},
                                         EraseCase{"abc", 0, 3, true, true, "", 0},
                                         EraseCase{"abc", 1, 1, false, true, "ac", 1},
                                         EraseCase{"abc", 3, 3, false, false, "abc", 3},
                                         EraseCase{"abcd", 3, 1, false, true, "ad", 1}));

// The anchor stays at 5 while the caret goes 5, 4, 3 and then 0, so the selection is 0 to 5.
TEST(EditModel, ShiftedMovesExtendTheSelectionFromItsAnchor) {
    EditModel m = model("hello", 5, 5);
    m.move_left(true);
    m.move_left(true);
    EXPECT_EQ(m.anchor(), 5u);
    EXPECT_EQ(m.caret(), 3u);
    m.move_home(true);
    EXPECT_EQ(m.selection_begin(), 0u);
    EXPECT_EQ(m.selection_end(), 5u);
    // Without Shift the selection collapses at the end the key points to.
    m.move_right(false);
    EXPECT_FALSE(m.has_selection());
    EXPECT_EQ(m.caret(), 5u);
    // No selection is left to collapse, so each call now steps one character, from 5 to 3. That is
    // also where the next shifted move has its anchor.
    m.move_left(false);
    m.move_left(false);
    EXPECT_EQ(m.caret(), 3u);
    m.move_end(true);
    EXPECT_EQ(m.selection_begin(), 3u);
    EXPECT_EQ(m.selection_end(), 5u);
    m.move_right(true);
    EXPECT_EQ(m.caret(), 5u); // no further than the end
}

TEST(EditModel, SelectionIsHeldToTheText) {
    // 0x7FFF is far past the three characters and is cut to 3; the edit tests use the same end
    // value to select a whole text.
    EditModel m = model("abc", 0, 0x7FFF);
    EXPECT_EQ(m.selection_begin(), 0u);
    EXPECT_EQ(m.selection_end(), 3u);
    // The new text has the same length, so the old selection would still fit; it must go all the
    // same.
    m.set_text("new");
    EXPECT_EQ(m.caret(), 0u);
    EXPECT_FALSE(m.has_selection());
}

} // namespace
