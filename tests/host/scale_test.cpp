// The whole factor by which the SDL host enlarges the pixels.
#include <gtest/gtest.h>

#include "host/shared/scale.h"

namespace {

using hostshared::choose_scale;
using hostshared::fitting_scale;
using hostshared::scale_refusal;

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

// A value that is not taken is named with the range that is; one that is
// taken, or none, says nothing.
TEST(Scale, AFactorNotTakenIsNamedWithTheRange) {
    for (const char* refused : {"0", "9", "2.5", "", "two"}) {
        std::string line = scale_refusal(refused);
        EXPECT_NE(line.find('"' + std::string(refused) + '"'), std::string::npos) << line;
        EXPECT_NE(line.find("from 1 to 8"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_EQ(scale_refusal("1"), "");
    EXPECT_EQ(scale_refusal("8"), "");
    EXPECT_EQ(scale_refusal(nullptr), "");
}

// A window that would not fit at the factor is shown at the largest whole
// factor that fits: the custom 20 x 20 board's 712 x 659 on a 1280 x 1024
// desktop is shown at 1, not 2.
TEST(Scale, AWindowThatWouldNotFitLowersTheFactor) {
    struct Case {
        int scale;
        host::Size content, room;
        int fits;
    } cases[] = {
        {2, {712, 659}, {1280, 1024}, 1},  {2, {200, 243}, {1280, 1024}, 2},
        {3, {400, 300}, {1280, 1024}, 3},  {4, {400, 300}, {1280, 1024}, 3},
        {4, {400, 300}, {1200, 1024}, 3},                                    // exactly as wide at 3
        {4, {400, 300}, {1199, 1024}, 2},  {4, {300, 400}, {1280, 1024}, 2}, // the height decides
        {2, {2000, 100}, {1280, 1024}, 1}, // nothing fits: 1 all the same
        {1, {2000, 100}, {1280, 1024}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitting_scale(c.scale, c.content, c.room), c.fits)
            << c.scale << ", " << c.content.width << "x" << c.content.height << " in "
            << c.room.width << "x" << c.room.height;
}

} // namespace
