#include "host/sdl2/keysym_text.h"

#include <optional>

#include "host/shared/text.h"

namespace sdl2host {

namespace {

struct Keysym {
    unsigned long keysym;
    char32_t cp;
};

// The keysyms from before Unicode keysyms of the characters of Windows-1252
// beyond Latin-1 (X's keysymdef.h names them). U+02C6, U+02DC and the two
// single angle quotation marks have none.
constexpr Keysym older_keysyms[] = {
    {0x20AC, 0x20AC}, // EuroSign
    {0x0AFD, 0x201A}, // singlelowquotemark
    {0x08F6, 0x0192}, // function
    {0x0AFE, 0x201E}, // doublelowquotemark
    {0x0AAE, 0x2026}, // ellipsis
    {0x0AF1, 0x2020}, // dagger
    {0x0AF2, 0x2021}, // doubledagger
    {0x0AD5, 0x2030}, // permille
    {0x01A9, 0x0160}, // Scaron
    {0x13BC, 0x0152}, // OE
    {0x01AE, 0x017D}, // Zcaron
    {0x0AD0, 0x2018}, // leftsinglequotemark
    {0x0AD1, 0x2019}, // rightsinglequotemark
    {0x0AD2, 0x201C}, // leftdoublequotemark
    {0x0AD3, 0x201D}, // rightdoublequotemark
    {0x0AE6, 0x2022}, // enfilledcircbullet
    {0x0AAA, 0x2013}, // endash
    {0x0AA9, 0x2014}, // emdash
    {0x0AC9, 0x2122}, // trademark
    {0x01B9, 0x0161}, // scaron
    {0x13BD, 0x0153}, // oe
    {0x01BE, 0x017E}, // zcaron
    {0x13BE, 0x0178}, // Ydiaeresis
};

// Keysyms 0x01000000 and above name the code point in their low bits.
constexpr unsigned long unicode_keysyms = 0x01000000;

std::optional<char32_t> code_point_of_keysym(unsigned long keysym) {
    if ((keysym >= 0x20 && keysym < 0x7F) || (keysym >= 0xA0 && keysym <= 0xFF))
        return char32_t(keysym);
    if (keysym >= unicode_keysyms) {
        unsigned long cp = keysym - unicode_keysyms;
        bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
        bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (control || surrogate || cp > 0x10FFFF) return std::nullopt;
        return char32_t(cp);
    }
    for (const Keysym& k : older_keysyms)
        if (k.keysym == keysym) return k.cp;
    return std::nullopt;
}

} // namespace

std::string keysym_text(unsigned long keysym) {
    std::string out;
    if (auto cp = code_point_of_keysym(keysym)) hostshared::append_utf8(*cp, out);
    return out;
}

} // namespace sdl2host
