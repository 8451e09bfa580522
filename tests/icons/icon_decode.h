// A small .ico reader of the tests' own, written from the file format and independent of
// the generator, so that the committed icon files are checked against the format itself.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace icontest {

using Bytes = std::vector<std::uint8_t>;

inline std::filesystem::path icon_dir() {
    return std::filesystem::path(ZANDORIX_SOURCE_DIR) / "res" / "icons";
}

inline Bytes read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline unsigned u16(const Bytes& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8;
}
inline unsigned long u32(const Bytes& b, std::size_t at) {
    return u16(b, at) | static_cast<unsigned long>(u16(b, at + 2)) << 16;
}

// The pixels of a 32 x 32, 16-colour icon file, top row first. A pixel is its palette
// index, or -1 where the mask makes it transparent.
struct Pixels {
    std::array<int, 32 * 32> px{};
    int at(int x, int y) const { return px[y * 32 + x]; }
};

// The image starts at offset 22: a 40-byte header, 64 bytes of colours, 512 bytes of
// colour pixels (bottom row first, high nibble first), 128 bytes of mask (bottom row
// first, top bit first, 1 = transparent).
inline Pixels decode(const Bytes& file) {
    constexpr std::size_t xor_at = 22 + 40 + 64;
    constexpr std::size_t and_at = xor_at + 512;
    Pixels p;
    for (int y = 0; y < 32; ++y) {
        const int stored_row = 31 - y;
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t pair = file.at(xor_at + stored_row * 16 + x / 2);
            const int colour = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            const std::uint8_t mask = file.at(and_at + stored_row * 4 + x / 8);
            const bool clear = mask & (0x80 >> (x % 8));
            p.px[y * 32 + x] = clear ? -1 : colour;
        }
    }
    return p;
}

// The pixels of a one-image, 16-colour icon file of any side, top row first, as
// decode gives them: each row of colour pixels and of mask padded to whole 32-bit words.
struct SizedPixels {
    int side = 0;
    std::vector<int> px;
    int at(int x, int y) const { return px[std::size_t(y * side + x)]; }
};

inline SizedPixels decode_sized(const Bytes& file) {
    SizedPixels p;
    p.side = file.at(6);
    const std::size_t xor_row = std::size_t((p.side * 4 + 31) / 32 * 4);
    const std::size_t and_row = std::size_t((p.side + 31) / 32 * 4);
    const std::size_t xor_at = 22 + 40 + 64;
    const std::size_t and_at = xor_at + xor_row * std::size_t(p.side);
    p.px.resize(std::size_t(p.side * p.side));
    for (int y = 0; y < p.side; ++y) {
        const std::size_t stored_row = std::size_t(p.side - 1 - y);
        for (int x = 0; x < p.side; ++x) {
            const std::uint8_t pair = file.at(xor_at + stored_row * xor_row + std::size_t(x / 2));
            const int colour = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            const std::uint8_t mask = file.at(and_at + stored_row * and_row + std::size_t(x / 8));
            p.px[std::size_t(y * p.side + x)] = mask & (0x80 >> (x % 8)) ? -1 : colour;
        }
    }
    return p;
}

// Palette indexes by name, as the file format's standard palette orders them.
enum Colour {
    Black = 0,
    DarkRed,
    DarkGreen,
    DarkYellow,
    DarkBlue,
    DarkMagenta,
    DarkCyan,
    DarkGrey,
    LightGrey,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White
};

} // namespace icontest
