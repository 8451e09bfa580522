#include "kernel/resources.h"

#include <cctype>

#include "kernel/byte_reader.h"

namespace kernel {

namespace {

// A type or name field: 0xFF and a 16-bit number, or a zero-terminated text.
// Number 0 and the empty text name nothing, so they are malformed.
bool read_name(ByteReader& in, ResName& name) {
    if (in.peek() == 0xFF) {
        in.u8();
        name.number = in.u16();
        return in.ok() && name.number != 0;
    }
    name.text = in.text();
    return in.ok() && !name.text.empty();
}

bool same_text(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == '\0' || std::toupper(static_cast<unsigned char>(a[i])) !=
                                std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return b[i] == '\0';
}

// "#123" names resource number 123; anything else is no number.
bool number_text(const char* name, uint16_t& number) {
    if (name[0] != '#' || name[1] == '\0') return false;
    unsigned long value = 0;
    for (const char* p = name + 1; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + unsigned(*p - '0');
        if (value > 0xFFFF) return false;
    }
    if (value == 0) return false;
    number = uint16_t(value);
    return true;
}

// Name-table entries: length (7 + the name and its zero), type, number with
// the high bit set, type name, name; a 16-bit 0 ends the table. An entry that
// does not fit ends the search.
bool name_table_number(const Resource& table, uint16_t type, const char* name, uint16_t& number) {
    ByteReader in(table.data);
    for (;;) {
        size_t start = in.offset();
        uint16_t length = in.u16();
        if (!in.ok() || length == 0) return false;
        uint16_t entry_type = in.u16();
        uint16_t entry_number = in.u16();
        std::string type_name = in.text();
        std::string entry_name = in.text();
        if (!in.ok() || in.offset() - start > length) return false;
        in.take(length - (in.offset() - start)); // an entry may be longer than its texts
        if (!in.ok()) return false;
        if (type_name.empty() && entry_type == type && (entry_number & 0x8000) &&
            same_text(entry_name, name)) {
            number = entry_number & 0x7FFF;
            return number != 0;
        }
    }
}

} // namespace

std::optional<ResourceImage> ResourceImage::parse(std::span<const uint8_t> bytes) {
    ResourceImage image;
    ByteReader in(bytes);
    while (!in.at_end()) {
        Resource r;
        if (!read_name(in, r.type) || !read_name(in, r.name)) return std::nullopt;
        r.flags = in.u16();
        uint32_t size = in.u32();
        if (!in.ok() || size > in.remaining()) return std::nullopt;
        r.data = in.take(size);
        image.resources_.push_back(std::move(r));
    }
    return image;
}

const Resource* ResourceImage::find_number(uint16_t type, uint16_t number) const {
    for (const Resource& r : resources_)
        if (r.type.number == type && r.name.number == number && number != 0) return &r;
    return nullptr;
}

const Resource* ResourceImage::find(uint16_t type, LPCSTR name) const {
    if (IS_INTRESOURCE(name)) return find_number(type, LOWORD(reinterpret_cast<uintptr_t>(name)));
    uint16_t number = 0;
    if (number_text(name, number)) return find_number(type, number);
    for (const Resource& r : resources_)
        if (r.type.number == RT_NAMETABLE && name_table_number(r, type, name, number))
            if (const Resource* found = find_number(type, number)) return found;
    for (const Resource& r : resources_)
        if (r.type.number == type && !r.name.is_number() && same_text(r.name.text, name)) return &r;
    return nullptr;
}

const ResourceImage& program_resources() {
    static const ResourceImage image = [] {
        std::span<const uint8_t> bytes(win16_program_res, win16_program_res_size);
        std::optional<ResourceImage> parsed = ResourceImage::parse(bytes);
        return parsed ? std::move(*parsed) : ResourceImage{};
    }();
    return image;
}

} // namespace kernel
