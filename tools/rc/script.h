// What a resource script compiles to: resources, each a type, a name and its
// bytes, and the name table that gives named resources their numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagnostic.h"

namespace rc {

enum : uint16_t {
    TYPE_ICON = 3,
    TYPE_MENU = 4,
    TYPE_DIALOG = 5,
    TYPE_GROUP_ICON = 14,
    TYPE_NAMETABLE = 15,
};

// Every resource is moveable, pure and discardable, and loaded when first used.
constexpr uint16_t default_flags = 0x1C30;

// A resource name: a number, or a text when `number` is 0.
struct Name {
    uint16_t number = 0;
    std::string text;
    bool is_number() const { return number != 0; }
    std::string describe() const { return is_number() ? std::to_string(number) : text; }
};

struct CompiledResource {
    uint16_t type = 0;
    Name name;
    uint16_t flags = default_flags;
    std::vector<uint8_t> data;
    Location where;
};

struct NameTableEntry {
    uint16_t type = 0;
    uint16_t number = 0;
    std::string name;
    Location where;
};

struct Script {
    std::vector<CompiledResource> resources;
    std::vector<NameTableEntry> names;
    // The name table's place among the resources; its bytes are made once
    // every resource is known (see resolve_names).
    bool has_name_table = false;
    size_t name_table_index = 0;
    uint16_t icon_images = 0; // icon images numbered so far
};

// Gives each named resource the number the name table assigns it, checks that
// every entry names a resource and that no resource is defined twice, and
// writes the name table's bytes.
void resolve_names(Script& script);

// The resources in the .res layout: per resource its type and name (0xFF and a
// 16-bit number, or a zero-terminated text), 16-bit flags, 32-bit size, data.
std::vector<uint8_t> res_image(const Script& script);

} // namespace rc
