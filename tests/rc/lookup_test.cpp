// Reading a resource image and finding its resources: by number, by "#n",
// through the name table, and by a stored text name.
#include <gtest/gtest.h>

#include "image_builder.h"
#include "kernel/resources.h"

using rc_test::ByteBuilder;

namespace {

// A dialog numbered 7 and named "DL_SEVEN" by the name table, a dialog
// stored under the text name "Loose", a menu numbered 3, and a name-table
// entry for a dialog 9 that the image does not hold, shadowing the text name
// "GHOST" that it does.
std::vector<uint8_t> sample_image() {
    ByteBuilder table;
    rc_test::add_name_entry(table, kernel::RT_DIALOG, 7, "DL_SEVEN");
    rc_test::add_name_entry(table, kernel::RT_DIALOG, 9, "GHOST");
    rc_test::add_name_entry(table, kernel::RT_MENU, 3, "MU_THREE");
    table.u16(0);
    ByteBuilder image;
    rc_test::add_resource(image, kernel::RT_NAMETABLE, 1, table.bytes);
    rc_test::add_resource(image, kernel::RT_DIALOG, 7, {1, 2, 3});
    rc_test::add_named_resource(image, kernel::RT_DIALOG, "Loose", {4, 5});
    rc_test::add_named_resource(image, kernel::RT_DIALOG, "GHOST", {6});
    rc_test::add_resource(image, kernel::RT_MENU, 3, {}, 0x0030);
    return image.bytes;
}

} // namespace

TEST(ResourceImage, ParsesEveryEntryWithItsTypeNameFlagsAndData) {
    std::vector<uint8_t> bytes = sample_image();
    auto image = kernel::ResourceImage::parse(bytes);
    ASSERT_TRUE(image.has_value());
    const auto& r = image->resources();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].type, (kernel::ResName{kernel::RT_NAMETABLE, ""}));
    EXPECT_EQ(r[1].name, (kernel::ResName{7, ""}));
    EXPECT_EQ(std::vector<uint8_t>(r[1].data.begin(), r[1].data.end()),
              (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(r[2].name, (kernel::ResName{0, "Loose"}));
    EXPECT_EQ(r[2].data.size(), 2u);
    EXPECT_EQ(r[4].flags, 0x0030);
    EXPECT_TRUE(r[4].data.empty());

    auto empty = kernel::ResourceImage::parse({});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->resources().empty());
}

TEST(ResourceImage, FindsByEveryKindOfName) {
    std::vector<uint8_t> bytes = sample_image();
    auto image = kernel::ResourceImage::parse(bytes);
    ASSERT_TRUE(image.has_value());
    const kernel::Resource* seven = &image->resources()[1];
    const kernel::Resource* loose = &image->resources()[2];
    const kernel::Resource* ghost = &image->resources()[3];
    const kernel::Resource* menu = &image->resources()[4];

    struct Case {
        uint16_t type;
        LPCSTR name;
        const kernel::Resource* want;
    };
    const Case cases[] = {
        {kernel::RT_DIALOG, MAKEINTRESOURCE(7), seven},
        {kernel::RT_DIALOG, "#7", seven},
        {kernel::RT_DIALOG, "DL_SEVEN", seven},
        {kernel::RT_DIALOG, "dl_Seven", seven},
        {kernel::RT_DIALOG, "Loose", loose},
        {kernel::RT_DIALOG, "LOOSE", loose},
        {kernel::RT_MENU, "MU_THREE", menu},
        // An entry whose number is absent falls back to the text name.
        {kernel::RT_DIALOG, "GHOST", ghost},
        // Type matters everywhere.
        {kernel::RT_MENU, "DL_SEVEN", nullptr},
        {kernel::RT_MENU, MAKEINTRESOURCE(7), nullptr},
        {kernel::RT_DIALOG, "MU_THREE", nullptr},
        {kernel::RT_MENU, "Loose", nullptr},
        // Nothing else matches.
        {kernel::RT_DIALOG, MAKEINTRESOURCE(8), nullptr},
        {kernel::RT_DIALOG, MAKEINTRESOURCE(0), nullptr},
        {kernel::RT_DIALOG, "#8", nullptr},
        {kernel::RT_DIALOG, "#", nullptr},
        {kernel::RT_DIALOG, "#7x", nullptr},
        {kernel::RT_DIALOG, "#65543", nullptr}, // 7 + 65536 is no 16-bit number
        {kernel::RT_DIALOG, "DL_SEVE", nullptr},
        {kernel::RT_DIALOG, "DL_SEVENX", nullptr},
        {kernel::RT_DIALOG, "", nullptr},
    };
    for (const Case& c : cases) {
        std::string label = IS_INTRESOURCE(c.name) ? "number " + std::to_string(uintptr_t(c.name))
                                                   : std::string("\"") + c.name + "\"";
        EXPECT_EQ(image->find(c.type, c.name), c.want) << "type " << c.type << ", " << label;
    }
}

TEST(ResourceImage, ANameTableThatRunsShortFindsNothingBeyondIt) {
    // The second entry claims more bytes than the table has.
    ByteBuilder table;
    rc_test::add_name_entry(table, kernel::RT_DIALOG, 1, "FIRST");
    table.u16(40).u16(kernel::RT_DIALOG).u16(0x8002).u8(0).text("SECOND");
    ByteBuilder image;
    rc_test::add_resource(image, kernel::RT_NAMETABLE, 1, table.bytes);
    rc_test::add_resource(image, kernel::RT_DIALOG, 1, {1});
    rc_test::add_resource(image, kernel::RT_DIALOG, 2, {2});
    auto parsed = kernel::ResourceImage::parse(image.bytes);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->find(kernel::RT_DIALOG, "FIRST"), &parsed->resources()[1]);
    EXPECT_EQ(parsed->find(kernel::RT_DIALOG, "SECOND"), nullptr);
}
