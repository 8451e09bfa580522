// MENU: popups and items, written as a menu template: a header (version 0,
// header size 0), then each item's flags, its id unless it is a popup, and its
// text; a popup's items follow it, and MF_END marks the last item of each level.
#include "bytes.h"
#include "parser.h"

namespace rc {

namespace {

constexpr uint16_t MF_POPUP = 0x0010;
constexpr uint16_t MF_END = 0x0080;
constexpr int max_popup_depth = 16;

struct MenuOption {
    const char* name;
    uint16_t flag;
};
constexpr MenuOption menu_options[] = {
    {"GRAYED", 0x0001},       {"INACTIVE", 0x0002},  {"CHECKED", 0x0008},
    {"MENUBARBREAK", 0x0020}, {"MENUBREAK", 0x0040}, {"HELP", 0x4000},
};

// Whether a node is a popup is told by MF_POPUP in `flags`, not by `items`. A popup's `id` stays 0
// and is not written, and a node left at its defaults is a separator.
struct MenuNode {
    uint16_t flags = 0;
    uint16_t id = 0;
    std::string text;
    std::vector<MenuNode> items;
};

// Writes the tree depth first, so a popup's items land between the popup and its next sibling. A
// popup holding one item, followed by a last plain item, gives flags 0x0010, then 0x0080 for the
// inner item, then 0x0080 for the outer one.
void encode(const std::vector<MenuNode>& level, Bytes& out) {
    for (size_t i = 0; i < level.size(); ++i) {
        const MenuNode& item = level[i];
        // MF_END depends on the position alone, so it is worked out here and not stored in the
        // node. A popup that comes last carries both bits, 0x0090.
        uint16_t flags = item.flags | (i + 1 == level.size() ? MF_END : 0);
        out.u16(flags);
        if (!(flags & MF_POPUP)) out.u16(item.id);
        out.text(item.text);
        encode(item.items, out);
    }
}

} // namespace

void Parser::menu(const Name& name, const Location& where) {
    // Options after an item's text and id: "CHECKED", ", GRAYED", ...
    auto options = [&]() {
        uint16_t flags = 0;
        for (;;) {
            // A comma commits to an option: after one, any other token is an error. Without a
            // comma, an unknown token just ends the list and stays unread for the caller.
            bool comma = accept_punct(',');
            const Token& t = lexer_.peek();
            bool found = false;
            if (t.kind == TokenKind::Identifier) {
                for (const MenuOption& o : menu_options) {
                    if (same_text(t.text, o.name)) {
                        flags |= o.flag;
                        found = true;
                    }
                }
            }
            if (found) {
                lexer_.next();
            } else if (comma) {
                fail("expected a menu option (CHECKED, GRAYED, INACTIVE, HELP, MENUBREAK, "
                     "MENUBARBREAK)");
            } else {
                return flags;
            }
        }
    };
    // A lambda cannot name itself, so it is handed in as `self` for the recursion. Each call also
    // consumes the END or '}' that closes its level.
    auto items = [&](auto& self, int depth) -> std::vector<MenuNode> {
        std::vector<MenuNode> level;
        while (!accept_block_end()) {
            Location at = lexer_.peek().where;
            if (accept_keyword("MENUITEM")) {
                if (accept_keyword("SEPARATOR")) {
                    level.push_back(MenuNode{});
                    continue;
                }
                MenuNode item;
                item.text = string("the item's text");
                expect_punct(',', "between the item's text and its id");
                item.id = word("menu item id");
                item.flags = options();
                level.push_back(std::move(item));
            } else if (accept_keyword("POPUP")) {
                // The menu's own items are at depth 0, so a popup met at depth 15 is refused (15 +
                // 1 >= 16). This bounds the recursion both here and in encode.
                if (depth + 1 >= max_popup_depth)
                    throw CompileError(at, "popups nested too deeply");
                MenuNode popup;
                popup.text = string("the popup's text");
                popup.flags = options() | MF_POPUP;
                open_block("the popup \"" + popup.text + "\"");
                popup.items = self(self, depth + 1);
                // An empty level would get no MF_END, and the items after the popup would then
                // read as its children.
                if (popup.items.empty())
                    throw CompileError(at, "popup \"" + popup.text + "\" has no items");
                level.push_back(std::move(popup));
            } else {
                fail("expected MENUITEM, POPUP or END");
            }
        }
        return level;
    };

    open_block("the menu");
    std::vector<MenuNode> top = items(items, 0);
    if (top.empty()) throw CompileError(where, "menu " + name.describe() + " has no items");
    Bytes out;
    out.u16(0); // version
    out.u16(0); // header size
    encode(top, out);
    add(TYPE_MENU, name, out.take(), where);
}

} // namespace rc
