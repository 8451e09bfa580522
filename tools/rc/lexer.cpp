/*
 * Turns a script and the files it includes into one stream of tokens. peek and next take tokens
 * from next_expanded, which replaces macro names and draws on pending_ before it asks scan for
 * more. scan reads from the top of the files_ stack, hands lines that start with '#' to directive,
 * and drops a file once it is used up, so reading goes on in the file that included it. Everything
 * works on demand, one token ahead at most, so a #define affects only the tokens read after it.
 * Errors are thrown as CompileError with the place they concern.
 */
#include "lexer.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace rc {

namespace {

// Counts the open files, the script itself included, so at most 15 includes can be nested.
constexpr int max_include_depth = 16;
constexpr int max_expansion_depth = 32;

bool is_ident_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_ident_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

// `contents` is assigned only on success, so a caller may try several paths with the same string.
// An empty file counts as read: copying no characters sets the fail state of `all`, not of `in`.
bool read_file(const std::string& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return false;
    contents = all.str();
    return true;
}

std::string dir_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A name that starts with '/' ignores the folder; otherwise "res" and "a.ico" give "res/a.ico".
std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty() || (!name.empty() && name[0] == '/')) return name;
    return dir + "/" + name;
}

// The read position in one open file. Code that moves pos past a newline must also raise line, or
// later errors point at the wrong place.
struct SourceFile {
    std::string path;
    std::string text;
    size_t pos = 0;
    int line = 1;
    bool at_line_start = true;

    bool done() const { return pos >= text.size(); }
    // Gives a zero character past the end, so the scanners can look ahead without testing the
    // length first.
    char at(size_t ahead = 0) const { return pos + ahead < text.size() ? text[pos + ahead] : '\0'; }
    Location here() const { return {path, line}; }
};

namespace {

// Skips blanks and comments; stops before a newline only when `stop_at_newline`.
void skip_space(SourceFile& src, bool stop_at_newline);

} // namespace

Lexer::Lexer(const std::string& path, std::vector<std::string> include_dirs)
    : include_dirs_(std::move(include_dirs)) {
    auto src = std::make_unique<SourceFile>();
    src->path = path;
    if (!read_file(path, src->text)) throw CompileError({path, 0}, "cannot read the script");
    last_ = src->here();
    files_.push_back(std::move(src));
}

// Defined here because destroying files_ needs the complete SourceFile, which the header only
// declares.
Lexer::~Lexer() = default;

std::string Lexer::current_dir() const {
    return files_.empty() ? std::string() : dir_of(files_.back()->path);
}

// The reference lasts until next() removes the token; copy what is needed beyond that.
const Token& Lexer::peek() {
    if (lookahead_.empty()) lookahead_.push_back(next_expanded());
    return lookahead_.front();
}

Token Lexer::next() {
    Token t = peek();
    lookahead_.pop_front();
    return t;
}

Token Lexer::next_expanded() {
    for (;;) {
        Token t;
        if (!pending_.empty()) {
            // Replacement tokens come before the rest of the file, and they pass through the macro
            // lookup below like scanned ones, which is how a macro may use another.
            t = std::move(pending_.front());
            pending_.pop_front();
        } else {
            t = scan();
        }
        if (t.kind != TokenKind::Identifier) return t;
        auto macro = macros_.find(t.text);
        if (macro == macros_.end()) return t;
        // The depth travels with each token, so using a macro many times in a row does not add up.
        // With #define A A, the A from the file has depth 0, each replacement adds 1, and the copy
        // that reaches 32 raises the error.
        if (t.expansion_depth >= max_expansion_depth)
            throw CompileError(t.where, "macro '" + t.text + "' expands into itself");
        // Pushed to the front from last to first, so that the body comes out in its own order. An
        // empty body pushes nothing, and the loop moves on to the next token.
        for (auto it = macro->second.rbegin(); it != macro->second.rend(); ++it) {
            Token copy = *it;
            // The copy takes the place where the macro was used, so errors, and file names looked
            // up beside a token's file, refer to the use and not to the #define.
            copy.where = t.where;
            copy.expansion_depth = t.expansion_depth + 1;
            pending_.push_front(std::move(copy));
        }
    }
}

namespace {

void skip_space(SourceFile& src, bool stop_at_newline) {
    while (!src.done()) {
        char c = src.at();
        if (c == '\n') {
            // The newline stays unread: it ends the directive, and the next call from scan counts
            // it and sets at_line_start.
            if (stop_at_newline) return;
            ++src.line;
            src.at_line_start = true;
            ++src.pos;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++src.pos;
        } else if (c == '/' && src.at(1) == '/') {
            while (!src.done() && src.at() != '\n')
                ++src.pos;
        } else if (c == '/' && src.at(1) == '*') {
            Location start = src.here();
            src.pos += 2;
            while (!(src.at() == '*' && src.at(1) == '/')) {
                // Needed to end the loop, since at() keeps returning zero past the end. The error
                // names the line where the comment began.
                if (src.done()) throw CompileError(start, "comment not closed");
                // Only the line count changes here, so a comment that spans lines does not end a
                // directive.
                if (src.at() == '\n') ++src.line;
                ++src.pos;
            }
            src.pos += 2;
        } else {
            return;
        }
    }
}

// Decimal unless it starts with 0x: 010 is 10, not octal. A minus sign is a separate token.
Token scan_number(SourceFile& src) {
    Token t{TokenKind::Number, {}, 0, src.here(), 0};
    size_t start = src.pos;
    uint64_t value = 0;
    int base = 10;
    if (src.at() == '0' && (src.at(1) == 'x' || src.at(1) == 'X')) {
        base = 16;
        src.pos += 2;
    }
    size_t digits_start = src.pos;
    for (;; ++src.pos) {
        char c = src.at();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            break;
        value = value * uint64_t(base) + uint64_t(digit);
        // Tested after each digit, so value stays below 2^32 before the next step and the 64-bit
        // product cannot overflow.
        if (value > 0xFFFFFFFFu) throw CompileError(t.where, "number too large");
    }
    while (src.at() == 'L' || src.at() == 'l' || src.at() == 'U' || src.at() == 'u')
        ++src.pos;
    // For 12ab the digits stop at 'a'; the rest of the word is then skipped so that the message
    // shows all of it.
    if (src.pos == digits_start || is_ident_char(src.at())) {
        while (is_ident_char(src.at()))
            ++src.pos;
        throw CompileError(t.where, "bad number '" + src.text.substr(start, src.pos - start) + "'");
    }
    t.value = uint32_t(value);
    t.text = src.text.substr(start, src.pos - start);
    return t;
}

Token scan_string(SourceFile& src) {
    Token t{TokenKind::String, {}, 0, src.here(), 0};
    ++src.pos; // the opening quote
    for (;;) {
        if (src.done() || src.at() == '\n') throw CompileError(t.where, "string not closed");
        char c = src.at();
        if (c == '"') {
            if (src.at(1) != '"') break;
            t.text += '"'; // "" stands for one quote, as in classic scripts
            src.pos += 2;
        } else if (c == '\\') {
            char e = src.at(1);
            switch (e) {
            case '\\': t.text += '\\'; break;
            case '"': t.text += '"'; break;
            case 'n': t.text += '\n'; break;
            case 't': t.text += '\t'; break;
            case 'r': t.text += '\r'; break;
            default:
                throw CompileError(t.where, std::string("unknown escape '\\") + e +
                                                "' in string (write \\\\ for a backslash)");
            }
            src.pos += 2;
        } else {
            t.text += c;
            ++src.pos;
        }
    }
    ++src.pos; // the closing quote
    return t;
}

// The next token of `src` without preprocessing; End at its end.
Token scan_token(SourceFile& src, bool stop_at_newline) {
    skip_space(src, stop_at_newline);
    // With stop_at_newline set, End means the end of the line as well as of the file. The newline
    // is not consumed, so asking again gives End again.
    if (src.done() || src.at() == '\n') return Token{TokenKind::End, {}, 0, src.here(), 0};
    src.at_line_start = false;
    char c = src.at();
    if (is_ident_start(c)) {
        Token t{TokenKind::Identifier, {}, 0, src.here(), 0};
        size_t start = src.pos;
        while (is_ident_char(src.at()))
            ++src.pos;
        t.text = src.text.substr(start, src.pos - start);
        return t;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) return scan_number(src);
    if (c == '"') return scan_string(src);
    // Any other character is an error, including a '#' that is not the first thing on its line,
    // because scan has already taken those that are.
    static const std::string punct = ",|-{}";
    if (punct.find(c) != std::string::npos) {
        ++src.pos;
        return Token{TokenKind::Punct, std::string(1, c), 0, {src.path, src.line}, 0};
    }
    throw CompileError(src.here(), std::string("unexpected character '") + c + "'");
}

} // namespace

Token Lexer::scan() {
    while (!files_.empty()) {
        SourceFile& src = *files_.back();
        skip_space(src, false);
        if (src.done()) {
            // Remembered so that the final End token, returned when no file is left, still has a
            // place to report.
            last_ = src.here();
            files_.pop_back();
            continue;
        }
        if (src.at() == '#' && src.at_line_start) {
            Location where = src.here();
            ++src.pos;
            directive(src, where);
            continue;
        }
        Token t = scan_token(src, false);
        last_ = t.where;
        return t;
    }
    return Token{TokenKind::End, {}, 0, last_, 0};
}

// Reads with scan_token and not next, so names on a directive line are not expanded. A macro body
// is stored as written, and names in it take the definition in force when it is used.
void Lexer::directive(SourceFile& src, const Location& where) {
    Token name = scan_token(src, true);
    if (name.kind != TokenKind::Identifier)
        throw CompileError(where, "expected a directive name after '#'");
    if (name.text == "define") {
        Token macro = scan_token(src, true);
        if (macro.kind != TokenKind::Identifier)
            throw CompileError(where, "expected a name after #define");
        // Catches only a bracket that touches the name, which is what marks parameters.
        if (src.at() == '(') throw CompileError(where, "macros with parameters are not supported");
        std::vector<Token> body;
        for (Token t = scan_token(src, true); t.kind != TokenKind::End; t = scan_token(src, true))
            body.push_back(std::move(t));
        // A second #define of the same name replaces the first without an error.
        macros_[macro.text] = std::move(body);
    } else if (name.text == "undef") {
        Token macro = scan_token(src, true);
        if (macro.kind != TokenKind::Identifier)
            throw CompileError(where, "expected a name after #undef");
        macros_.erase(macro.text);
    } else if (name.text == "include") {
        skip_space(src, true);
        // Looked for before scan_token, which would report '<' only as an unexpected character.
        if (src.at() == '<')
            throw CompileError(where, "#include <...> is not supported: the style names are "
                                      "built in; include a file of your own with \"...\"");
        Token file = scan_token(src, true);
        if (file.kind != TokenKind::String)
            throw CompileError(where, "expected a file name in quotes after #include");
        // The rest of the line must be checked before push_file, after which scan reads from the
        // new file.
        if (scan_token(src, true).kind != TokenKind::End)
            throw CompileError(where, "unexpected text after the file name");
        push_file(file.text, where);
        return; // the included file is read before the rest of this line's file
    } else {
        throw CompileError(where, "unsupported directive #" + name.text);
    }
    if (scan_token(src, true).kind != TokenKind::End)
        throw CompileError(where, "unexpected text after #" + name.text);
}

void Lexer::push_file(const std::string& name, const Location& from) {
    if (int(files_.size()) >= max_include_depth)
        throw CompileError(from, "files included too deeply (an #include loop?)");
    auto src = std::make_unique<SourceFile>();
    // The folder of the including file comes first, then the include folders in the order given;
    // the first readable file wins.
    std::vector<std::string> candidates{join_path(dir_of(from.file), name)};
    for (const std::string& dir : include_dirs_)
        candidates.push_back(join_path(dir, name));
    for (const std::string& path : candidates) {
        if (read_file(path, src->text)) {
            // Keeps the path that was opened, so that includes inside this file are looked for
            // beside it.
            src->path = path;
            files_.push_back(std::move(src));
            return;
        }
    }
    throw CompileError(from, "cannot read included file \"" + name + "\"");
}

} // namespace rc
