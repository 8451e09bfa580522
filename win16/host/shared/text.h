// Text between the desktop (UTF-8) and the program (Windows-1252).
#pragma once

#include <string>
#include <string_view>

namespace hostshared {

// The characters of UTF-8 `text` that Windows-1252 has, as its bytes. Code
// points it lacks and malformed sequences are left out: a typed character
// the program cannot hold is not typed at all.
std::string utf8_to_cp1252(std::string_view text);

// Windows-1252 `text` as UTF-8, for captions shown by the desktop. The five
// bytes the code page leaves undefined stand for the C1 controls of the same
// number, as they do on Windows.
std::string cp1252_to_utf8(std::string_view text);

// Appends code point `cp` (at most U+10FFFF, no surrogate) to `out` as UTF-8.
void append_utf8(char32_t cp, std::string& out);

} // namespace hostshared
