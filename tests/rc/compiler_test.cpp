// zandorix-rc run on small scripts: what it makes of the statements it knows,
// and the file:line errors for what it does not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "image_builder.h"
#include "kernel/resources.h"
#include "kernel/templates.h"
#include "process.h"

namespace fs = std::filesystem;
using testing_support::run_process;

namespace {

// Runs the resource compiler as a separate process on scripts written to a temporary directory,
// and judges it by its exit code, its error text and the file it leaves. write lays down the
// script and the files it names, compile then runs the tool there and reads back t.res, and the
// tests parse those bytes with the kernel's own resource readers. Inputs must be written before
// compile is called, and the script is always t.rc. Nothing removes t.res between runs in one
// directory, so a result depends on what earlier runs left there.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty vector, not an error, so compile asks first whether
// the file exists.
std::vector<uint8_t> read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// A one-image .ico file of `count` directory entries: a tiny 1-bit icon.
std::string ico_file(uint16_t count = 1, uint32_t header_size = 40) {
    // The image is a 40-byte bitmap header, two palette entries, one colour row and one mask row,
    // 56 bytes in all. Its height is 2 for a one-pixel icon because an icon's header counts the
    // colour and mask rows together.
    rc_test::ByteBuilder img;
    img.u32(header_size).u32(1).u32(2).u16(1).u16(1).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
    // The top bit of 0x80 picks palette entry 1, white, for the only pixel; the zero mask row
    // makes it opaque.
    img.u32(0).u32(0xFFFFFF).u32(0x80).u32(0); // palette, one white pixel, its mask
    rc_test::ByteBuilder file;
    file.u16(0).u16(1).u16(count);
    // The image starts at 22, after the 6-byte file header and one 16-byte entry. The entry says 4
    // planes where the bitmap header says 1, so a test can tell which of them the compiler copies.
    file.u8(1).u8(1).u8(2).u8(0).u16(4).u16(1).u32(uint32_t(img.bytes.size())).u32(22);
    file.append(img.bytes);
    return std::string(file.bytes.begin(), file.bytes.end());
}

// written tells only that t.res exists after the run; it may be left from before. res stays empty
// when there is no such file.
struct Compiled {
    testing_support::Run run;
    std::vector<uint8_t> res;
    bool written = false;
};

// The directory is the tool's working directory, so the relative names in the arguments and in the
// script resolve there. Options in extra follow the fixed arguments.
Compiled compile(const fs::path& dir, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"t.rc", "-o", "t.res"};
    args.insert(args.end(), extra.begin(), extra.end());
    Compiled c;
    c.run = run_process(ZANDORIX_RC, args, "", dir.string());
    c.written = fs::exists(dir / "t.res");
    if (c.written) c.res = read(dir / "t.res");
    return c;
}

} // namespace

// One script covers the accepted statements together, so that names, numbers and included
// definitions must work across them.
TEST(Compiler, BuildsNamedNumberedAndIncludedResources) {
    testing_support::TempDir tmp;
    fs::path dir = tmp.path();
    write(dir / "ids.h", "// ids of the test\n#define ID_OK 1\n#define ID_ITEM 0x7F00\n");
    write(dir / "art" / "one.ico", ico_file());
    write(dir / "t.rc", R"(#include "ids.h"
/* A name table naming two of the three resources:
   "Loose" stays a text name. */
5 NAMETABLE { DIALOG 3, DL_THREE
              MENU 2, "MU_TWO" }
MU_TWO MENU {
    POPUP "&File", HELP { MENUITEM "&Open", ID_ITEM, GRAYED MENUBREAK
                          MENUITEM SEPARATOR }
    MENUITEM "Say ""hi""\t!", 3, INACTIVE, CHECKED
}
DL_THREE DIALOG -4, 5, 60, 0x20
CAPTION "Three"
BEGIN
    CONTROL 7, ID_OK, button, WS_CHILD | BS_DEFPUSHBUTTON, 1, 2, 3, 4
END
Loose ICON "one.ico"
)");
    // one.ico lies in art, not beside the script, so it is found only through the -I directory.
    Compiled c = compile(dir, {"-I", (dir / "art").string()});
    ASSERT_EQ(c.run.exit_code, 0) << c.run.err;
    // A successful compile must also be silent.
    EXPECT_EQ(c.run.err, "");
    auto image = kernel::ResourceImage::parse(c.res);
    ASSERT_TRUE(image.has_value());
    // The script has four statements but makes five resources, because ICON yields both an image
    // and the group that refers to it.
    ASSERT_EQ(image->resources().size(), 5u); // table, menu, dialog, image, group

    const kernel::Resource* table = image->find_number(kernel::RT_NAMETABLE, 5);
    ASSERT_NE(table, nullptr);
    // The expected table is built by hand: the entries in the order written, then a zero word that
    // ends the list.
    rc_test::ByteBuilder names;
    rc_test::add_name_entry(names, kernel::RT_DIALOG, 3, "DL_THREE");
    rc_test::add_name_entry(names, kernel::RT_MENU, 2, "MU_TWO");
    names.u16(0);
    EXPECT_EQ(std::vector<uint8_t>(table->data.begin(), table->data.end()), names.bytes);

    const kernel::Resource* menu_res = image->find(kernel::RT_MENU, "MU_TWO");
    // Both lookups must reach the same resource: the name table gives MU_TWO the number 2, and the
    // text name still finds it.
    ASSERT_EQ(menu_res, image->find_number(kernel::RT_MENU, 2));
    auto menu = kernel::parse_menu(menu_res->data);
    ASSERT_TRUE(menu.has_value());
    ASSERT_EQ(menu->size(), 2u);
    // 0x4000 for HELP plus 0x0010 for a popup. The end mark 0x0080 is absent because another item
    // follows on this level.
    EXPECT_EQ((*menu)[0].flags, 0x4010);
    ASSERT_EQ((*menu)[0].items.size(), 2u);
    // GRAYED is 0x0001 and MENUBREAK 0x0040; the script gives them with no comma between, which
    // the compiler accepts.
    EXPECT_EQ((*menu)[0].items[0].flags, 0x0041);
    EXPECT_EQ((*menu)[0].items[0].id, 0x7F00);
    // A separator is stored as an item with no text; the only flag here is the end mark, as it is
    // the last in its popup.
    EXPECT_EQ((*menu)[0].items[1].flags, 0x0080);
    EXPECT_EQ((*menu)[0].items[1].text, "");
    // INACTIVE 0x0002, CHECKED 0x0008 and the end mark 0x0080 add up to 0x008A.
    EXPECT_EQ((*menu)[1].flags, 0x008A);
    // A doubled quote in the script stands for one quote, and \t becomes a tab character.
    EXPECT_EQ((*menu)[1].text, "Say \"hi\"\t!");

    // The lower-case name shows that lookup ignores case.
    auto dlg = kernel::parse_dialog(image->find(kernel::RT_DIALOG, "dl_three")->data);
    ASSERT_TRUE(dlg.has_value());
    // The CAPTION statement sets the text but adds no style bit of its own.
    EXPECT_EQ(dlg->style, 0x80880000u); // none given: popup, border, system menu
    EXPECT_EQ(dlg->x, -4);
    EXPECT_EQ(dlg->cy, 32);
    EXPECT_EQ(dlg->class_name, "");
    EXPECT_EQ(dlg->caption, "Three");
    ASSERT_EQ(dlg->items.size(), 1u);
    // Just WS_CHILD and BS_DEFPUSHBUTTON, as written: the compiler does not add WS_VISIBLE.
    EXPECT_EQ(dlg->items[0].style, 0x40000001u);
    EXPECT_EQ(dlg->items[0].class_name, "button");
    // The control's text was given as the bare number 7, so it is kept as a number and not turned
    // into the string "7".
    EXPECT_EQ(dlg->items[0].text_number, 7);
    EXPECT_EQ(dlg->items[0].id, 1);

    const kernel::Resource* group = image->find(kernel::RT_GROUP_ICON, "LOOSE");
    ASSERT_NE(group, nullptr);
    // Found under another case, the name still keeps the spelling of the script.
    EXPECT_EQ(group->name.text, "Loose");
    auto entries = kernel::parse_icon_group(group->data);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].image, 1);
    // Taken from the icon file's directory entry; the bitmap header would have given 1.
    EXPECT_EQ((*entries)[0].planes, 4);
    EXPECT_EQ((*entries)[0].bit_count, 1);
    const kernel::Resource* img = image->find_number(kernel::RT_ICON, 1);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ((*entries)[0].bytes, img->data.size());
    auto icon = kernel::parse_icon_image(img->data);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->color, (std::vector<uint32_t>{0xFFFFFF}));
    for (const kernel::Resource& r : image->resources())
        EXPECT_EQ(r.flags, 0x1C30);
}

// Each script holds one mistake, and the message must name the file and line where a user would
// look for it.
TEST(Compiler, ReportsWhereAScriptGoesWrong) {
    struct Case {
        const char* script;
        // Matched as a part of the output, so the text may stop before the end of the message.
        const char* error; // what standard error must hold
    };
    // The line is that of the token at fault. An unclosed comment is reported where it opens, a
    // missing comma at the token found instead, even on the next line, and a macro that expands
    // into itself where it is used. A mistake in an included file carries that file's name and
    // line.
    const Case cases[] = {
        {"1 BITMAP \"x.bmp\"\n", "t.rc:1: error: resource type BITMAP is not supported"},
        {"STRINGTABLE { 1, \"a\" }\n", "t.rc:1: error: STRINGTABLE is not supported"},
        {"// fine\n1 MENU { MENUITEM \"a, 1 }\n", "t.rc:2: error: string not closed"},
        {"\n/* never closed\n1 MENU\n", "t.rc:2: error: comment not closed"},
        {"1 MENU {\n MENUITEM \"a\" 1\n}\n",
         "t.rc:2: error: expected ',' between the item's text and its id, not '1'"},
        {"1 MENU {\n POPUP \"&Game\" { }\n}\n", "t.rc:2: error: popup \"&Game\" has no items"},
        {"1 MENU { }\n", "t.rc:1: error: menu 1 has no items"},
        {"1 MENU {\n MENUITEM \"a\", 70000 }\n",
         "t.rc:2: error: menu item id 70000 does not fit in 16 bits"},
        {"1 MENU { MENUITEM \"a\", 1, SHINY }\n", "t.rc:1: error: expected a menu option"},
        {"1 MENU { MENUITEM \"a\", 1\n", "t.rc:2: error: expected MENUITEM, POPUP or END, not "
                                         "the end of the script"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n LTEXT \"a\", 1, 0, 0, 5, 5\nEND\n",
         "t.rc:3: error: LTEXT is not supported: write the control as CONTROL"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_FOO\n{ }\n",
         "t.rc:2: error: unknown name 'WS_FOO' in dialog style"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | DS_SETFONT\n{ }\n",
         "t.rc:2: error: DS_SETFONT needs a FONT statement"},
        {"1 DIALOG 0, 0, 40000, 10 { }\n",
         "t.rc:1: error: dialog width 40000 is not in -32768 to 32767"},
        {"1 DIALOG 0, 0, 10, 10 {\n CONTROL \"a\", 1, \"\", 0, 0, 0, 5, 5\n}\n",
         "t.rc:2: error: empty control class name"},
        {"1 DIALOG 0, 0, 10, 10 {\n CONTROL \"a\", 1, widget, 0, 0, 0, 5, 5\n}\n",
         "t.rc:2: error: unknown control class widget"},
        {"1 DIALOG 0, 0, 10, 10 {\n CONTROL \"a\", 1, \"static\", 0, 0, 0, 5\n}\n",
         "t.rc:3: error: expected ',' before the control height, not '}'"},
        {"1 DIALOG 0, 0, 10, 10\nMENU 3\n{ }\n",
         "t.rc:2: error: MENU in a dialog is not supported"},
        {"1 NAMETABLE { DIALOG 1, DL_X }\n2 DIALOG 0, 0, 1, 1 { }\n",
         "t.rc:1: error: name table entry \"DL_X\" names no resource"},
        {"1 NAMETABLE { DIALOG 1, DL_X\n DIALOG 2, dl_x }\n",
         "t.rc:2: error: \"dl_x\" is already in the name table"},
        {"1 NAMETABLE { DIALOG 40000, DL_X }\n",
         "t.rc:1: error: a named resource's number must be 1 to 32767"},
        {"1 NAMETABLE { DIALOG 1, DL_X }\nDL_X DIALOG 0, 0, 1, 1 { }\n1 DIALOG 0, 0, 1, 1 { }\n",
         "t.rc:3: error: resource 1 of this type is already defined at t.rc:2"},
        {"0 DIALOG 0, 0, 1, 1 { }\n", "t.rc:1: error: resource number 0 is not in 1 to 65535"},
        {"1 DIALOG 12abc, 0, 1, 1 { }\n", "t.rc:1: error: bad number '12abc'"},
        {"1 DIALOG 99999999999, 0, 1, 1 { }\n", "t.rc:1: error: number too large"},
        {"1 DIALOG 0 ; 0\n", "t.rc:1: error: unexpected character ';'"},
        {"\n1 ICON \"missing.ico\"\n", "t.rc:2: error: cannot read icon file \"missing.ico\""},
        {"1 ICON \"two.ico\"\n", "t.rc:1: error: icon file \"two.ico\": holds 2 images"},
        {"1 ICON \"png.ico\"\n",
         "t.rc:1: error: icon file \"png.ico\": its image is not a device-independent bitmap"},
        {"1 ICON \"bad.h\"\n", "t.rc:1: error: icon file \"bad.h\": not an icon file"},
        {"1 ICON \"a\\b.ico\"\n", "t.rc:1: error: unknown escape '\\b' in string"},
        {"#include \"nothere.h\"\n", "t.rc:1: error: cannot read included file \"nothere.h\""},
        {"#include <windows.h>\n", "t.rc:1: error: #include <...> is not supported"},
        {"\n#if 1\n", "t.rc:2: error: unsupported directive #if"},
        {"#define F(x) x\n", "t.rc:1: error: macros with parameters are not supported"},
        {"#define A B\n#define B A\n1 DIALOG A, 0, 1, 1 { }\n",
         "t.rc:3: error: macro 'A' expands into itself"},
        {"#include \"bad.h\"\n", "bad.h:2: error: expected a resource type after 1"},
    };
    testing_support::TempDir tmp;
    fs::path dir = tmp.path();
    write(dir / "two.ico", ico_file(2));
    // The size field, stored lowest byte first, becomes 89 50 4E 47, the first bytes of a PNG
    // file, in place of a bitmap header.
    write(dir / "png.ico", ico_file(1, 0x474E5089));
    write(dir / "ids.h", "#define X 1\n");
    // Serves two cases: as an include that breaks off after a number, and as a file that is no
    // icon.
    write(dir / "bad.h", "// a broken include\n1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        write(dir / "t.rc", c.script);
        Compiled out = compile(dir);
        EXPECT_EQ(out.run.exit_code, 1);
        EXPECT_NE(out.run.err.find(c.error), std::string::npos) << out.run.err;
        // All cases share the directory, so if one of them did compile, its t.res would make this
        // fail for the later cases too.
        EXPECT_FALSE(out.written);
    }
}

TEST(Compiler, RefusesBadArgumentsAndUnreadableScripts) {
    testing_support::TempDir tmp;
    fs::path dir = tmp.path();
    Compiled no_output;
    // Calls the tool directly because compile always passes -o. Wrong usage exits with 2, while a
    // script that cannot be compiled exits with 1.
    no_output.run = run_process(ZANDORIX_RC, {"t.rc"}, "", dir.string());
    EXPECT_EQ(no_output.run.exit_code, 2);
    EXPECT_NE(no_output.run.err.find("usage: zandorix-rc"), std::string::npos);

    // No t.rc has been written yet, so this call must stay ahead of the write below. The message
    // has no line number, as no line was read.
    Compiled missing = compile(dir);
    EXPECT_EQ(missing.run.exit_code, 1);
    EXPECT_NE(missing.run.err.find("t.rc: error: cannot read the script"), std::string::npos)
        << missing.run.err;

    // A failed compile leaves an earlier output as it was.
    write(dir / "t.res", "earlier");
    write(dir / "t.rc", "1 BITMAP \"x\"\n");
    Compiled failed = compile(dir);
    EXPECT_EQ(failed.run.exit_code, 1);
    // The exact old bytes must remain, which also rules out an output file emptied or half written
    // before the error was found.
    EXPECT_EQ(failed.res, (std::vector<uint8_t>{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
}
