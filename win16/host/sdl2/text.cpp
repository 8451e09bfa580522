#include "host/sdl2/text.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sdl2host {

namespace {

// The code points of bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> high_block{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t code_point_of(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? high_block[byte - 0x80] : char32_t(byte);
}

std::optional<unsigned char> byte_of(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (size_t i = 0; i < high_block.size(); ++i)
        if (high_block[i] == cp) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Decodes the sequence at text[i] and moves i past it. A malformed sequence
// (overlong, a surrogate, beyond U+10FFFF) gives nothing; one cut short gives
// nothing and moves i past its first byte only, so the next sequence is read.
std::optional<char32_t> decode(std::string_view text, size_t& i) {
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return std::nullopt;
    char32_t cp = lead & (0x3F >> extra);
    size_t start = i;
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            i = start;
            return std::nullopt;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return cp;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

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

std::string utf8_to_cp1252(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();)
        if (auto cp = decode(text, i))
            if (auto b = byte_of(*cp)) out += char(*b);
    return out;
}

std::string keysym_text(unsigned long keysym) {
    std::string out;
    if (auto cp = code_point_of_keysym(keysym)) encode(*cp, out);
    return out;
}

std::string cp1252_to_utf8(std::string_view text) {
    std::string out;
    for (char c : text)
        encode(code_point_of(static_cast<unsigned char>(c)), out);
    return out;
}

} // namespace sdl2host
