// The accessibility model read back from the JSON the window system writes.
#include <gtest/gtest.h>

#include "host/shared/access_tree.h"
#include "user/access.h"

namespace {

using hostshared::AccessItem;
using hostshared::read_access_model;

// Leaves id, row, column and the states at their AccessNode defaults, so each test sets only what
// it wants to see come back. The box is left, top, right, bottom.
user::AccessNode node(user::AccessRole role, std::string name, gdi::Box rect) {
    user::AccessNode n;
    n.role = role;
    n.name = std::move(name);
    n.rect = rect;
    return n;
}

// Every field the writer writes comes back, the texts as UTF-8 and their
// escapes undone; the states left out are false, a node's absent row and
// column -1.
TEST(AccessTree, ReadsBackWhatTheWindowSystemWrites) {
    // The name mixes a Windows-1252 byte (E9, which must come back as the UTF-8 pair C3 A9) with a
    // quote, a backslash and a control character, which JSON allows in a string only when escaped.
    user::AccessNode dialog =
        node(user::AccessRole::dialog, "Caf\xE9 \"quoted\" \\ \x01", {10, 20, 310, 220});
    user::AccessNode edit = node(user::AccessRole::edit, "Name", {12, 40, 100, 56});
    // Byte 80 is the euro sign in Windows-1252, U+20AC, hence E2 82 AC below; read as Latin-1 it
    // would give U+0080 instead. The space also ends the hex escape, which would otherwise take in
    // the 5.
    edit.value = "\x80 5";
    edit.id = 301;
    edit.focused = true;
    user::AccessNode button = node(user::AccessRole::button, "OK", {20, 60, 60, 80});
    button.id = 1;
    button.is_default = true;
    button.disabled = true;
    user::AccessNode item = node(user::AccessRole::menu_item, "Game", {0, 0, 30, 18});
    item.checked = true;
    item.has_popup = true;
    user::AccessNode grid = node(user::AccessRole::grid, "Board", {72, 0, 200, 224});
    grid.row = 7;
    grid.column = 4;
    user::AccessNode cell = node(user::AccessRole::cell, "face down", {104, 32, 136, 64});
    cell.id = 5;
    cell.row = 1;
    cell.column = 1;
    // Children are held by value, so the cell must be complete before it is copied into the grid,
    // and the grid before it is copied into the dialog.
    grid.children = {cell};
    dialog.children = {edit, button, item, grid};
    std::string json = user::access_json({dialog, node(user::AccessRole::main_window, "", {})},
                                         {"Row 2, column 2: a \xABsign\xBB.", "Paused."});

    auto m = read_access_model(json);
    ASSERT_TRUE(m) << json;
    ASSERT_EQ(m->windows.size(), 2u);
    EXPECT_EQ(m->said,
              (std::vector<std::string>{"Row 2, column 2: a \xC2\xABsign\xC2\xBB.", "Paused."}));
    const AccessItem& d = m->windows[0];
    EXPECT_EQ(d.role, "dialog");
    EXPECT_EQ(d.name, "Caf\xC3\xA9 \"quoted\" \\ \x01");
    EXPECT_EQ(d.rect, (std::array<int, 4>{10, 20, 310, 220}));
    EXPECT_EQ(d.row, -1);
    EXPECT_EQ(d.column, -1);
    ASSERT_EQ(d.children.size(), 4u);
    const AccessItem& e = d.children[0];
    EXPECT_EQ(e.role, "edit");
    EXPECT_EQ(e.value, "\xE2\x82\xAC 5");
    EXPECT_EQ(e.id, 301);
    EXPECT_TRUE(e.focused);
    // One node has some states set and others not, so a flag read into the wrong field shows up
    // here or at the button.
    EXPECT_FALSE(e.checked || e.disabled || e.is_default || e.popup);
    const AccessItem& b = d.children[1];
    EXPECT_EQ(b.role, "button");
    EXPECT_TRUE(b.is_default && b.disabled);
    EXPECT_FALSE(b.focused);
    const AccessItem& i = d.children[2];
    EXPECT_EQ(i.role, "menu item");
    EXPECT_TRUE(i.checked && i.popup);
    const AccessItem& g = d.children[3];
    EXPECT_EQ(g.role, "grid");
    EXPECT_EQ(g.row, 7);
    EXPECT_EQ(g.column, 4);
    ASSERT_EQ(g.children.size(), 1u);
    const AccessItem& c = g.children[0];
    EXPECT_EQ(c.name, "face down");
    EXPECT_EQ(c.id, 5);
    EXPECT_EQ(c.row, 1);
    EXPECT_EQ(c.column, 1);
    EXPECT_EQ(c.rect, (std::array<int, 4>{104, 32, 136, 64}));
    EXPECT_EQ(m->windows[1].role, "main window");
    EXPECT_TRUE(m->windows[1].children.empty());
}

// Members it does not know are passed over, whatever their value.
TEST(AccessTree, PassesOverMembersItDoesNotKnow) {
    // The two literals join into one JSON text. Unknown members stand before, inside and after the
    // known ones; the nested one holds an array and an object, so the name and rect after it are
    // read only if the skip ends at the matching brace.
    auto m = read_access_model(
        R"({"v":null,"windows":[{"role":"text","extra":{"a":[1,{"b":"c"}],"d":false},)"
        R"("name":"x","rect":[1,2,3,4]}],"said":[],"more":-3})");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->windows.size(), 1u);
    EXPECT_EQ(m->windows[0].name, "x");
    EXPECT_EQ(m->windows[0].rect, (std::array<int, 4>{1, 2, 3, 4}));
}

// What is not the model's JSON is no model.
TEST(AccessTree, RefusesWhatIsNotAModel) {
    const char* refused[] = {
        "",
        R"({"windows":[)",
        R"({"windows":[{"rect":[1,2,3]}]})",
        R"({"windows":[{"rect":[1,2,3,4,5]}]})",
        R"({"windows":[{"id":"7"}]})",
        R"({"windows":[{"name":"\q"}]})",
        R"({"windows":[{"name":"\u0100"}]})",
        R"({"windows":[{"name":"\u00"}]})",
        R"({"windows":[{"name" "x"}]})",
        R"({"windows":[{"checked":1}]})",
        R"({"said":["unended]})",
        R"({"windows":[]} trailing)",
        R"({"windows":[],})",
    };
    for (const char* json : refused)
        EXPECT_FALSE(read_access_model(json)) << json;
}

} // namespace
