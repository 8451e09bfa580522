// The seven dialog templates as stored: frame, place, caption and class, and
// every control in template order with its id, class, style, text and place.
#include <gtest/gtest.h>

#include "image_builder.h"
#include "kernel/resources.h"
#include "kernel/templates.h"

namespace {

// Checks the program's stored dialog templates against tables written out by hand.
// expected_dialogs builds one Dialog per template, taking longer or repeated control lists from
// helper functions, and the parameterised test looks each one up by name, parses it and compares
// it field by field. A Control states only its Kind, which info turns into the class and style to
// expect. Controls are compared by index, so the order of each list is part of what is tested. Two
// further tests read raw bytes, because parsing hides how a class or an icon number was encoded.
enum class Kind {
    LeftText,
    CentredText,
    Icon,
    Entry,
    Push,
    BorBtn,
    BorBtnDefault,
    BorCheck,
    Panel,
    Line
};

struct KindInfo {
    const char* class_name;
    uint32_t style;
};

// Each style holds WS_CHILD and WS_VISIBLE (0x50000000); Entry adds WS_BORDER and WS_TABSTOP, and
// the button kinds add WS_TABSTOP. The low bits mean something different to each class: 1 centres
// a static but makes a BorBtn the default button.
KindInfo info(Kind k) {
    switch (k) {
    case Kind::LeftText: return {"static", 0x50000000};
    case Kind::CentredText: return {"static", 0x50000001};
    case Kind::Icon: return {"static", 0x50000003};
    case Kind::Entry: return {"edit", 0x50810000};
    case Kind::Push: return {"button", 0x50010000};
    case Kind::BorBtn: return {"BorBtn", 0x50010000};
    case Kind::BorBtnDefault: return {"BorBtn", 0x50010001};
    case Kind::BorCheck: return {"BorCheck", 0x50010002};
    case Kind::Panel: return {"BorShade", 0x50000001};
    case Kind::Line: return {"BorShade", 0x50000004};
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    // The class name is then null.
    return {};
}

// Texts the About box words freely: any text but an empty one.
const char* const any_text = nullptr;

// Filled by position, so the order of the fields matters to every table below. A null text is a
// marker, compared as a pointer and never read as a string.
struct Control {
    uint16_t id;
    Kind kind;
    const char* text; // any_text: free wording
    uint16_t icon;    // an icon named by number; then text is ""
    int16_t x, y, cx, cy;
};

// The name and the number must both lead to the same resource. The place and size are in dialog
// units, as the template stores them.
struct Dialog {
    const char* name;
    uint16_t number;
    const char* caption;
    uint32_t style;
    int16_t x, y, cx, cy;
    std::vector<Control> controls;
};

// WS_POPUP with WS_DLGFRAME alone gives a frame without a title bar. The second value adds
// WS_BORDER, which completes WS_CAPTION, and DS_MODALFRAME; the third also adds WS_SYSMENU.
constexpr uint32_t no_title = 0x80400000, title = 0x80C00080, title_close = 0x80C80080;

// The ten score rows are three columns of empty statics, generated column by column with a pitch
// of 11 units.
std::vector<Control> high_score_controls() {
    std::vector<Control> c = {
        {101, Kind::Icon, "IC_ZANDORIX", 0, 32, 7, 16, 16},
        {102, Kind::LeftText, "Zandorix Ten Most Excellent Players  !", 0, 56, 11, 151, 12},
        {800, Kind::Push, "Clear Scores", 0, 110, 166, 75, 16},
        {105, Kind::LeftText, "Name", 0, 12, 27, 32, 12},
        {106, Kind::LeftText, "Score", 0, 75, 27, 32, 12},
        {107, Kind::LeftText, "Excellent Quote", 0, 118, 27, 94, 12},
    };
    // This column is stored from the bottom up: 910 comes first at y = 44 + 11 * 9 = 143, and 901
    // last at y = 44. Counting upwards would give the same controls in the wrong order.
    for (int n = 910; n >= 901; --n)
        c.push_back({uint16_t(n), Kind::LeftText, "", 0, 76, int16_t(44 + 11 * (n - 901)), 40, 11});
    // Starts one unit lower than the other two columns and is 10 high instead of 11, so 801 sits
    // at y = 45 and 810 at y = 144.
    for (int n = 801; n <= 810; ++n)
        c.push_back({uint16_t(n), Kind::LeftText, "", 0, 12, int16_t(45 + 11 * (n - 801)), 61, 10});
    for (int n = 1001; n <= 1010; ++n)
        c.push_back(
            {uint16_t(n), Kind::LeftText, "", 0, 119, int16_t(44 + 11 * (n - 1001)), 100, 11});
    // The button, panel and line follow the rows in the template, so they cannot move up into the
    // initial list.
    c.push_back({1, Kind::BorBtn, "Button", 0, 47, 164, 32, 20});
    c.push_back({103, Kind::Panel, "", 0, 8, 6, 215, 153});
    c.push_back({104, Kind::Line, "", 0, 8, 24, 214, 2});
    return c;
}

// The 20 icons of a viewer, row by row: ids 502-506, 509-513, 515-519, 521-525.
std::vector<Control> icon_grid(uint16_t first_icon, const int16_t (&row_y)[4]) {
    // The ids skip numbers between rows (506 to 509, 513 to 515, 519 to 521), so each row needs
    // its own starting id.
    const uint16_t first_id[4] = {502, 509, 515, 521};
    std::vector<Control> c;
    for (int row = 0; row < 4; ++row) {
        // The fourth column is one unit further right in the top row than in the other three.
        const int16_t x[5] = {8, 33, 58, int16_t(row == 0 ? 84 : 83), 108};
        // Icon numbers run on without the gaps the ids have. With first_icon 301, row 2 and column
        // 3 give id 515 + 3 = 518 and icon 301 + 10 + 3 = 314.
        for (int col = 0; col < 5; ++col)
            c.push_back({uint16_t(first_id[row] + col), Kind::Icon, "",
                         uint16_t(first_icon + row * 5 + col), x[col], row_y[row], 16, 16});
    }
    return c;
}

// Puts the icons first and the viewer's own controls after them, as both viewer templates do.
std::vector<Control> viewer_controls(uint16_t first_icon, const int16_t (&row_y)[4],
                                     std::vector<Control> rest) {
    std::vector<Control> c = icon_grid(first_icon, row_y);
    c.insert(c.end(), rest.begin(), rest.end());
    return c;
}

std::vector<Dialog> expected_dialogs() {
    // Row tops are 24, 24 and 25 units apart in both viewers; the viewp rows sit 3 units higher.
    const int16_t views_y[4] = {12, 36, 60, 85}, viewp_y[4] = {9, 33, 57, 82};
    return {
        {"DL_ABOUT",
         1,
         "About Zandorix",
         no_title,
         7,
         24,
         153,
         176,
         {
             {101, Kind::Icon, "IC_ZANDORIX", 0, 25, 10, 16, 16},
             {204, Kind::LeftText, "Zandorix 2.1  ", 0, 47, 9, 65, 8},
             {202, Kind::LeftText, any_text, 0, 46, 18, 87, 8},
             {205, Kind::CentredText, any_text, 0, 14, 38, 124, 26},
             {206, Kind::LeftText, any_text, 0, 30, 74, 43, 12},
             {207, Kind::LeftText, any_text, 0, 30, 82, 76, 12},
             {208, Kind::LeftText, any_text, 0, 30, 90, 79, 11},
             {209, Kind::CentredText, any_text, 0, 20, 126, 113, 19},
             {211, Kind::LeftText, any_text, 0, 30, 101, 75, 11},
             {212, Kind::LeftText, any_text, 0, 30, 109, 88, 9},
             {102, Kind::Panel, "", 0, 13, 6, 127, 23},
             {103, Kind::Panel, "", 0, 10, 35, 132, 32},
             {1, Kind::BorBtn, "Button", 0, 60, 151, 32, 20},
             {104, Kind::Panel, "", 0, 10, 124, 133, 22},
             {105, Kind::Panel, "", 0, 22, 73, 108, 46},
             {106, Kind::Line, "", 0, 22, 99, 108, 2},
         }},
        {"DL_CUSTOM",
         2,
         "Zandorix   -- Custom Puzzle Size",
         title_close,
         51,
         56,
         171,
         61,
         {
             {601, Kind::Entry, "2", 0, 32, 30, 16, 13},
             {602, Kind::Entry, "2", 0, 73, 30, 16, 13},
             {603, Kind::CentredText, "by", 0, 53, 31, 14, 11},
             {606, Kind::LeftText, "Enter new dimensions:", 0, 17, 11, 77, 9},
             {1, Kind::BorBtn, "Button", 0, 123, 7, 32, 20},
             {2, Kind::BorBtn, "Button", 0, 123, 33, 32, 20},
             {604, Kind::Panel, "", 0, 12, 8, 94, 41},
         }},
        {"DL_EDITSCORE",
         3,
         "Excellent...A High Score!",
         title,
         35,
         40,
         127,
         127,
         {
             {877, Kind::LeftText, "Name", 0, 11, 25, 32, 12},
             {878, Kind::LeftText, "Excellent Quote!", 0, 11, 62, 72, 12},
             {875, Kind::LeftText, "Score", 0, 11, 10, 37, 12},
             {852, Kind::LeftText, "", 0, 54, 10, 34, 12},
             {850, Kind::Entry, "", 0, 19, 38, 90, 12},
             {851, Kind::Entry, "", 0, 19, 75, 91, 12},
             {1, Kind::BorBtn, "Button", 0, 47, 99, 32, 20},
             {853, Kind::Panel, "", 0, 5, 5, 117, 88},
         }},
        {"DL_HIGHSCORES", 4, "Zandorix High Scores  ", title, 39, 33, 232, 191,
         high_score_controls()},
        {"DL_TIME",
         5,
         "Zandorix  --  Display Time",
         title_close,
         46,
         56,
         162,
         67,
         {
             {701, Kind::Entry, "1.0", 0, 17, 26, 30, 12},
             {702, Kind::LeftText, "seconds", 0, 50, 28, 32, 9},
             {703, Kind::LeftText, "Enter time for tile display:", 0, 13, 13, 88, 11},
             {704, Kind::BorCheck, "Speed (click away)", 0, 20, 42, 74, 10},
             {203, Kind::Panel, "", 0, 9, 10, 98, 47},
             {1, Kind::BorBtn, "Button", 0, 119, 9, 32, 20},
             {2, Kind::BorBtn, "Button", 0, 119, 37, 32, 20},
         }},
        {"DL_VIEWP", 6, "Zandorix  --  View Pictures", title, 24, 39, 135, 139,
         viewer_controls(401, viewp_y,
                         {{117, Kind::Push, "View Shapes", 0, 60, 113, 60, 15},
                          {118, Kind::Panel, "", 0, 5, 5, 123, 98},
                          {1, Kind::BorBtnDefault, "Button", 0, 15, 111, 32, 20}})},
        {"DL_VIEWS", 7, "Zandorix  --  View Shapes", title, 24, 39, 135, 139,
         viewer_controls(301, views_y,
                         {{118, Kind::Push, "View Pictures", 0, 55, 113, 68, 13},
                          {1, Kind::BorBtnDefault, "Button", 0, 11, 110, 32, 20},
                          {119, Kind::Panel, "", 0, 5, 6, 123, 99}})},
    };
}

// Carries no state of its own; it only gives the test a Dialog as its parameter.
class ProgramDialog : public testing::TestWithParam<Dialog> {};

} // namespace

TEST_P(ProgramDialog, MatchesItsTable) {
    const Dialog& want = GetParam();
    const kernel::ResourceImage& res = kernel::program_resources();
    const kernel::Resource* r = res.find(kernel::RT_DIALOG, want.name);
    ASSERT_NE(r, nullptr);
    // Compares addresses, so both lookups must reach the same entry and not merely equal data.
    EXPECT_EQ(r, res.find_number(kernel::RT_DIALOG, want.number));
    auto dlg = kernel::parse_dialog(r->data);
    // Stops here on a failed parse, because every check below dereferences dlg.
    ASSERT_TRUE(dlg.has_value());

    EXPECT_EQ(dlg->style, want.style);
    EXPECT_EQ(dlg->x, want.x);
    EXPECT_EQ(dlg->y, want.y);
    EXPECT_EQ(dlg->cx, want.cx);
    EXPECT_EQ(dlg->cy, want.cy);
    EXPECT_EQ(dlg->caption, want.caption);
    // From here to the face name the values are the same for all the dialogs, so they are not in
    // the table.
    EXPECT_EQ(dlg->class_name, "bordlg");
    EXPECT_EQ(dlg->menu, "");
    EXPECT_EQ(dlg->menu_number, 0);
    EXPECT_EQ(dlg->point_size, 0);
    EXPECT_EQ(dlg->face_name, "");

    // Must be an ASSERT: the loop indexes dlg->items by the expected count and would run past the
    // end of a shorter list.
    ASSERT_EQ(dlg->items.size(), want.controls.size());
    for (size_t i = 0; i < want.controls.size(); ++i) {
        const Control& c = want.controls[i];
        const kernel::DialogItemTemplate& got = dlg->items[i];
        // Adds the index and id to any failure in this pass, since the checks themselves do not
        // say which control they concern.
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(c.id));
        EXPECT_EQ(got.id, c.id);
        EXPECT_EQ(got.class_name, info(c.kind).class_name);
        EXPECT_EQ(got.style, info(c.kind).style);
        EXPECT_EQ(got.x, c.x);
        EXPECT_EQ(got.y, c.y);
        EXPECT_EQ(got.cx, c.cx);
        EXPECT_EQ(got.cy, c.cy);
        // Zero for every control except the viewers' icons, which expect an empty text and a
        // number.
        EXPECT_EQ(got.text_number, c.icon);
        // This pointer test has to come first, as comparing a std::string with a null pointer is
        // undefined.
        if (c.text == any_text) {
            EXPECT_FALSE(got.text.empty());
        } else {
            EXPECT_EQ(got.text, c.text);
        }
        EXPECT_TRUE(got.creation_data.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(All, ProgramDialog, testing::ValuesIn(expected_dialogs()),
                         [](const testing::TestParamInfo<Dialog>& p) {
                             // The resource name becomes the test's suffix. GoogleTest wants such
                             // names unique and made of letters, digits and underscores.
                             return std::string(p.param.name);
                         });

// One template byte for byte, for what parsing back cannot show: the standard
// classes stored as one byte, names as text, no menu, no creation data.
TEST(ProgramDialogBytes, CustomSizeTemplateIsExact) {
    const kernel::Resource* r = kernel::program_resources().find_number(kernel::RT_DIALOG, 2);
    ASSERT_NE(r, nullptr);
    rc_test::ByteBuilder b;
    // Style, control count, then x, y, cx and cy. The count of 7 must match the number of item
    // calls below. Values go out low byte first, so the style is stored as 80 00 C8 80.
    b.u32(0x80C80080).u8(7).u16(51).u16(56).u16(171).u16(61);
    // The zero byte stands for no menu; text ends each string with its own zero.
    b.u8(0).text("bordlg").text("Zandorix   -- Custom Puzzle Size");
    // Writes the fixed 14 bytes of a control: four 16-bit places, the id and the 32-bit style. The
    // caller must add the class, the text and the creation data length after each call.
    auto item = [&](int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t id, uint32_t style) {
        b.u16(uint16_t(x)).u16(uint16_t(y)).u16(uint16_t(cx)).u16(uint16_t(cy)).u16(id).u32(style);
    };
    item(32, 30, 16, 13, 601, 0x50810000);
    // 0x81 is the one-byte form of the edit class and 0x82 that of static. The last zero says that
    // no creation data follows.
    b.u8(0x81).text("2").u8(0);
    item(73, 30, 16, 13, 602, 0x50810000);
    b.u8(0x81).text("2").u8(0);
    item(53, 31, 14, 11, 603, 0x50000001);
    b.u8(0x82).text("by").u8(0);
    item(17, 11, 77, 9, 606, 0x50000000);
    b.u8(0x82).text("Enter new dimensions:").u8(0);
    item(123, 7, 32, 20, 1, 0x50010000);
    // BorBtn is not a standard class, so its name is stored in full.
    b.text("BorBtn").text("Button").u8(0);
    item(123, 33, 32, 20, 2, 0x50010000);
    b.text("BorBtn").text("Button").u8(0);
    item(12, 8, 94, 41, 604, 0x50000001);
    b.text("BorShade").text("").u8(0);
    // Whole vectors are compared, so a missing or extra byte at the end fails too.
    EXPECT_EQ(std::vector<uint8_t>(r->data.begin(), r->data.end()), b.bytes);
}

// The viewers name their icons by number: 0xFF and the 16-bit number.
TEST(ProgramDialogBytes, ViewerIconsAreNamedByNumber) {
    const kernel::Resource* r = kernel::program_resources().find_number(kernel::RT_DIALOG, 7);
    ASSERT_NE(r, nullptr);
    // The first control follows the header: style, count, place, no menu,
    // "bordlg", the caption.
    size_t at = 4 + 1 + 8 + 1 + 7 + std::string("Zandorix  --  View Shapes").size() + 1;
    // The caption has 25 characters, so the header takes 47 bytes and the class byte is at offset
    // 61.
    at += 14; // place, id and style of the first control
    // Guards the reads up to at + 4 below.
    ASSERT_LT(at + 5, r->data.size());
    EXPECT_EQ(r->data[at], 0x82);     // static
    EXPECT_EQ(r->data[at + 1], 0xFF); // a number follows
    // 301 is 0x012D, so the low byte 0x2D comes first and then 0x01.
    EXPECT_EQ(r->data[at + 2], 301 & 0xFF);
    EXPECT_EQ(r->data[at + 3], 301 >> 8);
    EXPECT_EQ(r->data[at + 4], 0); // no creation data
}
