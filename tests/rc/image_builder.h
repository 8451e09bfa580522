// Small helpers that build resource bytes by hand, for tests that need an
// image or a template the program's own resources do not have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc_test {

struct ByteBuilder {
    std::vector<uint8_t> bytes;

    ByteBuilder& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    ByteBuilder& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    ByteBuilder& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    ByteBuilder& text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return u8(0);
    }
    ByteBuilder& number(uint16_t n) { return u8(0xFF).u16(n); }
    ByteBuilder& append(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// One resource entry of a .res image, named by number or by text.
inline void add_resource(ByteBuilder& image, uint16_t type, uint16_t number,
                         const std::vector<uint8_t>& data, uint16_t flags = 0x1C30) {
    image.number(type).number(number).u16(flags).u32(uint32_t(data.size())).append(data);
}
inline void add_named_resource(ByteBuilder& image, uint16_t type, const std::string& name,
                               const std::vector<uint8_t>& data) {
    image.number(type).text(name).u16(0x1C30).u32(uint32_t(data.size())).append(data);
}

// A name-table entry: length, type, number with the high bit, empty type name, name.
inline void add_name_entry(ByteBuilder& table, uint16_t type, uint16_t number,
                           const std::string& name) {
    table.u16(uint16_t(7 + name.size() + 1))
        .u16(type)
        .u16(uint16_t(0x8000 | number))
        .u8(0)
        .text(name);
}

} // namespace rc_test
