// The Windows ANSI code page (1252): ISO 8859-1 with printable characters in
// 0x80 to 0x9F, the character set of the system fonts.
#pragma once

namespace fontgen {

// The Unicode code point of a Windows-1252 character; 0 for the five codes
// that the code page leaves unassigned and for the control codes.
char32_t cp1252_to_unicode(unsigned char c);

} // namespace fontgen
