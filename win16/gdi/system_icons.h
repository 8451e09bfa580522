// The system's own icons, which message boxes show: drawn here from simple
// shapes and the system font, since the layer carries no icon files of the
// system's.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace gdi {

struct IconPixels {
    int width = 32, height = 32;
    std::vector<uint32_t> color; // 0x00RRGGBB, rows from the top
    std::vector<uint8_t> opaque; // 1 where the icon covers the screen
};

// IDI_APPLICATION (32512): a window; IDI_HAND (32513): a red disc with a
// white cross; IDI_QUESTION (32514): a white disc with a blue '?';
// IDI_EXCLAMATION (32515): a yellow disc with a black '!'; IDI_ASTERISK
// (32516): a blue disc with a white 'i'. Nothing for other numbers.
std::optional<IconPixels> system_icon(int number);

} // namespace gdi
