#include "host/shared/scale.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <locale.h>

namespace hostshared {

namespace {

// The whole factor nearest to `factor`, halves up; nothing for no factor.
std::optional<int> whole(std::optional<float> factor) {
    if (!factor || !(*factor > 0) || *factor > 1000) return std::nullopt;
    return std::clamp(int(*factor + 0.5f), 1, max_scale);
}

// A number written plainly in `text` (digits, a point, an exponent, as the
// C locale writes it); nothing for any other text. Read with strtod_l, as
// Emscripten's C++ library has no floating-point from_chars; what strtod
// takes beyond plain numbers (blanks or a sign first, hexadecimal, "inf")
// is refused before.
std::optional<float> number(const char* text) {
    if (!text || !(std::isdigit(static_cast<unsigned char>(*text)) || *text == '.') ||
        std::strpbrk(text, "xX"))
        return std::nullopt;
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t());
    char* stop = nullptr;
    errno = 0;
    double value = strtod_l(text, &stop, c_locale);
    if (*stop || errno == ERANGE) return std::nullopt;
    return float(value);
}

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

int factor_for_density(int factor, int density) {
    const int d = std::clamp(density, 1, max_scale);
    int points = std::clamp((factor + d / 2) / d, 1, std::max(1, max_scale / d));
    return points * d;
}

int fitting_scale(int scale, host::Size content, host::Size room) {
    int s = std::max(1, scale);
    while (s > 1 && (content.width * s > room.width || content.height * s > room.height))
        --s;
    return s;
}

std::optional<int> desktop_factor(const DesktopScale& desktop) {
    if (auto f = whole(number(desktop.gdk_scale))) return f;
    if (auto f = whole(number(desktop.qt_scale_factor))) return f;
    if (desktop.xft_dpi)
        if (auto f = whole(*desktop.xft_dpi / 96)) return f;
    if (desktop.output_scale) return whole(float(*desktop.output_scale));
    return std::nullopt;
}

int choose_scale(const char* requested, std::optional<int> desktop, std::optional<float> dpi,
                 host::Size display) {
    if (auto scale = requested_scale(requested)) return *scale;
    int fits = std::min(display.width / 640, display.height / 480);
    return std::max(1, std::min(desktop ? *desktop : scale_for(dpi, display), fits));
}

} // namespace hostshared
