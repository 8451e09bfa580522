// The pieces of the help window that are plain arithmetic: the links of a
// laid-out topic and Tab among them, and the scroll bar's thumb.
#include <gtest/gtest.h>

#include "help/helpfile.h"
#include "help/layout.h"
#include "help/links.h"
#include "help/scrollbar.h"

namespace {

// Every character 10 pixels wide.
int measure(const std::string& s) {
    return int(s.size()) * 10;
}

help::Layout layout_of(const char* text, int width) {
    auto file = help::HelpFile::parse(text);
    EXPECT_TRUE(file);
    return help::lay_out(file->topics()[0], width, measure);
}

} // namespace

TEST(HelpLinks, AreNumberedInTheOrderOfTheTextAndAWrappedLinkIsOne) {
    // Room for 8 characters a line: the second link wraps after "bbb ".
    help::Layout l =
        layout_of(".topic 1 a T\n{aa|x} {bbb ccc ddd|y} {ee|x}\n{ |x}\n", 2 * help::margin + 80);
    EXPECT_EQ(l.links, 3); // the link of a blank alone shows nothing and is none
    std::vector<std::pair<std::string, int>> runs;
    for (const help::PlacedRun& r : l.runs)
        runs.emplace_back(r.text, r.link);
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, int>>{
                        {"T", -1}, {"aa", 0}, {"bbb ", 1}, {"ccc ddd", 1}, {"ee", 2}}));
    // Two links side by side to the same topic stay two.
    help::Layout twins = layout_of(".topic 1 a T\n{aa|x}{bb|x}\n", 400);
    EXPECT_EQ(twins.links, 2);
    EXPECT_EQ(twins.runs.size(), 3u);
}

TEST(HelpLinks, TabGoesRoundFromTheFirstLinkInView) {
    // One link a paragraph: link k starts at 8 + 24 * (k + 1) of the topic.
    std::string text = ".topic 1 a T\n";
    for (int k = 0; k < 6; ++k)
        text += "{link|a}\n\n";
    help::Layout l = layout_of(text.c_str(), 400);
    ASSERT_EQ(l.links, 6);
    struct Case {
        int selected;
        bool previous;
        int scroll, view;
        int expected;
    } cases[] = {
        {-1, false, 0, 1000, 0},  // none selected: the first in view
        {-1, true, 0, 1000, 5},   // ... going back, the last in view
        {-1, false, 60, 60, 2},   // the view from 60 to 120 holds links 2 and 3
        {-1, true, 60, 60, 3},    //
        {-1, false, 130, 10, 5},  // no link in view: the first after it
        {-1, true, 130, 10, 4},   // ... the last before it
        {-1, false, 1000, 10, 0}, // none after the view: round to the first
        {-1, true, 0, 10, 5},     // none before it: round to the last
        {2, false, 0, 10, 3},     // from a selection, the next, wherever the view is
        {5, false, 0, 10, 0},     //
        {0, true, 0, 10, 5},      //
    };
    for (const Case& c : cases)
        EXPECT_EQ(help::next_link(l, c.selected, c.previous, c.scroll, c.view), c.expected)
            << c.selected << " " << c.previous << " " << c.scroll << " " << c.view;
    help::Layout none = layout_of(".topic 1 a T\nNo links.\n", 400);
    EXPECT_EQ(help::next_link(none, -1, false, 0, 100), -1);
}

TEST(HelpLinks, TheViewMovesAsLittleAsItCanToShowTheLink) {
    std::string text = ".topic 1 a T\n";
    for (int k = 0; k < 6; ++k)
        text += "{link|a}\n\n";
    help::Layout l = layout_of(text.c_str(), 400);
    int top3 = help::margin + 24 * 4;                 // link 3's line: 104 to 120
    EXPECT_EQ(help::scroll_to_show(l, 3, 0, 200), 0); // in view
    EXPECT_EQ(help::scroll_to_show(l, 3, 0, 100), top3 + help::line_height - 100); // below
    EXPECT_EQ(help::scroll_to_show(l, 3, 110, 100), top3);                         // above
    EXPECT_EQ(help::scroll_to_show(l, 3, 0, 10), top3); // taller than the view: its top
}

TEST(HelpScrollBar, TheThumbShowsThePartInViewAndWhere) {
    help::Track t{26, 300, 900, 300}; // a topic three views long
    EXPECT_EQ(help::max_scroll(t), 600);
    EXPECT_EQ(help::thumb_of(t, 0).top, 26);
    EXPECT_EQ(help::thumb_of(t, 0).size, 100);
    EXPECT_EQ(help::thumb_of(t, 600).top, 26 + 200);
    EXPECT_EQ(help::thumb_of(t, 300).top, 26 + 100);
    EXPECT_EQ(help::thumb_of(t, 9999).top, 26 + 200);
    EXPECT_EQ(help::thumb_of(help::Track{26, 300, 300, 300}, 0).size, 0);    // it fits
    EXPECT_EQ(help::thumb_of(help::Track{26, 300, 100000, 300}, 0).size, 8); // never tiny
}

TEST(HelpScrollBar, ADraggedThumbGivesBackTheOffsetItStandsFor) {
    help::Track t{26, 300, 900, 300};
    EXPECT_EQ(help::scroll_for_thumb(t, 26), 0);
    EXPECT_EQ(help::scroll_for_thumb(t, 26 + 200), 600);
    EXPECT_EQ(help::scroll_for_thumb(t, -500), 0);   // above the track
    EXPECT_EQ(help::scroll_for_thumb(t, 5000), 600); // below it
    // With more offsets than pixels of room, the thumb follows the pointer
    // to the pixel.
    for (int top = 26; top <= 26 + 200; ++top)
        EXPECT_EQ(help::thumb_of(t, help::scroll_for_thumb(t, top)).top, top) << top;
    // With fewer, every place still gives an offset within bounds, in order.
    help::Track short_topic{26, 300, 350, 300};
    int last = 0;
    for (int top = 0; top < 400; ++top) {
        int s = help::scroll_for_thumb(short_topic, top);
        EXPECT_GE(s, last);
        EXPECT_LE(s, 50);
        last = s;
    }
    EXPECT_EQ(last, 50);
    EXPECT_EQ(help::scroll_for_thumb(help::Track{26, 300, 200, 300}, 100), 0); // no thumb
}
