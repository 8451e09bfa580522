// Malformed and truncated input: every reader gives nothing rather than a
// partial result, and never reads past the bytes it is given (the
// AddressSanitizer build checks the second).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "image_builder.h"
#include "kernel/resources.h"
#include "kernel/templates.h"

using rc_test::ByteBuilder;

namespace {

// A view of the program's whole resource image in place, with no copy, so pointers taken from its
// entries can be measured against its start.
std::span<const uint8_t> program_bytes() {
    return {win16_program_res, win16_program_res_size};
}

// The offsets at which an entry of the image ends.
std::vector<size_t> entry_ends(const kernel::ResourceImage& image, std::span<const uint8_t> all) {
    // Subtracting all.data() gives an offset only because each entry's data points into `all`
    // itself. Pass the same bytes the image was parsed from; an image over a copy of them would
    // make the subtraction meaningless.
    std::vector<size_t> ends;
    for (const kernel::Resource& r : image.resources())
        ends.push_back(size_t(r.data.data() + r.data.size() - all.data()));
    return ends;
}

// Keep this in step with parses(), whose default branch takes a type it doesn't name for an icon:
// a type added here alone would go to the icon reader.
bool has_template_parser(uint16_t type) {
    return type == kernel::RT_MENU || type == kernel::RT_DIALOG || type == kernel::RT_GROUP_ICON ||
           type == kernel::RT_ICON;
}

// Whether an icon image is read; the size found without decoding it (what
// LoadIcon checks) must agree, refusing the same images.
bool icon_reads(std::span<const uint8_t> data) {
    auto image = kernel::parse_icon_image(data);
    auto size = kernel::icon_image_size(data);
    // A disagreement fails the running test from in here, while the returned value follows
    // parse_icon_image alone. Callers that expect a refusal therefore test both functions at once.
    EXPECT_EQ(size.has_value(), image.has_value());
    if (image && size) {
        EXPECT_EQ(size->width, image->width);
        EXPECT_EQ(size->height, image->height);
    }
    return image.has_value();
}

bool parses(uint16_t type, std::span<const uint8_t> data) {
    switch (type) {
    case kernel::RT_MENU: return kernel::parse_menu(data).has_value();
    case kernel::RT_DIALOG: return kernel::parse_dialog(data).has_value();
    case kernel::RT_GROUP_ICON: return kernel::parse_icon_group(data).has_value();
    default: return icon_reads(data);
    }
}

// A 4-bit icon image of `w` x `h` pixels with the standard layout; `edit`
// may change its header fields before the pixels are added.
struct IconHeader {
    uint32_t size = 40;
    // The default is 8 pixels wide with 2 colour rows and 2 mask rows, so a height of 4 means an
    // icon 2 pixels high.
    int32_t width = 8, height = 4; // height counts colour and mask
    uint16_t planes = 1, bits = 4;
    uint32_t compression = 0, colors_used = 0;
};
// Builds header, palette, colour rows and mask rows, their lengths following the header's fields,
// so a changed field is what gets refused and not missing bytes. The defaults give 40 + 16 * 4 + 2
// * 4 + 2 * 4 = 120 bytes.
std::vector<uint8_t> icon_image(const IconHeader& h, uint8_t fill = 0x12) {
    ByteBuilder b;
    b.u32(h.size).u32(uint32_t(h.width)).u32(uint32_t(h.height)).u16(h.planes).u16(h.bits);
    b.u32(h.compression).u32(0).u32(0).u32(0).u32(h.colors_used).u32(0);
    // Pads a header that claims more than 40 bytes. One that claims less still gets all 40
    // written, so only its size field is wrong.
    for (uint32_t i = 40; i < h.size; ++i)
        b.u8(0);
    // Zero colours used means the full palette for the depth, 16 entries at 4 bits; above 8 bits
    // there is no palette.
    uint32_t colors = h.colors_used ? h.colors_used : (h.bits <= 8 ? 1u << h.bits : 0);
    for (uint32_t i = 0; i < colors; ++i)
        b.u32(i * 0x111111);
    // A negative height must give no rows here: cast to size_t in the loops below it would become
    // a huge count. An odd height rounds down, 5 giving 2 rows.
    int32_t rows = h.height > 0 ? h.height / 2 : 0;
    // Rows are padded to whole 4-byte units. At 4 bits, 8 pixels take 32 bits, so 4 bytes; 257
    // pixels take 1028 bits, so 33 units or 132 bytes.
    size_t color_stride = (size_t(h.width) * h.bits + 31) / 32 * 4;
    size_t mask_stride = (size_t(h.width) + 31) / 32 * 4;
    for (size_t i = 0; i < color_stride * size_t(rows); ++i)
        b.u8(fill);
    for (size_t i = 0; i < mask_stride * size_t(rows); ++i)
        b.u8(0);
    return b.bytes;
}

} // namespace

// A prefix that stops where entry i starts holds i whole entries and must parse as exactly those;
// the empty prefix is the case i = 0. The other cuts tried fall inside an entry and must be
// refused.
TEST(Robustness, ImagePrefixesParseOnlyAtEntryBoundaries) {
    std::span<const uint8_t> all = program_bytes();
    auto image = kernel::ResourceImage::parse(all);
    ASSERT_TRUE(image.has_value());
    std::vector<size_t> ends = entry_ends(*image, all);
    ASSERT_FALSE(ends.empty());
    // No bytes may follow the last entry, or the loop below would leave the tail of the image
    // untried.
    ASSERT_EQ(ends.back(), all.size());
    // Every cut inside an entry's type, name, flags and size fields and just
    // after them, and the cut one byte before its end.
    size_t start = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        std::vector<size_t> cuts;
        // Stopping at ends[i] matters for short entries: a cut there is a valid boundary, yet the
        // check below accepts only n == start. That boundary is tried as the start of the next
        // entry.
        for (size_t n = start; n < std::min(start + 16, ends[i]); ++n)
            cuts.push_back(n);
        // For an entry of 16 bytes or fewer this repeats a cut already listed, which does no harm.
        cuts.push_back(ends[i] - 1);
        for (size_t n : cuts) {
            auto parsed = kernel::ResourceImage::parse(all.first(n));
            ASSERT_EQ(parsed.has_value(), n == start) << "prefix of " << n << " bytes";
            if (parsed) {
                EXPECT_EQ(parsed->resources().size(), i);
            }
        }
        start = ends[i];
    }
}

TEST(Robustness, EveryTruncatedTemplateOfTheProgramIsRejected) {
    for (const kernel::Resource& r : kernel::program_resources().resources()) {
        if (!has_template_parser(r.type.number)) continue;
        SCOPED_TRACE("type " + std::to_string(r.type.number) + " number " +
                     std::to_string(r.name.number));
        // The whole resource must parse first, or the refusals below would prove nothing about the
        // cut. The loop also relies on the template using its data to the last byte: if padding
        // followed it, a prefix that lost only padding could still parse.
        ASSERT_TRUE(parses(r.type.number, r.data));
        for (size_t n = 0; n < r.data.size(); ++n)
            ASSERT_FALSE(parses(r.type.number, r.data.first(n))) << "prefix of " << n << " bytes";
    }
}

TEST(Robustness, MalformedImagesAreRejected) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // An entry is type, name, 16-bit flags, 32-bit size, then that many data bytes. Each case
    // breaks one of these, such as a size of 3 with 2 bytes left. In the last, the first entry is
    // complete and the extra byte can only be the start of another.
    const Case cases[] = {
        {"type number 0", ByteBuilder().number(0).number(1).u16(0).u32(0).bytes},
        {"name number 0", ByteBuilder().number(5).number(0).u16(0).u32(0).bytes},
        {"empty text name", ByteBuilder().number(5).text("").u16(0).u32(0).bytes},
        {"name without its zero", ByteBuilder().number(5).u8('A').u8('B').bytes},
        {"size past the end", ByteBuilder().number(5).number(1).u16(0).u32(3).u8(1).u8(2).bytes},
        {"huge size", ByteBuilder().number(5).number(1).u16(0).u32(0xFFFFFFFF).u8(1).bytes},
        {"flags cut short", ByteBuilder().number(5).number(1).u8(0x30).bytes},
        {"a stray byte after an entry",
         ByteBuilder().number(5).number(1).u16(0).u32(0).u8(0).bytes},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(kernel::ResourceImage::parse(c.bytes).has_value()) << c.what;
}

TEST(Robustness, MalformedTemplatesAreRejected) {
    using Parser = std::function<bool(std::span<const uint8_t>)>;
    // Named objects, declared before the cases, because Case holds its parser by reference.
    const Parser menu = [](auto b) { return kernel::parse_menu(b).has_value(); };
    const Parser dialog = [](auto b) { return kernel::parse_dialog(b).has_value(); };
    const Parser group = [](auto b) { return kernel::parse_icon_group(b).has_value(); };
    const Parser icon = [](auto b) { return icon_reads(b); };

    // Each 0x90 popup is the last item of its level and holds the next one, so the single item
    // after the loop closes all the levels. The template is complete, and its depth is the only
    // reason to refuse it.
    ByteBuilder deep;
    deep.u16(0).u16(0);
    for (int i = 0; i < 20; ++i)
        deep.u16(0x90).text("p");
    deep.u16(0x80).u16(1).text("x");

    // A dialog header with one control, up to its class.
    auto dialog_with_control = [](uint32_t style = 0) {
        ByteBuilder b;
        // A style without 0x40 has no font fields, so the control follows the caption "c"
        // directly. The caller appends the rest of the control: class, text and the count of
        // creation data bytes.
        b.u32(style).u8(1).u16(0).u16(0).u16(10).u16(10).u8(0).text("").text("c");
        b.u16(0).u16(0).u16(5).u16(5).u16(1).u32(0x50000000);
        return b;
    };
    IconHeader odd;
    odd.height = 5;
    IconHeader narrow;
    narrow.width = 0;
    IconHeader wide;
    // With a stored height of 2 there is one colour row and one mask row, both written in full, so
    // the width is what gets refused.
    wide.width = 257;
    wide.height = 2;
    IconHeader tall;
    tall.height = -4;
    IconHeader deep_colour;
    deep_colour.bits = 24;
    IconHeader packed;
    packed.compression = 2;
    IconHeader planes;
    planes.planes = 2;
    IconHeader small_header;
    small_header.size = 12;
    IconHeader too_many_colours;
    // All 17 palette entries are written, so the image is as long as its header says and the count
    // itself is at fault.
    too_many_colours.colors_used = 17;
    IconHeader short_palette; // pixels use colour 1 and 2 of a one-colour palette
    // Through icon_reads, icon_image_size is expected to refuse this too, although the header and
    // the length are consistent and only the pixel values are wrong.
    short_palette.colors_used = 1;

    struct Case {
        const char* what;
        const Parser& parse;
        std::vector<uint8_t> bytes;
    };
    // Where a count or size is at fault, the bytes stop short of it: two controls announced and
    // none present, 3 bytes of creation data with 1 present, two group entries with 14 bytes for
    // one.
    const Case cases[] = {
        {"menu version 1", menu, ByteBuilder().u16(1).u16(0).u16(0x80).u16(1).text("a").bytes},
        {"menu header size past the end", menu, ByteBuilder().u16(0).u16(50).bytes},
        {"menu without MF_END", menu, ByteBuilder().u16(0).u16(0).u16(0).u16(1).text("a").bytes},
        {"menu popup without items", menu, ByteBuilder().u16(0).u16(0).u16(0x90).text("p").bytes},
        {"menu nested 20 deep", menu, deep.bytes},
        {"menu text without its zero", menu,
         ByteBuilder().u16(0).u16(0).u16(0x80).u16(1).u8('a').bytes},
        {"dialog with a control missing", dialog,
         ByteBuilder().u32(0).u8(2).u16(0).u16(0).u16(1).u16(1).u8(0).text("").text("").bytes},
        {"dialog class byte 0x86", dialog, dialog_with_control().u8(0x86).text("t").u8(0).bytes},
        {"dialog control text number 0", dialog,
         dialog_with_control().u8(0x82).number(0).u8(0).bytes},
        {"dialog control with an empty class name", dialog,
         dialog_with_control().text("").text("t").u8(0).bytes},
        {"dialog creation data past the end", dialog,
         dialog_with_control().u8(0x82).text("t").u8(3).u8(1).bytes},
        {"dialog menu number 0", dialog,
         ByteBuilder().u32(0).u8(0).u16(0).u16(0).u16(1).u16(1).number(0).text("").text("").bytes},
        {"dialog font name without its zero", dialog,
         ByteBuilder()
             .u32(0x40)
             .u8(0)
             .u16(0)
             .u16(0)
             .u16(1)
             .u16(1)
             .u8(0)
             .text("")
             .text("")
             .u16(8)
             .u8('H')
             .bytes},
        {"icon group reserved 1", group, ByteBuilder().u16(1).u16(1).u16(1).bytes},
        {"icon group of type 2 (cursor)", group, ByteBuilder().u16(0).u16(2).u16(0).bytes},
        {"icon group of no images", group, ByteBuilder().u16(0).u16(1).u16(0).bytes},
        {"icon group of 2 with one entry", group,
         ByteBuilder()
             .u16(0)
             .u16(1)
             .u16(2)
             .u8(32)
             .u8(32)
             .u8(16)
             .u8(0)
             .u16(4)
             .u16(1)
             .u32(744)
             .u16(1)
             .bytes},
        {"icon of odd stored height", icon, icon_image(odd)},
        {"icon of width 0", icon, icon_image(narrow)},
        {"icon of width 257", icon, icon_image(wide)},
        {"icon of negative height", icon, icon_image(tall)},
        {"icon of 24 bits", icon, icon_image(deep_colour)},
        {"compressed icon", icon, icon_image(packed)},
        {"icon of 2 planes", icon, icon_image(planes)},
        {"icon header of 12 bytes", icon, icon_image(small_header)},
        {"icon of 17 colours at 4 bits", icon, icon_image(too_many_colours)},
        {"icon pixels beyond its palette", icon, icon_image(short_palette)},
    };
    // EXPECT lets the remaining cases run after a failure, and `what` names the one that was
    // wrongly accepted.
    for (const Case& c : cases)
        EXPECT_FALSE(c.parse(c.bytes)) << c.what;
}
