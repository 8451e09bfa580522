// Help files: topics of paragraphs with links, in a plain text format.
//
//   .topic CONTEXT NAME Title of the topic
//   A paragraph, on one line or several; a blank line ends it.
//   - An item of a list.
//   Text with a {link|name} to the topic called name.
//   # a comment
//
// CONTEXT is the number a program asks for (0 for none). The topics named
// "index" and "helponhelp" are the contents and the help on help.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

// A run of text in a paragraph, plain or a link to the topic `target`.
struct Span {
    std::string text;
    std::string target; // empty for plain text
};

struct Paragraph {
    bool item = false; // an item of a list, drawn with a bullet
    std::vector<Span> spans;
};

struct Topic {
    uint32_t context = 0;
    std::string name;
    std::string title;
    std::vector<Paragraph> paragraphs;
};

class HelpFile {
  public:
    // Reads a help file's text; the error names the line when it is malformed.
    static std::optional<HelpFile> parse(std::string_view text, std::string* error = nullptr);

    const std::vector<Topic>& topics() const { return topics_; }
    const Topic* by_context(uint32_t context) const;
    const Topic* by_name(std::string_view name) const;

  private:
    std::vector<Topic> topics_;
};

} // namespace help
