/*
 * Parses help text in one pass, line by line. Text lines gather in `pending` until a blank line, a
 * list item, a new topic or the end of the text flushes them, and add_spans then cuts the
 * paragraph into plain runs and links. The first error ends the parse with no file at all. Link
 * targets are not checked against the topics.
 */
#include "help/helpfile.h"

#include <charconv>

namespace help {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Cuts the first word off `s` and leaves the rest in it, so that calls in a row walk along the
// line; the word is empty when nothing is left.
std::string_view next_word(std::string_view& s) {
    s = trim(s);
    size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view() : s.substr(end);
    return w;
}

// Splits a paragraph's text into plain runs and {text|name} links.
bool add_spans(Paragraph& p, std::string_view text) {
    while (!text.empty()) {
        size_t open = text.find('{');
        if (open == std::string_view::npos) {
            p.spans.push_back({std::string(text), {}});
            return true;
        }
        if (open > 0) p.spans.push_back({std::string(text.substr(0, open)), {}});
        // "See {Rules|rules}." gives the plain run "See ", a link Rules to the topic rules, and
        // the plain run "."; in "{a} b|c" the bar lies past the brace, so the text is refused.
        size_t bar = text.find('|', open);
        size_t close = text.find('}', open);
        if (bar == std::string_view::npos || close == std::string_view::npos || bar > close)
            return false;
        p.spans.push_back({std::string(text.substr(open + 1, bar - open - 1)),
                           std::string(trim(text.substr(bar + 1, close - bar - 1)))});
        text.remove_prefix(close + 1);
    }
    return true;
}

} // namespace

std::optional<HelpFile> HelpFile::parse(std::string_view text, std::string* error) {
    HelpFile file;
    std::string pending; // the paragraph being gathered
    bool pending_item = false;
    int line_number = 0;
    // A broken link is found only at the flush, so the line named is the one that ended the
    // paragraph, not the link's own.
    auto fail = [&](const char* what) {
        if (error) *error = "line " + std::to_string(line_number) + ": " + what;
        return std::nullopt;
    };
    auto flush = [&]() -> bool {
        if (pending.empty()) return true;
        Paragraph p;
        p.item = pending_item;
        bool ok = add_spans(p, pending);
        file.topics_.back().paragraphs.push_back(std::move(p));
        pending.clear();
        pending_item = false;
        return ok;
    };

    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line_number;
        // A comment does not end a paragraph: the text lines before and after it are still joined.
        if (!line.empty() && line.front() == '#') continue;
        if (line.substr(0, 7) == ".topic ") {
            // flush() adds to the last topic, so it has to run before the new one is pushed, and
            // cannot run while there is none.
            if (!file.topics_.empty() && !flush()) return fail("a link without its } or |");
            std::string_view rest = line.substr(7);
            std::string_view context = next_word(rest), name = next_word(rest);
            uint32_t number = 0;
            auto [ptr, ec] =
                std::from_chars(context.data(), context.data() + context.size(), number);
            // The whole word has to be a number that fits 32 bits: 12x and 4294967296 are both
            // refused.
            if (ec != std::errc() || ptr != context.data() + context.size() || name.empty())
                return fail("a topic needs a context number, a name and a title");
            if (file.by_name(name)) return fail("two topics of the same name");
            file.topics_.push_back({number, std::string(name), std::string(trim(rest)), {}});
            continue;
        }
        if (file.topics_.empty()) {
            if (line.empty()) continue;
            return fail("text before the first topic");
        }
        if (line.empty()) {
            if (!flush()) return fail("a link without its } or |");
        } else if (line.substr(0, 2) == "- ") {
            if (!flush()) return fail("a link without its } or |");
            pending = std::string(line.substr(2));
            pending_item = true;
        } else {
            if (!pending.empty()) pending += ' ';
            pending += line;
        }
    }
    if (file.topics_.empty()) return fail("no topic");
    if (!flush()) return fail("a link without its } or |");
    return file;
}

// Only names are checked for duplicates when parsing; of topics that share a number, the first in
// the file wins.
const Topic* HelpFile::by_context(uint32_t context) const {
    for (const Topic& t : topics_)
        if (t.context == context && context != 0) return &t;
    return nullptr;
}

const Topic* HelpFile::by_name(std::string_view name) const {
    for (const Topic& t : topics_)
        if (t.name == name) return &t;
    return nullptr;
}

} // namespace help
