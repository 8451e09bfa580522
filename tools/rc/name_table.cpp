// NAMETABLE: the names that the program asks for by text, each with the type
// and number under which its resource is stored. The table becomes resource
// type 15; each entry is its length (7 plus the name and its zero), the type,
// the number with the high bit set, an empty type name and the name; a 16-bit
// 0 ends it.
#include "bytes.h"
#include "parser.h"

namespace rc {

namespace {

struct TypeKeyword {
    const char* name;
    uint16_t type;
};
// ICON maps to the group type, 14, and not to TYPE_ICON, because resolve_names compares this value
// with the type of the stored resource.
constexpr TypeKeyword type_keywords[] = {
    {"ICON", TYPE_GROUP_ICON},
    {"MENU", TYPE_MENU},
    {"DIALOG", TYPE_DIALOG},
};

// A number never equals a text, so a resource named "5" in text differs from number 5.
bool same_name(const Name& a, const Name& b) {
    return a.is_number() ? a.number == b.number : !b.is_number() && same_text(a.text, b.text);
}

} // namespace

// Collects the entries in script_.names and adds the table's resource with no bytes. The bytes
// have to wait for resolve_names, since statements further on may still define the resources that
// the entries name.
void Parser::name_table(const Name& name, const Location& where) {
    if (script_.has_name_table) throw CompileError(where, "a second name table");
    open_block("the name table");
    while (!accept_block_end()) {
        NameTableEntry entry;
        entry.where = lexer_.peek().where;
        const Token& t = lexer_.peek();
        bool known = false;
        for (const TypeKeyword& k : type_keywords) {
            if (t.kind == TokenKind::Identifier && same_text(t.text, k.name)) {
                entry.type = k.type;
                known = true;
            }
        }
        if (!known) fail("expected ICON, MENU or DIALOG at the start of a name table entry");
        lexer_.next();
        Location number_at = lexer_.peek().where;
        uint16_t number = word("resource number");
        // Zero would mark a text name in Name, and the high bit is set when the table is written:
        // 0x8001 would come out the same as 1.
        if (number == 0 || number > 0x7FFF)
            throw CompileError(number_at, "a named resource's number must be 1 to 32767");
        entry.number = number;
        expect_punct(',', "between the number and the name");
        Token n = lexer_.next();
        if (n.kind != TokenKind::Identifier && n.kind != TokenKind::String)
            throw CompileError(n.where, "expected the resource's name");
        if (n.text.empty()) throw CompileError(n.where, "empty resource name");
        entry.name = n.text;
        // The type plays no part in this comparison, so an icon and a menu cannot share one name
        // in the table.
        for (const NameTableEntry& other : script_.names)
            if (same_text(other.name, entry.name))
                throw CompileError(n.where, "\"" + entry.name + "\" is already in the name table");
        script_.names.push_back(std::move(entry));
    }
    script_.has_name_table = true;
    // Taken before add, which appends, so the old size is the index of the new resource.
    script_.name_table_index = script_.resources.size();
    add(TYPE_NAMETABLE, name, {}, where);
}

// Runs after parsing, in an order that matters: names become numbers first, so the duplicate check
// also catches a named resource whose assigned number another resource of its type already has. A
// text name without an entry stays a text.
void resolve_names(Script& script) {
    std::vector<bool> used(script.names.size(), false);
    for (CompiledResource& r : script.resources) {
        if (r.name.is_number()) continue;
        for (size_t i = 0; i < script.names.size(); ++i) {
            const NameTableEntry& e = script.names[i];
            if (e.type == r.type && same_text(e.name, r.name.text)) {
                // This clears the text as well. Entry names are never empty, so no later entry can
                // match the same resource.
                r.name = Name{e.number, {}};
                used[i] = true;
            }
        }
    }
    for (size_t i = 0; i < script.names.size(); ++i)
        if (!used[i])
            throw CompileError(script.names[i].where, "name table entry \"" + script.names[i].name +
                                                          "\" names no resource");
    // Compares each resource with those before it, so the error is placed at the later definition
    // and cites the earlier one.
    for (size_t i = 0; i < script.resources.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (script.resources[i].type == script.resources[j].type &&
                same_name(script.resources[i].name, script.resources[j].name))
                throw CompileError(script.resources[i].where,
                                   "resource " + script.resources[i].name.describe() +
                                       " of this type is already defined at " +
                                       script.resources[j].where.file + ":" +
                                       std::to_string(script.resources[j].where.line));
    if (!script.has_name_table) return;
    Bytes table;
    for (const NameTableEntry& e : script.names) {
        // The length counts its own two bytes. For "MAIN" it is 7 + 4 + 1 = 12: three 16-bit
        // fields, the empty type name's zero, four letters and the closing zero.
        table.u16(uint16_t(7 + e.name.size() + 1));
        table.u16(e.type);
        table.u16(uint16_t(0x8000 | e.number));
        table.u8(0); // the type is a number, so its name is empty
        table.text(e.name);
    }
    table.u16(0);
    script.resources[script.name_table_index].data = table.take();
}

} // namespace rc
