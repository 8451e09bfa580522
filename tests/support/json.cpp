/*
 * Parses JSON text by recursive descent and gives typed access to the result. One position moves
 * through the text: value() calls itself for the members of objects and arrays, and each call
 * leaves the position just past what it read. document() then accepts nothing but blanks up to the
 * end. Syntax errors found by the parser's own tests throw with the byte offset, and the accessors
 * throw when a value is of another kind than the one asked for.
 */
#include "json.h"

#include <stdexcept>

namespace testing_support {

class JsonParser {
  public:
    explicit JsonParser(std::string_view s) : s_(s) {}

    JsonValue document() {
        JsonValue v = value();
        blank();
        if (i_ != s_.size()) fail("trailing text");
        return v;
    }

  private:
    std::string_view s_;
    size_t i_ = 0;

    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("json: ") + what + " at " + std::to_string(i_));
    }
    void blank() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r'))
            ++i_;
    }
    // Skips blanks even when the character does not match, so a caller that gets false already
    // stands on the next token.
    bool take(char c) {
        blank();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail("unexpected character");
    }
    // Does not look at what follows the word: for "trueish" it takes "true", and the caller then
    // fails on the "i".
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) == w) {
            i_ += w.size();
            return true;
        }
        return false;
    }
    JsonValue value() {
        blank();
        // Starts out as null, so the branch for the word null has nothing to store.
        JsonValue v;
        if (i_ >= s_.size()) fail("unexpected end");
        char c = s_[i_];
        if (c == '{') {
            ++i_;
            auto obj = std::make_shared<JsonValue::Object>();
            // A comma must be followed by another member, since the loop reads one after each
            // comma: {"a":1,} fails in string(). When a key comes twice, the later value replaces
            // the earlier one.
            if (!take('}')) {
                do {
                    blank();
                    std::string k = string();
                    expect(':');
                    (*obj)[k] = value();
                } while (take(','));
                expect('}');
            }
            v.v_ = obj;
        } else if (c == '[') {
            ++i_;
            auto arr = std::make_shared<JsonValue::Array>();
            // An empty array is settled here, because value() would reject the closing bracket as
            // a bad value.
            if (!take(']')) {
                do
                    arr->push_back(value());
                while (take(','));
                expect(']');
            }
            v.v_ = arr;
        } else if (c == '"') {
            v.v_ = string();
        } else if (word("true")) {
            v.v_ = true;
        } else if (word("false")) {
            v.v_ = false;
        } else if (word("null")) {
        } else {
            // Only whole numbers are read. For "1.5" the value is 1 and the position stays on the
            // dot, which the caller then refuses.
            size_t start = i_;
            if (s_[i_] == '-') ++i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9')
                ++i_;
            if (start == i_) fail("bad value");
            v.v_ = std::stoll(std::string(s_.substr(start, i_ - start)));
        }
        return v;
    }
    // Strings come back as the bytes the program holds: characters up to
    // U+00FF as one byte each.
    std::string string() {
        if (i_ >= s_.size() || s_[i_] != '"') fail("expected a string");
        ++i_;
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            unsigned char c = static_cast<unsigned char>(s_[i_++]);
            if (c == '\\') {
                if (i_ >= s_.size()) fail("bad escape");
                char e = s_[i_++];
                if (e == 'n')
                    out += '\n';
                else if (e == 'u') {
                    out += char(std::stoi(std::string(s_.substr(i_, 4)), nullptr, 16));
                    i_ += 4;
                } else
                    out += e;
            } else if (c >= 0xC0 && i_ < s_.size()) {
                // Joins a two-byte UTF-8 sequence into one byte: C3 A9 gives (3 << 6) | 0x29 = E9.
                out += char(((c & 0x1F) << 6) | (static_cast<unsigned char>(s_[i_++]) & 0x3F));
            } else {
                out += char(c);
            }
        }
        if (i_ >= s_.size()) fail("unterminated string");
        ++i_;
        return out;
    }
};

JsonValue JsonValue::parse(std::string_view text) {
    return JsonParser(text).document();
}

// No conversion takes place: std::get throws std::bad_variant_access unless the value was parsed
// as a number. The other accessors work the same way.
long long JsonValue::num() const {
    return std::get<long long>(v_);
}
bool JsonValue::boolean() const {
    return std::get<bool>(v_);
}
const std::string& JsonValue::str() const {
    return std::get<std::string>(v_);
}
const JsonValue::Array& JsonValue::arr() const {
    return *std::get<std::shared_ptr<Array>>(v_);
}
const JsonValue::Object& JsonValue::obj() const {
    return *std::get<std::shared_ptr<Object>>(v_);
}
bool JsonValue::has(const std::string& key) const {
    return obj().count(key) != 0;
}

// Unlike the operator of std::map, this one adds nothing for a missing key but throws and names
// it. The reference points into the shared object and lives as long as that does.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    auto it = obj().find(key);
    if (it == obj().end()) throw std::runtime_error("json: no key " + key);
    return it->second;
}

} // namespace testing_support
