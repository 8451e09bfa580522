// Raster operations: how a pattern, a source and a destination pixel combine.
#pragma once

#include <cstdint>

namespace gdi {

// The operation's index byte, the third byte of the 32-bit code. Bit
// P * 4 + S * 2 + D of it is the result where the pattern, source and
// destination bits are P, S and D.
constexpr uint8_t rop_index(uint32_t rop) {
    return uint8_t(rop >> 16);
}
constexpr bool rop_uses_source(uint8_t index) {
    return (((index >> 2) ^ index) & 0x33) != 0;
}
constexpr bool rop_uses_pattern(uint8_t index) {
    return (((index >> 4) ^ index) & 0x0F) != 0;
}

// The result, bit by bit over the 24 colour bits.
constexpr uint32_t rop_apply(uint8_t index, uint32_t p, uint32_t s, uint32_t d) {
    switch (index) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    default: break;
    }
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if ((index >> i) & 1) r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return r & 0xFFFFFF;
}

} // namespace gdi
