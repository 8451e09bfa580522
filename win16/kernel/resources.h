// The program's resources: a Win16 resource image (the .res format) linked
// into the program, found by type and by number or name.
//
// Layout of the image, one entry after another to its end:
//   type   0xFF then a 16-bit number, or a zero-terminated name
//   name   0xFF then a 16-bit number, or a zero-terminated name
//   flags  16 bits
//   size   32 bits, then that many bytes of data
// All numbers are little-endian. Names that the program asks for by text are
// mapped to numbers by the name table (type 15), as the 16-bit system did.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <windows.h>

namespace kernel {

enum ResourceType : uint16_t {
    RT_CURSOR = 1,
    RT_BITMAP = 2,
    RT_ICON = 3,
    RT_MENU = 4,
    RT_DIALOG = 5,
    RT_STRING = 6,
    RT_GROUP_CURSOR = 12,
    RT_GROUP_ICON = 14,
    RT_NAMETABLE = 15,
};

// A resource type or name: a number, or a text when `number` is 0.
struct ResName {
    uint16_t number = 0;
    std::string text;
    bool is_number() const { return number != 0; }
    friend bool operator==(const ResName&, const ResName&) = default;
};

struct Resource {
    ResName type;
    ResName name;
    uint16_t flags = 0;
    std::span<const uint8_t> data;
};

class ResourceImage {
  public:
    // Parses a whole image; nothing when it is malformed (an entry that runs
    // past the end, a name without its zero).
    static std::optional<ResourceImage> parse(std::span<const uint8_t> bytes);

    const std::vector<Resource>& resources() const { return resources_; }

    // The resource of `type` called `name`: a number (MAKEINTRESOURCE), a
    // text "#123", or a text looked up in the name table (case-insensitive),
    // and failing that among resources named by text.
    const Resource* find(uint16_t type, LPCSTR name) const;
    const Resource* find_number(uint16_t type, uint16_t number) const;

  private:
    std::vector<Resource> resources_;
};

// The image linked into the program (the build embeds res/zandorix.res), parsed once.
const ResourceImage& program_resources();

} // namespace kernel

// Defined by the generated source that embeds the program's .res file.
extern "C" const unsigned char win16_program_res[];
extern "C" const unsigned long win16_program_res_size;
