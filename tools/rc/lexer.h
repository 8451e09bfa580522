// The tokens of a resource script, after comments are dropped and the
// preprocessor lines (#define NAME value, #include "file") are applied.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagnostic.h"

namespace rc {

enum class TokenKind { End, Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;   // identifier, string contents, or the punctuation character
    uint32_t value = 0; // of a number
    Location where;
    int expansion_depth = 0; // how many macro expansions produced it
};

struct SourceFile; // one file being read, or the body of a #define

class Lexer {
  public:
    // Opens `path`; #include looks beside the including file, then in `include_dirs`.
    Lexer(const std::string& path, std::vector<std::string> include_dirs);
    ~Lexer();
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    const Token& peek();
    Token next();
    // The folder of the file that is being read, for names of files it refers to.
    std::string current_dir() const;
    const std::vector<std::string>& include_dirs() const { return include_dirs_; }

  private:
    Token next_expanded();
    Token scan();
    void directive(SourceFile& src, const Location& where);
    void push_file(const std::string& path, const Location& from);

    std::vector<std::unique_ptr<SourceFile>> files_;
    std::vector<std::string> include_dirs_;
    std::map<std::string, std::vector<Token>> macros_;
    std::deque<Token> pending_; // replacement tokens of a macro being expanded
    std::deque<Token> lookahead_;
    Location last_;
};

// Reads a whole file; nothing when it cannot be read.
bool read_file(const std::string& path, std::string& contents);
// The folder part of a path ("" for a bare file name), and `name` resolved against it.
std::string dir_of(const std::string& path);
std::string join_path(const std::string& dir, const std::string& name);

} // namespace rc
