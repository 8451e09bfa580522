/*
 * Turns a request, a dpi or a display's size into one whole enlargement factor, with the request
 * first, and steps a factor down until some content fits a given room.
 */
#include "host/shared/scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace hostshared {

namespace {

int scale_for(std::optional<float> dpi, host::Size display) {
    // Dots per inch outside this range are a display that does not know its size.
    if (dpi && *dpi >= 48 && *dpi <= 1200) return int(*dpi / 96 + 0.5f);
    // Whole division: 2560 x 1800 gives 2, while 1024 x 768 gives 0, which choose_scale raises to
    // 1.
    return std::min(display.width / 1280, display.height / 900);
}

} // namespace

std::optional<int> requested_scale(const char* text) {
    if (!text) return std::nullopt;
    int value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, ec] = std::from_chars(text, end, value);
    // std::from_chars takes no leading space or plus sign, and `stop` must reach the end, so " 2",
    // "+2" and "2x" give nothing, like a number too large for int.
    if (ec != std::errc() || stop != end || value < 1 || value > max_scale) return std::nullopt;
    return value;
}

std::string scale_refusal(const char* requested) {
    if (!requested || requested_scale(requested)) return {};
    return "zandorix: ZANDORIX_SCALE=\"" + std::string(requested) +
           "\" is not a factor it supports, a whole number from 1 to " + std::to_string(max_scale) +
           "; the factor is chosen from the display";
}

int fitting_scale(int scale, host::Size content, host::Size room) {
    int s = std::max(1, scale);
    while (s > 1 && (content.width * s > room.width || content.height * s > room.height))
        --s;
    return s;
}

int choose_scale(const char* requested, std::optional<float> dpi, host::Size display) {
    if (auto scale = requested_scale(requested)) return *scale;
    // A 1920 x 1080 display at 288 dpi wants 3, but 1080 / 480 allows only 2, so 2 is chosen.
    int fits = std::min(display.width / 640, display.height / 480);
    return std::max(1, std::min(scale_for(dpi, display), fits));
}

} // namespace hostshared
