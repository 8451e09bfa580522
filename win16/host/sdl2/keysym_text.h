// The text an X key types where no input method turns keys into text.
#pragma once

#include <string>

namespace sdl2host {

// The text, UTF-8, that an X keysym types: the Latin-1 keysyms, those that
// name a Unicode code point, and the older ones of the other characters of
// Windows-1252. Empty for keys that type no character (function keys,
// modifiers, controls) and for the older keysyms of other scripts, which the
// program could not hold anyway.
std::string keysym_text(unsigned long keysym);

} // namespace sdl2host
