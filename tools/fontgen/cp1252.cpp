#include "fontgen/cp1252.h"

namespace fontgen {

char32_t cp1252_to_unicode(unsigned char c) {
    // 0x80 to 0x9F; 0 where the code page has no character.
    static constexpr char32_t upper_controls[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      //
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    if (c < 0x20 || c == 0x7F) return 0;
    if (c >= 0x80 && c < 0xA0) return upper_controls[c - 0x80];
    return c; // ASCII and the Latin-1 upper half map to themselves
}

} // namespace fontgen
