// The resources linked into the program: which exist, under which numbers and
// flags, the name table byte for byte, and the icon groups and their images.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "image_builder.h"
#include "kernel/resources.h"
#include "kernel/templates.h"

using kernel::program_resources;

namespace {

// One expected row of the name table. The table test writes the rows out as bytes, and the lookup
// test searches for each name.
struct NamedResource {
    uint16_t length; // of the name-table entry
    uint16_t type;
    uint16_t number;
    const char* name;
};

// The order matters: the table test writes these rows one after another and compares the result
// with the stored bytes, so swapping two rows fails it.
const NamedResource named_resources[] = {
    {12, 14, 1, "IC_1"},       {18, 14, 2, "IC_COVERED"},  {19, 14, 3, "IC_ZANDORIX"},
    {18, 14, 4, "IC_PRESSED"}, {19, 4, 1, "MU_ZANDORIX"},  {16, 5, 1, "DL_ABOUT"},
    {17, 5, 2, "DL_CUSTOM"},   {20, 5, 3, "DL_EDITSCORE"}, {21, 5, 4, "DL_HIGHSCORES"},
    {15, 5, 5, "DL_TIME"},     {16, 5, 6, "DL_VIEWP"},     {16, 5, 7, "DL_VIEWS"},
};

// Icon group number -> the number of its one image.
std::map<uint16_t, uint16_t> group_images() {
    // The groups whose image numbers follow no run. Together with the loops below they use the
    // image numbers 1 to 44 once each, which the count in the flags test relies on.
    std::map<uint16_t, uint16_t> m{{1, 1},   {2, 6},    {3, 24},   {4, 7},    {305, 8}, {306, 11},
                                   {307, 9}, {308, 10}, {319, 34}, {320, 23}, {410, 22}};
    for (uint16_t g = 301; g <= 304; ++g)
        m[g] = uint16_t(g - 301 + 2);
    for (uint16_t g = 309; g <= 318; ++g)
        m[g] = uint16_t(g - 309 + 12);
    for (uint16_t g = 401; g <= 409; ++g)
        m[g] = uint16_t(g - 401 + 25);
    for (uint16_t g = 411; g <= 420; ++g)
        m[g] = uint16_t(g - 411 + 35);
    return m;
}

// Copies the span into a vector, because std::span has no == and the tests compare whole
// resources.
std::vector<uint8_t> bytes_of(const kernel::Resource& r) {
    return std::vector<uint8_t>(r.data.begin(), r.data.end());
}

// Builds the value byte by byte, so neither alignment nor the host's byte order matters. Nothing
// checks `at`: the caller must know that at + 3 lies inside the span.
uint32_t le32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
uint16_t le16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

} // namespace

TEST(ProgramImage, NameTableIsExactlyTheTableOfNames) {
    const kernel::Resource* table = program_resources().find_number(kernel::RT_NAMETABLE, 1);
    ASSERT_NE(table, nullptr);
    rc_test::ByteBuilder expected;
    for (const NamedResource& n : named_resources) {
        // The number is stored with its top bit set, so 1 becomes 0x8001.
        expected.u16(n.length).u16(n.type).u16(uint16_t(0x8000 | n.number)).u8(0).text(n.name);
        // Checks the hand-written length: 7 bytes before the name, then the name and its zero. For
        // IC_1 that is 7 + 4 + 1 = 12.
        EXPECT_EQ(n.length, 7 + std::string(n.name).size() + 1) << n.name;
    }
    expected.u16(0);
    EXPECT_EQ(bytes_of(*table), expected.bytes);
}

TEST(ProgramImage, HoldsExactlyTheNumberedResourcesWithTheirFlags) {
    std::set<std::pair<uint16_t, uint16_t>> expected{{kernel::RT_NAMETABLE, 1},
                                                     {kernel::RT_MENU, 1}};
    for (uint16_t d = 1; d <= 7; ++d)
        expected.insert({kernel::RT_DIALOG, d});
    for (auto [group, image] : group_images()) {
        expected.insert({kernel::RT_GROUP_ICON, group});
        expected.insert({kernel::RT_ICON, image});
    }
    // Guards the expectation itself. A set drops repeats, so two groups given the same image would
    // bring the total below 97.
    ASSERT_EQ(expected.size(), 1u + 1u + 7u + 44u + 44u);

    std::set<std::pair<uint16_t, uint16_t>> found;
    for (const kernel::Resource& r : program_resources().resources()) {
        ASSERT_TRUE(r.type.is_number());
        ASSERT_TRUE(r.name.is_number()) << "a resource stored by name: " << r.name.text;
        EXPECT_EQ(r.flags, 0x1C30) << "type " << r.type.number << " number " << r.name.number;
        // insert reports false for a pair already present. Without this check a repeated resource
        // would vanish into the set and the comparison below could still pass.
        EXPECT_TRUE(found.insert({r.type.number, r.name.number}).second)
            << "twice: type " << r.type.number << " number " << r.name.number;
    }
    EXPECT_EQ(found, expected);
}

TEST(ProgramImage, NamesFindTheirNumberedResources) {
    const kernel::ResourceImage& res = program_resources();
    for (const NamedResource& n : named_resources) {
        const kernel::Resource* numbered = res.find_number(n.type, n.number);
        ASSERT_NE(numbered, nullptr) << n.name;
        // Compares pointers: the name has to lead to the very entry the number finds, not to
        // another with equal contents.
        EXPECT_EQ(res.find(n.type, n.name), numbered) << n.name;
        // Letter case must not matter to the lookup. The cast in the loop keeps tolower within the
        // range it accepts where char is signed.
        std::string lower = n.name;
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(res.find(n.type, lower.c_str()), numbered) << lower;
    }
    // A name finds a resource of its own type only.
    EXPECT_EQ(res.find(kernel::RT_DIALOG, "IC_ZANDORIX"), nullptr);
    EXPECT_EQ(res.find(kernel::RT_GROUP_ICON, "MU_ZANDORIX"), nullptr);
    EXPECT_EQ(res.find(kernel::RT_GROUP_ICON, "IC_NOSUCH"), nullptr);
    // The tiles are found by number, as the program asks for them.
    EXPECT_EQ(res.find(kernel::RT_GROUP_ICON, MAKEINTRESOURCE(301)),
              res.find_number(kernel::RT_GROUP_ICON, 301));
    // A # followed by digits is looked up as a decimal number. The flags test requires group 420
    // to exist, so a lookup that finds nothing on both sides does not go unnoticed.
    EXPECT_EQ(res.find(kernel::RT_GROUP_ICON, "#420"), res.find_number(kernel::RT_GROUP_ICON, 420));
}

TEST(ProgramImage, EachIconGroupHoldsOneImageWithItsNumber) {
    const kernel::ResourceImage& res = program_resources();
    for (auto [group, image] : group_images()) {
        SCOPED_TRACE("group " + std::to_string(group));
        const kernel::Resource* g = res.find_number(kernel::RT_GROUP_ICON, group);
        ASSERT_NE(g, nullptr);
        // reserved 0, type 1, count 1; 32, 32, 16 colours, reserved 0, words 4 and 1,
        // size 744, image number.
        rc_test::ByteBuilder expected;
        expected.u16(0).u16(1).u16(1).u8(32).u8(32).u8(16).u8(0).u16(4).u16(1).u32(744).u16(image);
        EXPECT_EQ(bytes_of(*g), expected.bytes);

        auto entries = kernel::parse_icon_group(g->data);
        ASSERT_TRUE(entries.has_value());
        ASSERT_EQ(entries->size(), 1u);
        EXPECT_EQ((*entries)[0].image, image);

        const kernel::Resource* img = res.find_number(kernel::RT_ICON, image);
        ASSERT_NE(img, nullptr);
        // 40 bytes of header, 16 palette entries of 4 bytes, 512 bytes of colour and 32 mask rows
        // of 4 bytes: 40 + 64 + 512 + 128 = 744. It is asserted first because the reads below do
        // not check their offsets.
        ASSERT_EQ(img->data.size(), 744u);
        EXPECT_EQ(le32(img->data, 0), 40u);   // header size
        EXPECT_EQ(le32(img->data, 4), 32u);   // width
        EXPECT_EQ(le32(img->data, 8), 64u);   // height: colour and mask
        EXPECT_EQ(le16(img->data, 12), 1u);   // planes
        EXPECT_EQ(le16(img->data, 14), 4u);   // bits per pixel
        EXPECT_EQ(le32(img->data, 16), 0u);   // no compression
        EXPECT_EQ(le32(img->data, 20), 512u); // image size
        auto decoded = kernel::parse_icon_image(img->data);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, 32);
        EXPECT_EQ(decoded->height, 32);
    }
}

TEST(ProgramImage, IconImagesAreTheImagesOfTheIconFiles) {
    // Group -> file in res/icons; the file's one image starts after its
    // 6-byte directory and 16-byte entry.
    std::map<uint16_t, std::string> files{
        {1, "ic_1"}, {2, "ic_covered"}, {3, "ic_zandorix"}, {4, "ic_pressed"}};
    for (uint16_t g = 301; g <= 320; ++g)
        files[g] = std::to_string(g);
    for (uint16_t g = 401; g <= 420; ++g)
        files[g] = std::to_string(g);
    // Not const, because operator[] is used below. It would insert image 0 for an unknown group,
    // so each key of `files` needs an entry in group_images.
    auto images = group_images();
    for (const auto& [group, name] : files) {
        std::string path = std::string(ZANDORIX_SOURCE_DIR) + "/res/icons/" + name + ".ico";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        // Keeps begin() + 22 inside the vector and leaves at least one byte to compare.
        ASSERT_GT(file.size(), 22u) << path;
        std::vector<uint8_t> image(file.begin() + 22, file.end());
        const kernel::Resource* r = program_resources().find_number(kernel::RT_ICON, images[group]);
        ASSERT_NE(r, nullptr) << path;
        EXPECT_EQ(bytes_of(*r), image) << path;
    }
}
