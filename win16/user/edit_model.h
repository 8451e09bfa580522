// The text of a single-line edit control and what editing does to it: the
// selection from an anchor to the caret, typing, deleting and moving the
// caret. The window around it (edit.cpp) adds painting, focus and messages.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace user {

class EditModel {
  public:
    enum class Typed { Inserted, TooLong, TooWide };

    const std::string& text() const { return text_; }
    size_t anchor() const { return anchor_; }
    size_t caret() const { return caret_; }
    size_t selection_begin() const { return anchor_ < caret_ ? anchor_ : caret_; }
    size_t selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool has_selection() const { return anchor_ != caret_; }

    // New text, with the caret at its start and nothing selected.
    void set_text(std::string text);
    // Selects from `anchor` to `caret`, each held to the text's length.
    void select(size_t anchor, size_t caret);

    // Types a character over the selection. It is refused when the text would
    // then hold more than `limit` characters, or when `fits` (if given) says
    // that the text would no longer fit the field.
    Typed type(char c, size_t limit, const std::function<bool(std::string_view)>& fits);
    // Backspace: deletes the selection, or the character before the caret.
    bool erase_backward();
    // Delete: deletes the selection, or the character after the caret.
    bool erase_forward();

    // Caret movement; `extend` keeps the anchor (Shift held), else the
    // selection collapses at the new caret.
    void move_left(bool extend);
    void move_right(bool extend);
    void move_home(bool extend);
    void move_end(bool extend);
    void move_to(size_t position, bool extend);

  private:
    bool erase_selection();

    std::string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
};

} // namespace user
