// Which releases of Alt and F10 a host gives the program: those that
// end a press it saw whole, so that the window system's lone press (which
// selects the menu bar) is never made of a key that the desktop took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shared/menu_keys.h"

namespace {

constexpr unsigned alt = 0x12, f10 = 0x79, x = 0x58, space = 0x20, none = 0;

// One step of a case: a press (by the user or reported as held), the
// keyboard taken, or a release with whether it is given.
struct Step {
    enum Op { Press, Held, Taken, Given, Withheld } op;
    unsigned vk = 0;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

const Case cases[] = {
    {"a lone Alt", {{Step::Press, alt}, {Step::Given, alt}}},
    {"Alt taken by the window manager's Alt+Space",
     {{Step::Press, alt}, {Step::Taken}, {Step::Withheld, alt}}},
    {"Alt held when the window got the focus", {{Step::Held, alt}, {Step::Withheld, alt}}},
    {"a key the program has no code for between",
     {{Step::Press, alt}, {Step::Press, none}, {Step::Withheld, alt}}},
    {"a key the program is given between (the window system sees it)",
     {{Step::Press, alt}, {Step::Press, x}, {Step::Given, x}, {Step::Given, alt}}},
    {"Alt repeating while held",
     {{Step::Press, alt}, {Step::Press, alt}, {Step::Press, alt}, {Step::Given, alt}}},
    {"held at the focus, then repeating",
     {{Step::Held, alt}, {Step::Press, alt}, {Step::Withheld, alt}}},
    {"a release with no press", {{Step::Withheld, alt}}},
    {"a lone Alt after one withheld",
     {{Step::Press, alt},
      {Step::Taken},
      {Step::Withheld, alt},
      {Step::Press, alt},
      {Step::Given, alt}}},
    {"the keyboard taken before the press",
     {{Step::Taken}, {Step::Press, alt}, {Step::Given, alt}}},
    {"F10 taken", {{Step::Press, f10}, {Step::Taken}, {Step::Withheld, f10}}},
    {"a lone F10", {{Step::Press, f10}, {Step::Given, f10}}},
    {"Alt and F10 held when the keyboard is taken",
     {{Step::Press, alt},
      {Step::Press, f10},
      {Step::Taken},
      {Step::Withheld, f10},
      {Step::Withheld, alt}}},
    {"other keys are always released",
     {{Step::Given, x}, {Step::Press, space}, {Step::Taken}, {Step::Given, space}}},
};

TEST(MenuKeys, ReleasesAreGivenOnlyForPressesSeenWhole) {
    for (const Case& c : cases) {
        hostshared::MenuKeyWatch watch;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            switch (s.op) {
            case Step::Press: watch.pressed(s.vk, true); break;
            case Step::Held: watch.pressed(s.vk, false); break;
            case Step::Taken: watch.keyboard_taken(); break;
            case Step::Given:
            case Step::Withheld:
                EXPECT_EQ(watch.released(s.vk), s.op == Step::Given) << c.name << ", step " << i;
                break;
            }
        }
    }
}

} // namespace
