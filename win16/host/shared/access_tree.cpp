/*
 * Reads the accessibility model's JSON in one forward pass, straight into AccessModel and its tree
 * of AccessItem. Reader keeps the text and a position; its members and elements handle brackets
 * and commas and call a lambda for each value, which must read exactly that value. item calls
 * itself for children, so the calls nest as deep as the tree. A false from any step ends the whole
 * reading, and read_access_model then gives nothing rather than a part of the model.
 */
#include "host/shared/access_tree.h"

#include <charconv>

#include "host/shared/text.h"

namespace hostshared {

namespace {

// A reader of the JSON the model is written in: objects, arrays, strings,
// whole numbers and the literals. Each step answers false on text that is
// not of that form, and the whole reading fails.
class Reader {
  public:
    // Only a view is kept: the text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}

    bool at_end() {
        space();
        return pos_ == text_.size();
    }

    // Consumes `c` where it comes next.
    bool take(char c) {
        // Blanks are passed even when `c` does not follow, which does no harm: a caller can go on
        // to try something else from there.
        space();
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // A string's bytes, escapes undone, as UTF-8.
    bool string(std::string& out) {
        if (!take('"')) return false;
        // The bytes are gathered first and converted together at the end, so `out` is untouched
        // when the string is malformed.
        std::string bytes;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            char c = text_[pos_++];
            if (c != '\\') {
                bytes += c;
                continue;
            }
            if (pos_ >= text_.size()) return false;
            char e = text_[pos_++];
            switch (e) {
            case '"':
            case '\\':
            case '/': bytes += e; break;
            case 'b': bytes += '\b'; break;
            case 'f': bytes += '\f'; break;
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            case 'u': {
                // The model escapes control bytes alone: \u00XX is byte XX.
                unsigned code = 0;
                if (pos_ + 4 > text_.size()) return false;
                auto [end, error] =
                    std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
                if (error != std::errc() || end != text_.data() + pos_ + 4 || code > 0xFF)
                    return false;
                pos_ += 4;
                bytes += char(code);
                break;
            }
            default: return false;
            }
        }
        if (!take('"')) return false;
        out = cp1252_to_utf8(bytes);
        return true;
    }

    bool number(int& out) {
        space();
        // A number too large for an int fails. Of 1.5 only the 1 is read; the point left over then
        // fails where a comma or bracket is due.
        auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), out);
        if (error != std::errc()) return false;
        pos_ = size_t(end - text_.data());
        return true;
    }

    bool boolean(bool& out) {
        space();
        for (auto [word, value] : {std::pair{std::string_view("true"), true}, {"false", false}})
            if (text_.substr(pos_, word.size()) == word) {
                pos_ += word.size();
                out = value;
                return true;
            }
        return false;
    }

    // Any value, read past.
    bool skip() {
        space();
        if (pos_ >= text_.size()) return false;
        char c = text_[pos_];
        std::string s;
        int n = 0;
        bool b = false;
        if (c == '"') return string(s);
        if (c == '{') return members([&](const std::string&) { return skip(); });
        if (c == '[') return elements([&] { return skip(); });
        // A null is accepted only here, under keys the caller does not know; where a string,
        // number or other value is expected it fails the reading.
        if (text_.substr(pos_, 4) == "null") {
            pos_ += 4;
            return true;
        }
        return boolean(b) || number(n);
    }

    // An object, `member(key)` reading each member's value.
    template <typename F> bool members(F member) {
        // The empty object is settled before the loop, which demands a member at its start and
        // after each comma; {"a":1,} therefore fails.
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string key;
            if (!string(key) || !take(':') || !member(key)) return false;
        } while (take(','));
        return take('}');
    }

    // An array, `element()` reading each element.
    template <typename F> bool elements(F element) {
        if (!take('[')) return false;
        if (take(']')) return true;
        do
            if (!element()) return false;
        while (take(','));
        return take(']');
    }

  private:
    void space() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    std::string_view text_;
    // Never beyond the end of the text: substr throws for a start past it.
    size_t pos_ = 0;
};

// Keys may come in any order. Those absent leave the item's defaults, and unknown ones are read
// past.
bool item(Reader& r, AccessItem& out) {
    return r.members([&](const std::string& key) {
        if (key == "role") return r.string(out.role);
        if (key == "name") return r.string(out.name);
        if (key == "value") return r.string(out.value);
        if (key == "id") return r.number(out.id);
        if (key == "row") return r.number(out.row);
        if (key == "column") return r.number(out.column);
        if (key == "checked") return r.boolean(out.checked);
        if (key == "disabled") return r.boolean(out.disabled);
        if (key == "default") return r.boolean(out.is_default);
        if (key == "focused") return r.boolean(out.focused);
        if (key == "popup") return r.boolean(out.popup);
        if (key == "rect") {
            size_t i = 0;
            // Exactly four numbers: a fifth fails the bound before anything is written, and with
            // three `i` ends at 3 and the comparison fails.
            return r.elements([&] { return i < out.rect.size() && r.number(out.rect[i++]); }) &&
                   i == out.rect.size();
        }
        if (key == "children")
            return r.elements([&] { return item(r, out.children.emplace_back()); });
        return r.skip();
    });
}

} // namespace

// Both keys may be missing, so {} gives an empty model.
std::optional<AccessModel> read_access_model(std::string_view json) {
    Reader r(json);
    AccessModel model;
    bool ok = r.members([&](const std::string& key) {
        if (key == "windows")
            return r.elements([&] { return item(r, model.windows.emplace_back()); });
        if (key == "said") return r.elements([&] { return r.string(model.said.emplace_back()); });
        return r.skip();
    });
    // Only blanks may follow the closing brace.
    if (!ok || !r.at_end()) return std::nullopt;
    return model;
}

} // namespace hostshared
