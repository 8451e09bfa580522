// Windows icon files (.ico) holding one 32 x 32 image in 16 colours.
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

// The whole file: the icon directory with its one entry, then the image (bitmap
// information header, colour table, colour pixels, mask).
std::vector<std::uint8_t> encode_ico(const Picture& picture);

} // namespace icongen
