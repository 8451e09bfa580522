// The text that X keysyms type where no input method turns keys into text.
#include <gtest/gtest.h>

#include "host/sdl2/keysym_text.h"
#include "host/shared/text.h"

namespace {

using hostshared::utf8_to_cp1252;

struct KeysymCase {
    unsigned long keysym;
    const char* utf8;
};

const KeysymCase keysyms[] = {
    {0x0061, "a"},
    {0x0020, " "},
    {0x007E, "~"},
    {0x00E9, "\xC3\xA9"},             // eacute: Latin-1 keysyms are their code point
    {0x00A0, "\xC2\xA0"},             // nobreakspace
    {0x00FF, "\xC3\xBF"},             // ydiaeresis
    {0x20AC, "\xE2\x82\xAC"},         // EuroSign
    {0x01A9, "\xC5\xA0"},             // Scaron, of the Latin-2 keysyms
    {0x13BD, "\xC5\x93"},             // oe
    {0x0AD2, "\xE2\x80\x9C"},         // leftdoublequotemark
    {0x0AC9, "\xE2\x84\xA2"},         // trademark
    {0x08F6, "\xC6\x92"},             // function (f with hook)
    {0x010020AC, "\xE2\x82\xAC"},     // U20AC: Unicode keysyms name the code point
    {0x01000416, "\xD0\x96"},         // U0416, Cyrillic
    {0x0101F600, "\xF0\x9F\x98\x80"}, // beyond the BMP
    {0xFF08, ""},                     // BackSpace
    {0xFF0D, ""},                     // Return
    {0xFFE9, ""},                     // Alt_L
    {0xFFBE, ""},                     // F1
    {0xFE51, ""},                     // dead_acute
    {0x007F, ""},                     // not a Latin-1 keysym
    {0x0085, ""},                     // nor a control
    {0x01000009, ""},                 // U0009, a control
    {0x0100009C, ""},                 // a C1 control
    {0x0100D800, ""},                 // a surrogate
    {0x01110000, ""},                 // beyond Unicode
    {0x06C1, ""},                     // Cyrillic_a, an older keysym of another script
};

TEST(Text, KeysymsTypeTheirCharacters) {
    for (const KeysymCase& c : keysyms)
        EXPECT_EQ(sdl2host::keysym_text(c.keysym), c.utf8) << std::hex << c.keysym;
}

// Every character of the code page that has a keysym of its own is typed by
// it: each Latin-1 keysym, and the older ones for 0x80 to 0x9F.
TEST(Text, EveryCharacterOfTheCodePageHasItsKeysym) {
    for (unsigned long b = 0x20; b <= 0xFF; ++b) {
        if (b >= 0x7F && b < 0xA0) continue;
        EXPECT_EQ(utf8_to_cp1252(sdl2host::keysym_text(b)), std::string(1, char(b))) << b;
    }
    const unsigned long older[] = {0x20AC, 0x0AFD, 0x08F6, 0x0AFE, 0x0AAE, 0x0AF1, 0x0AF2, 0x0AD5,
                                   0x01A9, 0x13BC, 0x01AE, 0x0AD0, 0x0AD1, 0x0AD2, 0x0AD3, 0x0AE6,
                                   0x0AAA, 0x0AA9, 0x0AC9, 0x01B9, 0x13BD, 0x01BE, 0x13BE};
    std::string typed;
    for (unsigned long k : older)
        typed += utf8_to_cp1252(sdl2host::keysym_text(k));
    EXPECT_EQ(typed, "\x80\x82\x83\x84\x85\x86\x87\x89\x8A\x8C\x8E\x91\x92\x93\x94\x95\x96\x97"
                     "\x99\x9A\x9C\x9E\x9F");
}

} // namespace
