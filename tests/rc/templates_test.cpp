// Template fields the program's own resources do not use: fonts, menus of a
// dialog, creation data, menu header offsets, and icon pixel decoding.
#include <gtest/gtest.h>

#include "image_builder.h"
#include "kernel/templates.h"

using rc_test::ByteBuilder;

TEST(Templates, DialogReadsFontMenuAndCreationData) {
    struct Case {
        const char* what;
        // The raw bytes of the menu field, spliced in between the dialog's size and its class. At
        // most one of the two expected values below is set: a menu is given by name or by number.
        std::vector<uint8_t> menu_field;
        std::string menu;
        uint16_t menu_number;
    };
    const Case cases[] = {
        {"no menu", {0}, "", 0},
        {"menu by number", ByteBuilder().number(12).bytes, "", 12},
        {"menu by name", ByteBuilder().text("MU_X").bytes, "MU_X", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ByteBuilder b;
        // Bit 0x40 of the style is what makes a point size and a face name follow the caption. The
        // x of -3 is stored as 0xFFFD and must come back signed.
        b.u32(0x80C00040).u8(2).u16(uint16_t(-3)).u16(4).u16(100).u16(50).append(c.menu_field);
        b.text("myclass").text("Title").u16(8).text("Helv");
        // This control names its class in full and gives its text as a number, which must leave
        // the text itself empty.
        b.u16(1).u16(2).u16(3).u16(4).u16(0xFFFF).u32(0x50010001).text("MyButton").number(77);
        b.u8(2).u8(0xAA).u8(0xBB);
        // Starts right after the two creation bytes, so a reader that skips the wrong number of
        // them misreads every field here. Class byte 0x83 must come back as "listbox".
        b.u16(5).u16(6).u16(7).u16(8).u16(9).u32(0x50000000).u8(0x83).text("list").u8(0);
        auto d = kernel::parse_dialog(b.bytes);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->style, 0x80C00040u);
        EXPECT_EQ(d->x, -3);
        EXPECT_EQ(d->cy, 50);
        EXPECT_EQ(d->menu, c.menu);
        EXPECT_EQ(d->menu_number, c.menu_number);
        EXPECT_EQ(d->class_name, "myclass");
        EXPECT_EQ(d->caption, "Title");
        EXPECT_EQ(d->point_size, 8);
        EXPECT_EQ(d->face_name, "Helv");
        ASSERT_EQ(d->items.size(), 2u);
        // The id has to stay unsigned; read as a signed word it would be -1.
        EXPECT_EQ(d->items[0].id, 0xFFFF);
        EXPECT_EQ(d->items[0].class_name, "MyButton");
        EXPECT_EQ(d->items[0].text, "");
        EXPECT_EQ(d->items[0].text_number, 77);
        EXPECT_EQ(d->items[0].creation_data, (std::vector<uint8_t>{0xAA, 0xBB}));
        EXPECT_EQ(d->items[1].x, 5);
        EXPECT_EQ(d->items[1].cy, 8);
        EXPECT_EQ(d->items[1].class_name, "listbox");
        EXPECT_EQ(d->items[1].text, "list");
    }
}

TEST(Templates, MenuSkipsTheHeaderItsSizeGivesAndNestsPopups) {
    ByteBuilder b;
    b.u16(0).u16(2).u16(0xEEEE); // two header bytes to skip
    // A popup has no id word: its text follows the flags directly. Without the end flag 0x80, more
    // items follow at this level.
    b.u16(0x10).text("A");
    b.u16(0x08).u16(5).text("a1");
    b.u16(0x90).text("B");
    // Closes two levels at once: 0x80 ends the items of B, and B was itself marked as the last
    // item of A. The next item is therefore back at the top.
    b.u16(0x81).u16(6).text("b1");
    b.u16(0x80).u16(7).text("a3");
    b.u16(0x80).u16(0xFF); // bytes after the template are not read
    auto m = kernel::parse_menu(b.bytes);
    ASSERT_TRUE(m.has_value());
    ASSERT_EQ(m->size(), 2u);
    const auto& a = (*m)[0];
    EXPECT_EQ(a.flags, 0x10);
    EXPECT_EQ(a.text, "A");
    ASSERT_EQ(a.items.size(), 2u);
    EXPECT_EQ(a.items[0].flags, 0x08);
    EXPECT_EQ(a.items[0].id, 5);
    EXPECT_EQ(a.items[1].text, "B");
    ASSERT_EQ(a.items[1].items.size(), 1u);
    // Flags are kept as stored, with the end bit still in them.
    EXPECT_EQ(a.items[1].items[0].flags, 0x81);
    EXPECT_EQ(a.items[1].items[0].id, 6);
    EXPECT_EQ((*m)[1].id, 7);
    EXPECT_EQ((*m)[1].text, "a3");
}

TEST(Templates, IconGroupReadsEveryEntry) {
    ByteBuilder b;
    b.u16(0).u16(1).u16(2);
    // An entry takes 14 bytes. The two words are reported in stored order, 4 as planes and 1 as
    // bit_count.
    b.u8(32).u8(32).u8(16).u8(0).u16(4).u16(1).u32(744).u16(9);
    b.u8(16).u8(16).u8(2).u8(0).u16(1).u16(1).u32(198).u16(10);
    auto g = kernel::parse_icon_group(b.bytes);
    ASSERT_TRUE(g.has_value());
    ASSERT_EQ(g->size(), 2u);
    EXPECT_EQ((*g)[0].width, 32);
    EXPECT_EQ((*g)[0].colors, 16);
    EXPECT_EQ((*g)[0].planes, 4);
    EXPECT_EQ((*g)[0].bit_count, 1);
    EXPECT_EQ((*g)[0].bytes, 744u);
    EXPECT_EQ((*g)[0].image, 9);
    // Differs from the first entry's 32, so it shows that the reader moved on by a whole entry.
    EXPECT_EQ((*g)[1].height, 16);
    EXPECT_EQ((*g)[1].image, 10);
}

namespace {

// An icon image: header, palette, colour rows and mask rows as given (bottom row first).
std::vector<uint8_t> image_bytes(int w, int h, int bits, const std::vector<uint32_t>& palette,
                                 const std::vector<uint8_t>& color_rows,
                                 const std::vector<uint8_t>& mask_rows) {
    ByteBuilder b;
    // The header counts colour and mask rows together, so the height is doubled here and callers
    // pass the visible one.
    b.u32(40).u32(uint32_t(w)).u32(uint32_t(h * 2)).u16(1).u16(uint16_t(bits)).u32(0);
    // A full palette is written as 0 and a shorter one by its count: 16 colours at 4 bits give 0,
    // three colours at 8 bits give 3.
    b.u32(0).u32(0).u32(0).u32(uint32_t(palette.size() == (1u << bits) ? 0 : palette.size()));
    b.u32(0);
    // Stored low byte first with a zero fourth byte, so 0x112233 becomes 33 22 11 00.
    for (uint32_t c : palette)
        b.u8(uint8_t(c)).u8(uint8_t(c >> 8)).u8(uint8_t(c >> 16)).u8(0);
    // The rows are copied as they are, so callers must already have padded each one to a multiple
    // of 4 bytes.
    b.append(color_rows).append(mask_rows);
    return b.bytes;
}

} // namespace

TEST(Templates, IconImageDecodesRowsFromTheTopWithTheirMask) {
    std::vector<uint32_t> palette(16);
    // Gives the three components different values, so that swapped channels show: entry 15 is
    // 0x0F1E2D.
    for (uint32_t i = 0; i < 16; ++i)
        palette[i] = i * 0x010203;
    // 3 x 2 pixels at 4 bits: each row is 4 bytes. Stored bottom row first.
    std::vector<uint8_t> colors = {0xDE, 0xF0, 0, 0,  // bottom: 13, 14, 15
                                   0x12, 0x30, 0, 0}; // top: 1, 2, 3
    std::vector<uint8_t> mask = {0x20, 0, 0, 0,       // bottom: the third is transparent
                                 0x80, 0, 0, 0};      // top: the first is transparent
    auto icon = kernel::parse_icon_image(image_bytes(3, 2, 4, palette, colors, mask));
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 3);
    EXPECT_EQ(icon->height, 2);
    // The top row comes first although it is stored last, and the padding after the third pixel is
    // dropped.
    EXPECT_EQ(icon->color, (std::vector<uint32_t>{palette[1], palette[2], palette[3], palette[13],
                                                  palette[14], palette[15]}));
    // A set mask bit means transparent, so it turns into 0: 0x80 clears the first pixel of the top
    // row and 0x20 the third of the bottom row.
    EXPECT_EQ(icon->opaque, (std::vector<uint8_t>{0, 1, 1, 1, 1, 0}));
}

TEST(Templates, IconImageReadsOneAndEightBitPixels) {
    // 1 bit: 9 x 1 pixels, so the row spills into a second byte.
    auto mono = kernel::parse_icon_image(
        image_bytes(9, 1, 1, {0x000000, 0xFFFFFF}, {0xA0, 0x80, 0, 0}, {0, 0, 0, 0}));
    ASSERT_TRUE(mono.has_value());
    // The highest bit is the leftmost pixel. 0xA0 is 10100000, which lights pixels 0 and 2, and
    // the top bit of 0x80 is the ninth pixel.
    EXPECT_EQ(mono->color, (std::vector<uint32_t>{0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0xFFFFFF}));
    // 8 bits with a palette of three colours in use.
    auto rich = kernel::parse_icon_image(
        image_bytes(2, 1, 8, {0x112233, 0x445566, 0x778899}, {2, 0, 0, 0}, {0x40, 0, 0, 0}));
    ASSERT_TRUE(rich.has_value());
    // The pixel bytes are the indexes 2 and 0. They are found only if the reader skips three
    // palette entries, 12 bytes, and not the 256 that 8 bits could address.
    EXPECT_EQ(rich->color, (std::vector<uint32_t>{0x778899, 0x112233}));
    EXPECT_EQ(rich->opaque, (std::vector<uint8_t>{1, 0}));
}

// A palette shorter than the bits can name: an index past its end is refused,
// at any depth and wherever in the row it falls; the last one it has is read.
TEST(Templates, IconImageRefusesAnIndexPastAShortPalette) {
    const std::vector<uint32_t> three = {0x112233, 0x445566, 0x778899};
    EXPECT_FALSE(kernel::parse_icon_image(image_bytes(2, 1, 8, three, {1, 3, 0, 0}, {0, 0, 0, 0})));
    EXPECT_FALSE(
        kernel::parse_icon_image(image_bytes(3, 1, 4, three, {0x21, 0x40, 0, 0}, {0, 0, 0, 0})));
    auto last =
        kernel::parse_icon_image(image_bytes(3, 1, 4, three, {0x21, 0x20, 0, 0}, {0, 0, 0, 0}));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->color, (std::vector<uint32_t>{0x778899, 0x445566, 0x778899}));
    const std::vector<uint32_t> one = {0xABCDEF};
    EXPECT_FALSE(
        kernel::parse_icon_image(image_bytes(9, 1, 1, one, {0, 0x80, 0, 0}, {0, 0, 0, 0})));
}
