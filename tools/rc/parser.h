// Reads the statements of a resource script into a Script: the resource
// kinds each have their own file (icon.cpp, menu.cpp, dialog.cpp, name_table.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "lexer.h"
#include "script.h"

namespace rc {

class Parser {
  public:
    Parser(Lexer& lexer, Script& script) : lexer_(lexer), script_(script) {}
    // Reads the whole script; throws CompileError at the first fault.
    void parse();

  private:
    void statement();
    void icon(const Name& name, const Location& where);
    void menu(const Name& name, const Location& where);
    void dialog(const Name& name, const Location& where);
    void name_table(const Name& name, const Location& where);

    // Pieces shared by the statements.
    bool at_keyword(const char* keyword);
    bool accept_keyword(const char* keyword);
    bool accept_punct(char c);
    void expect_punct(char c, const std::string& context);
    void open_block(const std::string& what);
    bool accept_block_end();
    std::string string(const std::string& what);
    int64_t expression(const std::string& what);
    uint32_t style(const std::string& what);
    uint16_t word(const std::string& what);
    int16_t coordinate(const std::string& what);
    // A resource name or number at the start of a statement.
    Name resource_name(const Token& t);
    [[noreturn]] void fail(const std::string& message);
    void add(uint16_t type, const Name& name, std::vector<uint8_t> data, const Location& where);

    Lexer& lexer_;
    Script& script_;
};

// Whether `a` and `b` are the same text, letters compared without case.
bool same_text(const std::string& a, const std::string& b);
// The value of a built-in style name (WS_CHILD, SS_ICON, ...), or nothing.
bool style_constant(const std::string& name, uint32_t& value);

} // namespace rc
