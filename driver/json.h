// A small JSON writer: one line, keys in the order they are written.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace driver {

// Builds the text by appending; calls return the object so that they chain. Nesting is not
// checked, so the caller must pair each begin with its end and follow each key with one value.
// Writing key a, 1, key b, 2 inside an object gives {"a":1,"b":2}.
class Json {
  public:
    Json& begin_object() { return open('{'); }
    Json& end_object() { return close('}'); }
    Json& begin_array() { return open('['); }
    Json& end_array() { return close(']'); }
    Json& key(std::string_view name) {
        comma();
        text(name);
        out_ += ':';
        after_key_ = true;
        return *this;
    }
    template <std::integral T> Json& value(T v) {
        comma();
        // std::to_string would write a bool as 1 or 0.
        if constexpr (std::is_same_v<T, bool>)
            out_ += v ? "true" : "false";
        else
            out_ += std::to_string(v);
        return *this;
    }
    Json& value(std::string_view s) {
        comma();
        text(s);
        return *this;
    }
    Json& null() {
        comma();
        out_ += "null";
        return *this;
    }
    const std::string& str() const { return out_; }

  private:
    std::string out_;
    // True right after an opening bracket, where no comma may go.
    bool first_ = true;
    bool after_key_ = false;

    Json& open(char c) {
        comma();
        out_ += c;
        first_ = true;
        return *this;
    }
    // The closed container is itself an element of the one around it, so whatever follows needs a
    // comma. That is why no stack of levels is kept.
    Json& close(char c) {
        out_ += c;
        first_ = false;
        return *this;
    }
    // Runs before every key, value and opening bracket. A value straight after its key takes no
    // comma.
    void comma() {
        if (after_key_)
            after_key_ = false;
        else if (!first_)
            out_ += ',';
        first_ = false;
    }
    // Texts are Windows-1252 bytes; bytes outside ASCII are written as the
    // Unicode characters they stand for in ISO 8859-1, control bytes escaped.
    void text(std::string_view s) {
        out_ += '"';
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += char(c);
            } else if (c == '\n') {
                out_ += "\\n";
            } else if (c < 0x20 || c == 0x7F) {
                static const char hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += hex[c >> 4];
                out_ += hex[c & 15];
            } else if (c < 0x80) {
                out_ += char(c);
            } else {
                // The two bytes of UTF-8 for 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9.
                out_ += char(0xC0 | (c >> 6));
                out_ += char(0x80 | (c & 0x3F));
            }
        }
        out_ += '"';
    }
};

} // namespace driver
