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
        EXPECT_EQ(choose_scale(c.requested, std::nullopt, 96.0f, {1920, 1080}), c.scale)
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
        EXPECT_EQ(choose_scale(nullptr, std::nullopt, c.dpi, c.display), c.scale)
            << c.dpi.value_or(-1) << " dpi, " << c.display.width << "x" << c.display.height;
}

// The desktop's own scale: the first of its statements that names a
// factor, rounded to a whole one.
TEST(Scale, TheDesktopStatesItsFactor) {
    using hostshared::DesktopScale;
    auto states = [](const char* gdk, const char* qt, std::optional<float> xft,
                     std::optional<int> output) {
        return DesktopScale{gdk, qt, xft, output};
    };
    struct Case {
        DesktopScale desktop;
        std::optional<int> factor;
    } cases[] = {
        {states(nullptr, nullptr, {}, {}), std::nullopt},
        {states("2", nullptr, {}, {}), 2},
        {states("1", nullptr, {}, {}), 1},
        {states(nullptr, "1.5", {}, {}), 2}, // halves up
        {states(nullptr, "1.25", {}, {}), 1},
        {states(nullptr, "2.75", {}, {}), 3},
        {states(nullptr, "0.5", {}, {}), 1},
        {states(nullptr, nullptr, 192.0f, {}), 2},
        {states(nullptr, nullptr, 96.0f, {}), 1},
        {states(nullptr, nullptr, 144.0f, {}), 2},
        {states(nullptr, nullptr, 120.0f, {}), 1},
        {states(nullptr, nullptr, {}, 2), 2},
        {states(nullptr, nullptr, {}, 3), 3},
        {states(nullptr, nullptr, {}, 20), 8}, // at most the largest factor
        // The first that says something decides.
        {states("3", "2", 96.0f, 1), 3},
        {states("", "2", 96.0f, {}), 2},
        {states("two", nullptr, 192.0f, {}), 2},
        {states("0", "-1", {}, 2), 2},
        {states("2x", "nan", 0.0f, {}), std::nullopt},
        {states(nullptr, nullptr, {}, 0), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostshared::desktop_factor(c.desktop), c.factor)
            << (c.desktop.gdk_scale ? c.desktop.gdk_scale : "-") << " "
            << (c.desktop.qt_scale_factor ? c.desktop.qt_scale_factor : "-") << " "
            << c.desktop.xft_dpi.value_or(-1) << " " << c.desktop.output_scale.value_or(-1);
}

// The desktop's factor comes before the display's size and density; the
// environment's ZANDORIX_SCALE before both; the desktop the program sees
// stays at least 640 x 480.
TEST(Scale, TheDesktopsFactorComesBeforeTheDisplay) {
    struct Case {
        const char* requested;
        std::optional<int> desktop;
        std::optional<float> dpi;
        host::Size display;
        int scale;
    } cases[] = {
        {nullptr, 2, 96.0f, {1600, 1000}, 2},
        {nullptr, 1, 192.0f, {3840, 2160}, 1},
        {nullptr, 3, std::nullopt, {3840, 2160}, 3},
        {nullptr, 2, std::nullopt, {1024, 768}, 1},
        {nullptr, std::nullopt, 96.0f, {1600, 1000}, 1},
        {"3", 2, 96.0f, {1600, 1000}, 3},
        {"1", 2, 192.0f, {3840, 2160}, 1},
        {"x", 2, 96.0f, {1600, 1000}, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(choose_scale(c.requested, c.desktop, c.dpi, c.display), c.scale)
            << (c.requested ? c.requested : "-") << " " << c.desktop.value_or(-1) << " "
            << c.display.width << "x" << c.display.height;
}

// On a display of points of several device pixels (a Wayland output of
// scale 2 or 3) a pixel is a whole number of points: the factor is the
// nearest multiple of the output's scale, halves up, and never below it.
TEST(Scale, APixelIsAWholeNumberOfPoints) {
    struct Case {
        int factor, density, shown;
    } cases[] = {
        {1, 1, 1}, {3, 1, 3}, {8, 1, 8},                       // one device pixel a point: as it is
        {2, 2, 2}, {4, 2, 4}, {8, 2, 8},                       // multiples: as they are
        {1, 2, 2},                                             // never below the output's scale
        {3, 2, 4}, {5, 2, 6},                                  // halves up
        {3, 3, 3}, {4, 3, 3}, {5, 3, 6}, {6, 3, 6}, {8, 3, 6}, // the largest multiple of at most 8
        {1, 4, 4}, {6, 4, 8}, {5, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostshared::factor_for_density(c.factor, c.density), c.shown)
            << c.factor << " on " << c.density;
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
