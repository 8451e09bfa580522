// Windows icon files (.ico) holding one image in 16 colours: 32 x 32 for the program's
// icons (the sizes below), or of a small icon's side.
#pragma once

#include "icongen/picture.h"

#include <cstdint>
#include <vector>

namespace icongen {

// Byte sizes of the file and its parts.
inline constexpr std::size_t kIconDirSize = 6;
inline constexpr std::size_t kIconEntrySize = 16;
inline constexpr std::size_t kImageOffset = kIconDirSize + kIconEntrySize; // 22
inline constexpr std::size_t kInfoHeaderSize = 40;
inline constexpr std::size_t kColourTableSize = 16 * 4;
inline constexpr std::size_t kXorSize = kPixels / 2; // 512
inline constexpr std::size_t kAndSize = kPixels / 8; // 128
inline constexpr std::size_t kImageSize =
    kInfoHeaderSize + kColourTableSize + kXorSize + kAndSize;          // 744
inline constexpr std::size_t kIcoFileSize = kImageOffset + kImageSize; // 766

// The bytes of the colour pixels and of the mask of an image of `side`: rows of four
// bits and of one bit a pixel, each padded to whole 32-bit words.
inline constexpr std::size_t xor_size(int side) {
    return std::size_t((side * 4 + 31) / 32 * 4) * std::size_t(side);
}
inline constexpr std::size_t and_size(int side) {
    return std::size_t((side + 31) / 32 * 4) * std::size_t(side);
}
static_assert(xor_size(kSide) == kXorSize && and_size(kSide) == kAndSize);

// The whole file: the icon directory with its one entry, then the image (bitmap
// information header, colour table, colour pixels, mask), of the picture's side.
std::vector<std::uint8_t> encode_ico(const Picture& picture);

} // namespace icongen
