// The menu MU_ZANDORIX as stored: every item's level, flags, id and text, in order.
#include <gtest/gtest.h>

#include "image_builder.h"
#include "kernel/resources.h"
#include "kernel/templates.h"

namespace {

// Checks the program's stored menu against a flat table of its items. The parsed menu is a tree,
// so flatten walks it into a list in which each item carries its depth, and that list is converted
// to Item values and compared with expected_menu in one step. A second test looks at the raw bytes
// at both ends of the template.
struct Item {
    int level; // 0 the menu bar, 1 a popup of it, 2 a popup within that
    uint16_t flags;
    uint16_t id;
    const char* text;
    // Goes through std::string to compare the characters; comparing the two pointers would compare
    // addresses.
    friend bool operator==(const Item& a, const Item& b) {
        return a.level == b.level && a.flags == b.flags && a.id == b.id &&
               std::string(a.text) == b.text;
    }
    // GoogleTest prints items with this when the lists differ. The stream goes back to decimal
    // after the flags, or the id would appear in hex.
    friend std::ostream& operator<<(std::ostream& os, const Item& i) {
        return os << "{" << i.level << ", 0x" << std::hex << i.flags << std::dec << ", " << i.id
                  << ", \"" << i.text << "\"}";
    }
};

// A popup (0x10) has id 0 and is followed directly by its own items one level deeper. 0x80 marks
// the last item of its level, so "&Tiles", the last entry of Setup and itself a popup, has 0x90.
// Separators have no flags, id or text.
const Item expected_menu[] = {
    {0, 0x10, 0, "&Game"},
    {1, 0x00, 101, "&New"},
    {1, 0x00, 102, "&Give Up"},
    {1, 0x00, 0, ""},
    {1, 0x10, 0, "&View Tiles"},
    {2, 0x00, 117, "&Shapes..."},
    {2, 0x80, 118, "&Pictures..."},
    {1, 0x00, 130, "&High Scores..."},
    {1, 0x00, 0, ""},
    {1, 0x80, 104, "&About..."},
    {0, 0x10, 0, "&Setup"},
    {1, 0x00, 105, "&3x5"},
    {1, 0x08, 106, "&4x7"},
    {1, 0x00, 107, "&6x8"},
    {1, 0x00, 108, "&9x9"},
    {1, 0x00, 109, "&12x12"},
    {1, 0x00, 110, "&Custom Size..."},
    {1, 0x00, 0, ""},
    {1, 0x00, 111, "&Display Time..."},
    {1, 0x00, 0, ""},
    {1, 0x90, 0, "&Tiles"},
    {2, 0x08, 119, "&Shapes"},
    {2, 0x00, 120, "&Pictures"},
    {2, 0x80, 121, "&Both"},
    {0, 0x4090, 0, "&Help"},
    {1, 0x00, 115, "&Index"},
    {1, 0x00, 0, ""},
    {1, 0x00, 113, "&Playing"},
    {1, 0x00, 114, "&Scoring"},
    {1, 0x00, 122, "&Menu Options"},
    {1, 0x00, 0, ""},
    {1, 0x80, 116, "&Help on Help"},
};

struct FlatItem {
    int level;
    uint16_t flags, id;
    std::string text;
};

// Adds each item before its children, which gives the order of the table. The recursion ends at
// items whose own list is empty.
void flatten(const std::vector<kernel::MenuItemTemplate>& items, int level,
             std::vector<FlatItem>& out) {
    for (const kernel::MenuItemTemplate& i : items) {
        out.push_back({level, i.flags, i.id, i.text});
        flatten(i.items, level + 1, out);
    }
}

} // namespace

TEST(ProgramMenu, IsTheGameMenuItemByItem) {
    const kernel::Resource* menu = kernel::program_resources().find(kernel::RT_MENU, "MU_ZANDORIX");
    ASSERT_NE(menu, nullptr);
    auto parsed = kernel::parse_menu(menu->data);
    ASSERT_TRUE(parsed.has_value());
    std::vector<FlatItem> flat;
    flatten(*parsed, 0, flat);
    std::vector<Item> got;
    // Each Item borrows its text from flat, so flat must be complete before this loop and stay
    // unchanged until the comparison is done.
    for (const FlatItem& f : flat)
        got.push_back({f.level, f.flags, f.id, f.text.c_str()});
    EXPECT_EQ(got, std::vector<Item>(std::begin(expected_menu), std::end(expected_menu)));
}

TEST(ProgramMenu, StartsWithTheHeaderAndEndsWithTheLastHelpItem) {
    const kernel::Resource* menu = kernel::program_resources().find_number(kernel::RT_MENU, 1);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->data.size(), 4u);
    // The header is two 16-bit words, the version and the header size, both zero here.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menu->data[i], 0) << "header byte " << i;
    // The last item, "&Help on Help", ends the template: flags, id 116, text, zero.
    std::vector<uint8_t> tail =
        rc_test::ByteBuilder().u16(0x80).u16(116).text("&Help on Help").bytes;
    // Without this, the subtraction below could step back past the start of the data. The tail is
    // 18 bytes: two words, 13 characters and a zero.
    ASSERT_GE(menu->data.size(), tail.size());
    EXPECT_EQ(std::vector<uint8_t>(menu->data.end() - long(tail.size()), menu->data.end()), tail);
}
