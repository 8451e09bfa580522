// The whole factor by which the SDL host enlarges the pixels.
#include <gtest/gtest.h>

#include "host/sdl2/scale.h"

namespace {

using sdl2host::choose_scale;

TEST(Scale, TheEnvironmentDecidesWhenItNamesAWholeFactor) {
    struct Case {
        const char* requested;
        int scale;
    } cases[] = {
        {"1", 1},
        {"2", 2},
        {"3", 3},
        {"8", 8},
        // Not a factor: the display decides (1 for this one).
        {"0", 1},
        {"9", 1},
        {"-2", 1},
        {"2.5", 1},
        {"2x", 1},
        {"", 1},
        {" 2", 1},
        {"two", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose_scale(c.requested, 96.0f, {1920, 1080}), c.scale)
            << '"' << c.requested << '"';
}

TEST(Scale, TheDisplayDecidesOtherwise) {
    struct Case {
        std::optional<float> dpi;
        host::Size display;
        int scale;
    } cases[] = {
        {96.0f, {1920, 1080}, 1},
        {110.0f, {2560, 1440}, 1},
        {140.0f, {2560, 1440}, 1},
        {150.0f, {2560, 1600}, 2},
        {192.0f, {3840, 2160}, 2},
        {282.0f, {3840, 2160}, 3},
        // Without a dpi, or a dpi that cannot be true, the size counts.
        {std::nullopt, {1920, 1080}, 1},
        {std::nullopt, {3840, 2160}, 2},
        {std::nullopt, {1024, 768}, 1},
        {0.0f, {3840, 2160}, 2},
        {5000.0f, {1920, 1080}, 1},
        // The desktop stays at least 640 x 480.
        {400.0f, {1280, 1024}, 2},
        {200.0f, {800, 600}, 1},
        {96.0f, {320, 240}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose_scale(nullptr, c.dpi, c.display), c.scale)
            << c.dpi.value_or(-1) << " dpi, " << c.display.width << "x" << c.display.height;
}

} // namespace
