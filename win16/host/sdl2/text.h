// Text between the desktop (UTF-8) and the program (Windows-1252).
#pragma once

#include <string>
#include <string_view>

namespace sdl2host {

// The characters of UTF-8 `text` that Windows-1252 has, as its bytes. Code
// points it lacks and malformed sequences are left out: a typed character
// the program cannot hold is not typed at all.
std::string utf8_to_cp1252(std::string_view text);

// Windows-1252 `text` as UTF-8, for captions shown by the desktop. The five
// bytes the code page leaves undefined stand for the C1 controls of the same
// number, as they do on Windows.
std::string cp1252_to_utf8(std::string_view text);

// The text, UTF-8, that an X keysym types where no input method turns keys
// into text: the Latin-1 keysyms, those that name a Unicode code point, and
// the older ones of the other characters of Windows-1252. Empty for keys
// that type no character (function keys, modifiers, controls) and for the
// older keysyms of other scripts, which the program could not hold anyway.
std::string keysym_text(unsigned long keysym);

} // namespace sdl2host
