// The number in a dialog control's text, as GetDlgItemInt reads it.
#pragma once

#include <optional>
#include <string_view>

#include <windows.h>

namespace user {

// The text as a 16-bit number: blanks before it are skipped, then an optional
// minus sign (signed only), then decimal digits up to the end of the text.
// Anything else fails, as on the 16-bit system: no digits, a character that is
// no digit after them, a minus sign when unsigned, and a value beyond 16 bits
// (0 to 65535 unsigned, -32768 to 32767 signed). A negative value is given in
// its 16-bit two's complement.
std::optional<UINT> parse_dialog_number(std::string_view text, bool is_signed);

} // namespace user
