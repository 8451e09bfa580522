/*
 * Applies selection, typing, deletion and caret movement to one string and two positions in it.
 * Each method leaves anchor_ and caret_ between 0 and the text's length, and equal positions mean
 * that nothing is selected.
 */
#include "user/edit_model.h"

#include <algorithm>

namespace user {

void EditModel::set_text(std::string text) {
    text_ = std::move(text);
    anchor_ = caret_ = 0;
}

void EditModel::select(size_t anchor, size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

EditModel::Typed EditModel::type(char c, size_t limit,
                                 const std::function<bool(std::string_view)>& fits) {
    // Built aside, so a refusal leaves text and selection as they were. Typing x over 1 to 3 of
    // "abcd" gives "axd" with the caret at 2; the limit applies to that result, so a full text
    // still takes a replacement.
    std::string next = text_;
    size_t begin = selection_begin();
    next.replace(begin, selection_end() - begin, 1, c);
    if (next.size() > limit) return Typed::TooLong;
    if (fits && !fits(next)) return Typed::TooWide;
    text_ = std::move(next);
    anchor_ = caret_ = begin + 1;
    return Typed::Inserted;
}

bool EditModel::erase_selection() {
    if (!has_selection()) return false;
    size_t begin = selection_begin();
    text_.erase(begin, selection_end() - begin);
    anchor_ = caret_ = begin;
    return true;
}

bool EditModel::erase_backward() {
    if (erase_selection()) return true;
    if (caret_ == 0) return false;
    text_.erase(caret_ - 1, 1);
    anchor_ = --caret_;
    return true;
}

bool EditModel::erase_forward() {
    if (erase_selection()) return true;
    if (caret_ >= text_.size()) return false;
    text_.erase(caret_, 1);
    return true;
}

void EditModel::move_to(size_t position, bool extend) {
    caret_ = std::min(position, text_.size());
    if (!extend) anchor_ = caret_;
}

void EditModel::move_left(bool extend) {
    // Without Shift, a selection collapses at its start, as the arrow keys do.
    if (!extend && has_selection()) return move_to(selection_begin(), false);
    move_to(caret_ > 0 ? caret_ - 1 : 0, extend);
}

void EditModel::move_right(bool extend) {
    if (!extend && has_selection()) return move_to(selection_end(), false);
    // move_to holds this to the text's length, so at the end the caret stays.
    move_to(caret_ + 1, extend);
}

void EditModel::move_home(bool extend) {
    move_to(0, extend);
}

void EditModel::move_end(bool extend) {
    move_to(text_.size(), extend);
}

} // namespace user
