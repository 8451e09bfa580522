/*
 * Parses by recursive descent, looking one token ahead. Each statement starts with a name and a
 * type, and the type picks the method that reads the rest and stores its result through add. The
 * accept methods consume a token only when it matches and otherwise leave it for the next attempt,
 * while expect_punct, open_block and string throw on a mismatch. Numeric fields go through
 * expression, and style, word and coordinate then check the range before narrowing.
 */
#include "parser.h"

#include <cctype>

namespace rc {

bool same_text(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter because toupper is undefined for negative values other than EOF, and a
    // plain char above 127 may be negative.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void Parser::parse() {
    while (lexer_.peek().kind != TokenKind::End)
        statement();
}

void Parser::statement() {
    Token first = lexer_.next();
    if (first.kind == TokenKind::Identifier) {
        // These keywords stand where other statements have their name. Unchecked, "STRINGTABLE
        // BEGIN" would be taken as a resource called STRINGTABLE of type BEGIN, with a misleading
        // error.
        for (const char* keyword : {"STRINGTABLE", "ACCELERATORS", "LANGUAGE", "VERSIONINFO"})
            if (same_text(first.text, keyword))
                throw CompileError(first.where, first.text + " is not supported");
    }
    Name name = resource_name(first);
    Token type = lexer_.next();
    // When the script ends here, the error points at the name left without a type, not at the end
    // of the script.
    if (type.kind != TokenKind::Identifier)
        throw CompileError(type.kind == TokenKind::End ? first.where : type.where,
                           "expected a resource type after " + name.describe());
    if (same_text(type.text, "ICON"))
        icon(name, first.where);
    else if (same_text(type.text, "MENU"))
        menu(name, first.where);
    else if (same_text(type.text, "DIALOG"))
        dialog(name, first.where);
    else if (same_text(type.text, "NAMETABLE"))
        name_table(name, first.where);
    else
        throw CompileError(type.where, "resource type " + type.text + " is not supported");
}

Name Parser::resource_name(const Token& t) {
    if (t.kind == TokenKind::Number) {
        // Zero is refused because Name uses it to mean that the name is a text.
        if (t.value == 0 || t.value > 0xFFFF)
            throw CompileError(t.where, "resource number " + t.text + " is not in 1 to 65535");
        return Name{uint16_t(t.value), {}};
    }
    if (t.kind == TokenKind::Identifier) return Name{0, t.text};
    if (t.kind == TokenKind::End) throw CompileError(t.where, "unexpected end of the script");
    throw CompileError(t.where, "expected a resource name or number, not '" + t.text + "'");
}

void Parser::add(uint16_t type, const Name& name, std::vector<uint8_t> data,
                 const Location& where) {
    script_.resources.push_back(
        CompiledResource{type, name, default_flags, std::move(data), where});
}

// Reports the token that is next in line, so call it before consuming the one at fault.
void Parser::fail(const std::string& message) {
    const Token& t = lexer_.peek();
    if (t.kind == TokenKind::End)
        throw CompileError(t.where, message + ", not the end of the script");
    throw CompileError(t.where, message + ", not '" + t.text + "'");
}

bool Parser::at_keyword(const char* keyword) {
    const Token& t = lexer_.peek();
    return t.kind == TokenKind::Identifier && same_text(t.text, keyword);
}

bool Parser::accept_keyword(const char* keyword) {
    if (!at_keyword(keyword)) return false;
    lexer_.next();
    return true;
}

bool Parser::accept_punct(char c) {
    const Token& t = lexer_.peek();
    if (t.kind != TokenKind::Punct || t.text[0] != c) return false;
    lexer_.next();
    return true;
}

void Parser::expect_punct(char c, const std::string& context) {
    if (!accept_punct(c)) fail(std::string("expected '") + c + "' " + context);
}

void Parser::open_block(const std::string& what) {
    if (!accept_keyword("BEGIN") && !accept_punct('{'))
        fail("expected BEGIN or '{' to open " + what);
}

// The two spellings are not paired: a block opened with BEGIN may close with '}'.
bool Parser::accept_block_end() {
    return accept_keyword("END") || accept_punct('}');
}

std::string Parser::string(const std::string& what) {
    if (lexer_.peek().kind != TokenKind::String) fail("expected " + what + " in quotes");
    return lexer_.next().text;
}

// term { '|' term }, where a term is a number, a style name or '-' term.
int64_t Parser::expression(const std::string& what) {
    // The minus sign recurses and binds tighter than '|', so "-1 | 2" is (-1) | 2.
    auto term = [&](auto& self) -> int64_t {
        if (accept_punct('-')) return -self(self);
        const Token& t = lexer_.peek();
        if (t.kind == TokenKind::Number) return lexer_.next().value;
        if (t.kind == TokenKind::Identifier) {
            uint32_t value;
            if (!style_constant(t.text, value))
                throw CompileError(t.where, "unknown name '" + t.text + "' in " + what);
            lexer_.next();
            return value;
        }
        fail("expected " + what);
    };
    int64_t value = term(term);
    while (accept_punct('|')) {
        int64_t more = term(term);
        // Joining makes the value unsigned 32-bit. A lone -1 stays negative and word turns it into
        // 65535, but "-1 | 0" becomes 4294967295, which style accepts and word refuses.
        value = int64_t(uint32_t(value) | uint32_t(more));
    }
    return value;
}

// Takes both the signed and the unsigned reading of 32 bits: -1 and 0xFFFFFFFF give the same
// result.
uint32_t Parser::style(const std::string& what) {
    Location where = lexer_.peek().where;
    int64_t v = expression(what);
    if (v < -0x80000000LL || v > 0xFFFFFFFFLL)
        throw CompileError(where, what + " does not fit in 32 bits");
    return uint32_t(v);
}

uint16_t Parser::word(const std::string& what) {
    // Noted before expression consumes the tokens, so that a range error points at the start of
    // the value.
    Location where = lexer_.peek().where;
    int64_t v = expression(what);
    if (v < -0x8000 || v > 0xFFFF)
        throw CompileError(where, what + " " + std::to_string(v) + " does not fit in 16 bits");
    return uint16_t(v);
}

// Signed values only: 40000 is refused here, though word would take it.
int16_t Parser::coordinate(const std::string& what) {
    Location where = lexer_.peek().where;
    int64_t v = expression(what);
    if (v < -0x8000 || v > 0x7FFF)
        throw CompileError(where, what + " " + std::to_string(v) + " is not in -32768 to 32767");
    return int16_t(v);
}

} // namespace rc
