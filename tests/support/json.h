// A small JSON reader for the driver's `dump` lines.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace testing_support {

// A parsed JSON value of one kind at a time. Copies are cheap and share their array or object,
// which the public methods only read.
class JsonValue {
  public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue>;

    static JsonValue parse(std::string_view text); // throws std::runtime_error

    bool is_null() const { return std::holds_alternative<std::monostate>(v_); }
    long long num() const;
    bool boolean() const;
    const std::string& str() const;
    const Array& arr() const;
    const Object& obj() const;
    bool has(const std::string& key) const;

    const JsonValue& operator[](const std::string& key) const;
    // Checked access: an index past the end throws std::out_of_range.
    const JsonValue& operator[](size_t i) const { return arr().at(i); }
    size_t size() const { return arr().size(); }

  private:
    // std::monostate comes first, so a default value is null. The pointers let the variant refer
    // to containers of JsonValue while that class is still incomplete.
    std::variant<std::monostate, bool, long long, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Object>>
        v_;
    friend class JsonParser;
};

} // namespace testing_support
