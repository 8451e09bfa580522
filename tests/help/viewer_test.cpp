// The help window worked by the keyboard and the mouse, in a window system
// of its own on the headless host.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>

#include "help/engine.h"
#include "help/layout.h"
#include "help/viewer.h"
#include "host/headless/headless.h"
#include "host/headless/input.h"
#include "process.h"
#include "user/access.h"
#include "user/input.h"
#include "window_test.h"

namespace fs = std::filesystem;
using Kind = host::Event::Kind;

namespace {

// Contents with two links; a short topic; a long one, about four views
// tall, with a link near its top and two at its end.
std::string fixture_text() {
    std::string text = ".topic 0 index Contents\n- {Short|short}\n- {Long|long}\n\n"
                       ".topic 1 short Short\nSee {the long one|long}.\n\n"
                       ".topic 2 long Long\nFrom the {start|short}.\n\n";
    for (int k = 0; k < 40; ++k)
        text += "Paragraph " + std::to_string(k) + " of the long topic.\n\n";
    text += "At the {end|index} and {after it|short}.\n";
    return text;
}

class HelpWindow : public user_test::WindowTest {
  protected:
    HelpWindow() {
        std::ofstream(path_, std::ios::binary) << fixture_text();
        // The program's main window, which has no part in help.
        main_ = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150);
    }

    void open(UINT command, DWORD data = 0) {
        ASSERT_TRUE(WinHelp(main_, path_.c_str(), command, data));
        run();
        ASSERT_TRUE(help::inspect_viewer());
    }
    help::ViewerInfo info() { return help::inspect_viewer().value_or(help::ViewerInfo{}); }
    HWND help_window() { return info().hwnd; }

    // A key with the character it types, as the host gives them.
    void press_key(UINT vk, unsigned char ch, unsigned modifiers = 0) {
        host::SurfaceId to = user::active_surface();
        headless::input::key_down(to, vk, modifiers);
        if (ch) headless::input::character(to, ch, modifiers);
        headless::input::key_up(to, vk, modifiers);
        run();
    }
    void keys(UINT vk, int times = 1, unsigned modifiers = 0) {
        for (int i = 0; i < times; ++i) {
            key(vk, modifiers);
            run();
        }
    }
    // The mouse on the help window, at (x, y) of its client area: pressed,
    // moved with `buttons` held, or released.
    void mouse(Kind kind, int x, int y, unsigned buttons) {
        if (kind == Kind::MouseDown) press(help_window(), x, y);
        if (kind == Kind::MouseMove) move(help_window(), x, y, buttons);
        if (kind == Kind::MouseUp) release(help_window(), x, y);
    }
    // The wheel over a window, 100 pixels in from its top left corner.
    void wheel(HWND top, int notches) {
        RECT r;
        GetWindowRect(top, &r);
        headless::input::wheel(user::surface_of(top), {r.left + 100, r.top + 100}, notches);
        run();
    }

    testing_support::TempDir tmp_;
    fs::path dir_ = tmp_.path();
    std::string path_ = (dir_ / "fixture.hlp").string();
    HWND main_;
    help::Engine engine_;
};

} // namespace

TEST_F(HelpWindow, TheButtonsAnswerTheirLettersWithAltOrAloneAndBackspaceIsBack) {
    struct Case {
        const char* name;
        UINT vk;
        unsigned char ch;
        unsigned modifiers;
        const char* after; // the topic shown after Short, reached from Contents
    } cases[] = {
        {"Alt+C", 'C', 'c', host::Alt, "index"},
        {"Alt+B", 'B', 'b', host::Alt, "index"},
        {"C", 'C', 'c', 0, "index"},
        {"B", 'B', 'b', 0, "index"},
        {"Backspace", VK_BACK, '\b', 0, "index"},
        {"Alt+X: no button", 'X', 'x', host::Alt, "short"},
        {"X: no button", 'X', 'x', 0, "short"},
    };
    for (const Case& c : cases) {
        open(HELP_INDEX);
        keys(VK_TAB);
        press_key(VK_RETURN, '\r'); // Contents -> Short
        ASSERT_EQ(info().topic, "short") << c.name;
        press_key(c.vk, c.ch, c.modifiers);
        EXPECT_EQ(info().topic, c.after) << c.name;
        help::close_viewer();
        run();
    }
}

TEST_F(HelpWindow, BackWithNothingToGoBackToBeepsAndStays) {
    open(HELP_CONTEXT, 1);
    int beeps = user::beep_count();
    press_key('B', 'b', host::Alt);
    press_key(VK_BACK, '\b');
    EXPECT_EQ(info().topic, "short");
    EXPECT_EQ(user::beep_count(), beeps + 2);
    // Contents, then Back twice: the first goes back, the second beeps.
    press_key('C', 'c', host::Alt);
    EXPECT_EQ(info().topic, "index");
    press_key(VK_BACK, '\b');
    EXPECT_EQ(info().topic, "short");
    press_key(VK_BACK, '\b');
    EXPECT_EQ(info().topic, "short");
    EXPECT_EQ(user::beep_count(), beeps + 3);
}

TEST_F(HelpWindow, TabAndShiftTabGoRoundTheLinksAndEnterFollowsOne) {
    open(HELP_INDEX);
    EXPECT_EQ(info().selected, -1);
    press_key(VK_RETURN, '\r'); // nothing selected: nothing to follow
    EXPECT_EQ(info().topic, "index");
    keys(VK_TAB);
    EXPECT_EQ(info().selected, 0);
    keys(VK_TAB);
    EXPECT_EQ(info().selected, 1);
    keys(VK_TAB);
    EXPECT_EQ(info().selected, 0); // round to the first
    keys(VK_TAB, 1, host::Shift);
    EXPECT_EQ(info().selected, 1); // and back round to the last
    press_key(VK_RETURN, '\r');
    EXPECT_EQ(info().topic, "long");
    EXPECT_EQ(info().selected, -1); // a new topic has none selected
}

TEST_F(HelpWindow, TabBringsTheLinkItSelectsIntoView) {
    open(HELP_CONTEXT, 2);
    ASSERT_GT(info().max_scroll, 0);
    keys(VK_TAB); // "start", in view at the top
    EXPECT_EQ(info().selected, 0);
    EXPECT_EQ(info().scroll, 0);
    keys(VK_TAB); // "end", on the last line, far below the view
    EXPECT_EQ(info().selected, 1);
    int shown = info().scroll;
    EXPECT_GT(shown, info().max_scroll - 3 * 16);
    keys(VK_TAB); // "after it", on the same line: the view stays
    EXPECT_EQ(info().selected, 2);
    EXPECT_EQ(info().scroll, shown);
    keys(VK_TAB); // round to "start": its line at the top of the view
    EXPECT_EQ(info().selected, 0);
    EXPECT_EQ(info().scroll, help::margin + help::line_height * 3 / 2);
    keys(VK_TAB, 1, host::Shift); // and back round to "after it"
    EXPECT_EQ(info().selected, 2);
    EXPECT_EQ(info().scroll, shown);
    press_key(VK_RETURN, '\r');
    EXPECT_EQ(info().topic, "short");
}

TEST_F(HelpWindow, TheSelectedLinkIsDrawnSelected) {
    open(HELP_INDEX);
    // The pixels of the selection's dark blue in the text, below the buttons.
    auto highlighted = [&] {
        HWND hwnd = help_window();
        auto surface = user::window_surface(hwnd);
        RECT window, client;
        GetWindowRect(hwnd, &window);
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        int n = 0;
        for (int y = 26; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                n += surface->at(origin.x - window.left + x, origin.y - window.top + y) == 0x000080;
        return n;
    };
    EXPECT_EQ(highlighted(), 0);
    keys(VK_TAB);
    int first = highlighted();
    EXPECT_GT(first, 5 * 16); // the box behind the text of "Short"
    keys(VK_TAB);
    int second = highlighted();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first); // "Long" instead, of another width
    press_key(VK_RETURN, '\r');
    EXPECT_EQ(highlighted(), 0);
}

TEST_F(HelpWindow, TheThumbCanBeDraggedAndFollowsThePointer) {
    open(HELP_CONTEXT, 2);
    help::ViewerInfo before = info();
    ASSERT_FALSE(IsRectEmpty(&before.thumb));
    int x = (before.thumb.left + before.thumb.right) / 2;
    int y = before.thumb.top + 3;
    mouse(Kind::MouseDown, x, y, 1);
    mouse(Kind::MouseMove, x + 40, y + 30, 1); // off the bar sideways too
    run();
    EXPECT_GT(info().scroll, 0);
    EXPECT_EQ(info().thumb.top, before.thumb.top + 30);
    mouse(Kind::MouseMove, x, y + 2000, 1);
    run();
    EXPECT_EQ(info().scroll, info().max_scroll);
    mouse(Kind::MouseMove, x, y - 2000, 1);
    run();
    EXPECT_EQ(info().scroll, 0);
    mouse(Kind::MouseMove, x, y + 50, 1);
    mouse(Kind::MouseUp, x, y + 50, 0);
    run();
    int dropped = info().scroll;
    EXPECT_GT(dropped, 0);
    EXPECT_EQ(GetCapture(), HWND());
    mouse(Kind::MouseMove, x, y + 100, 0); // once let go, moves do nothing
    run();
    EXPECT_EQ(info().scroll, dropped);
}

// The keys scroll the long topic: a line, a page that keeps the last line
// of the page before in view at its top, and to either end.
TEST_F(HelpWindow, TheKeysScrollALineAPageKeepingOneLineAndToTheEnds) {
    open(HELP_CONTEXT, 2);
    // The text shows 306 rows below the buttons: a page is 290, one line less.
    RECT client;
    GetClientRect(help_window(), &client);
    ASSERT_EQ(client.bottom, 26 + 306);
    const int page = 290;
    const int end = info().max_scroll;
    ASSERT_GT(end, 2 * page + 16);
    struct Step {
        const char* name;
        UINT vk;
        int scroll;
    } steps[] = {
        {"Down", VK_DOWN, 16},
        {"Page Down", VK_NEXT, 16 + page},
        {"Up", VK_UP, page},
        {"Page Down", VK_NEXT, 2 * page},
        {"Page Up", VK_PRIOR, page},
        {"End", VK_END, end},
        {"Page Down at the end", VK_NEXT, end},
        {"Home", VK_HOME, 0},
        {"Up at the top", VK_UP, 0},
    };
    for (const Step& step : steps) {
        keys(step.vk);
        EXPECT_EQ(info().scroll, step.scroll) << step.name;
    }
}

TEST_F(HelpWindow, EscapeClosesIt) {
    open(HELP_INDEX);
    HWND help = help_window();
    press_key(VK_ESCAPE, 0x1B);
    EXPECT_FALSE(IsWindow(help));
    EXPECT_FALSE(help::inspect_viewer());
    EXPECT_EQ(GetActiveWindow(), main_);
}

// The help window opens right of the game's, 400 x 360; a screen too small
// for that place (a phone's page) has it moved as little as it takes to lie
// wholly on it, or, smaller than the window, has it at its top-left corner.
TEST_F(HelpWindow, OpensRightOfTheGameOrMovedOntoASmallerScreen) {
    struct Case {
        host::Size screen;
        std::string want; // the window's rectangle: left, top, right, bottom
    };
    const Case cases[] = {
        {{1024, 768}, "240 40 640 400"}, {{585, 1266}, "185 40 585 400"},
        {{640, 380}, "240 20 640 380"},  {{234, 506}, "0 40 400 400"},
        {{300, 200}, "0 0 400 360"},
    };
    for (const Case& c : cases) {
        headless::set_desktop_size(c.screen);
        open(HELP_INDEX);
        RECT r;
        GetWindowRect(help_window(), &r);
        std::string got = std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                          std::to_string(r.right) + " " + std::to_string(r.bottom);
        EXPECT_EQ(got, c.want) << "on a screen of " << c.screen.width << " x " << c.screen.height;
        press_key(VK_ESCAPE, 0x1B);
        ASSERT_FALSE(help::inspect_viewer());
    }
}

TEST_F(HelpWindow, APressInTheTrackPagesAndNeverDrags) {
    open(HELP_CONTEXT, 2);
    help::ViewerInfo before = info();
    int x = (before.thumb.left + before.thumb.right) / 2;
    mouse(Kind::MouseDown, x, before.thumb.bottom + 5, 1);
    mouse(Kind::MouseUp, x, before.thumb.bottom + 5, 0);
    run();
    int paged = info().scroll;
    EXPECT_EQ(paged, 290); // a page: the view less the line it keeps
    mouse(Kind::MouseDown, x, info().thumb.top - 2, 1);
    mouse(Kind::MouseMove, x, info().thumb.top + 100, 1);
    run();
    EXPECT_EQ(info().scroll, 0); // paged back up; the move drags nothing
    mouse(Kind::MouseUp, x, 0, 0);
    run();
}

TEST_F(HelpWindow, TheWheelScrollsThreeLinesANotchOverTheHelpWindowOnly) {
    open(HELP_CONTEXT, 2);
    wheel(help_window(), -1); // toward the user: down the topic
    EXPECT_EQ(info().scroll, 3 * 16);
    wheel(help_window(), -2);
    EXPECT_EQ(info().scroll, 9 * 16);
    wheel(help_window(), 1);
    EXPECT_EQ(info().scroll, 6 * 16);
    wheel(help_window(), 100);
    EXPECT_EQ(info().scroll, 0);
    wheel(help_window(), -100);
    EXPECT_EQ(info().scroll, info().max_scroll);
    // Over the program's window the wheel is nothing: it never hears of it.
    forget();
    wheel(main_, -1);
    EXPECT_TRUE(seen({user::wheel_message}).empty());
    EXPECT_EQ(info().scroll, info().max_scroll);
}

TEST_F(HelpWindow, AButtonLetGoOfElsewhereGivesTheKeysBackToTheTopic) {
    open(HELP_INDEX);
    mouse(Kind::MouseDown, 20, 12, 1); // on Contents
    mouse(Kind::MouseMove, 200, 200, 1);
    mouse(Kind::MouseUp, 200, 200, 0);
    run();
    EXPECT_EQ(GetFocus(), help_window());
    keys(VK_TAB);
    EXPECT_EQ(info().selected, 0);
    // A click on Back, once there is something to go back to, goes back and
    // leaves the keys with the topic too.
    press_key(VK_RETURN, '\r');
    mouse(Kind::MouseDown, 100, 12, 1);
    mouse(Kind::MouseUp, 100, 12, 0);
    run();
    EXPECT_EQ(info().topic, "index");
    EXPECT_EQ(GetFocus(), help_window());
}

namespace {

// The help window's document as the account for assistive technology gives
// it: a line a node, "role name", two spaces deeper for children, " focused"
// for the selected link and " @x,y" for the centre of a link in view
// (relative to the help window's client area).
std::string document_outline(HWND help) {
    const user::AccessNode* document = nullptr;
    std::vector<user::AccessNode> model = user::access_snapshot();
    for (const user::AccessNode& w : model)
        if (w.hwnd == help)
            for (const user::AccessNode& c : w.children)
                if (c.role == user::AccessRole::document) document = &c;
    if (!document) return "no document";
    POINT origin{0, 0};
    ClientToScreen(help, &origin);
    std::string out;
    auto line = [&](auto& self, const user::AccessNode& n, int depth) -> void {
        out += std::string(size_t(depth) * 2, ' ') + user::access_role_name(n.role);
        if (!n.name.empty()) out += " \"" + n.name + "\"";
        if (n.focused) out += " focused";
        if (n.role == user::AccessRole::link && !n.rect.empty())
            out += " @" + std::to_string((n.rect.left + n.rect.right) / 2 - origin.x) + "," +
                   std::to_string((n.rect.top + n.rect.bottom) / 2 - origin.y);
        out += "\n";
        for (const user::AccessNode& c : n.children)
            self(self, c, depth + 1);
    };
    line(line, *document, 0);
    return out;
}

// The links of the outline in view, by their centres.
std::vector<POINT> link_centres(const std::string& outline) {
    std::vector<POINT> out;
    for (size_t at = outline.find(" @"); at != std::string::npos; at = outline.find(" @", at + 1)) {
        int x = 0, y = 0;
        std::sscanf(outline.c_str() + at, " @%d,%d", &x, &y);
        out.push_back(POINT{int16_t(x), int16_t(y)});
    }
    return out;
}

} // namespace

// The topic is a document named by its title: its items gathered in a list,
// plain text and links in the order of the text, the link selected by Tab
// focused.
TEST_F(HelpWindow, TheTopicIsADocumentOfParagraphsListsAndLinks) {
    open(HELP_INDEX);
    keys(VK_TAB);
    EXPECT_EQ(document_outline(help_window()), "document \"Contents\"\n"
                                               "  list\n"
                                               "    list item\n"
                                               "      link \"Short\" focused @39,66\n"
                                               "    list item\n"
                                               "      link \"Long\" @38,90\n");
    press_key(VK_RETURN, '\r');
    EXPECT_EQ(document_outline(help_window()), "document \"Short\"\n"
                                               "  paragraph\n"
                                               "    text \"See \"\n"
                                               "    link \"the long one\" @70,66\n"
                                               "    text \".\"\n");
}

// Only links in view have a place, and a click at it follows the link: the
// start of the long topic has its first link in view and not its last two;
// at the end, the other way round.
TEST_F(HelpWindow, ALinkInViewIsClickedAtItsPlaceAndOneOutOfViewHasNone) {
    struct Case {
        const char* name;
        UINT key; // from the top of the long topic
        size_t in_view;
        const char* after; // the topic the first link in view goes to
    } cases[] = {
        {"at the top", 0, 1, "short"},
        {"at the end", VK_END, 2, "index"},
    };
    for (const Case& c : cases) {
        open(HELP_CONTEXT, 2);
        if (c.key) keys(c.key);
        std::string outline = document_outline(help_window());
        std::vector<POINT> centres = link_centres(outline);
        ASSERT_EQ(centres.size(), c.in_view) << c.name << "\n" << outline;
        mouse(Kind::MouseDown, centres[0].x, centres[0].y, 1);
        mouse(Kind::MouseUp, centres[0].x, centres[0].y, 0);
        run();
        EXPECT_EQ(info().topic, c.after) << c.name;
        help::close_viewer();
        run();
    }
}

// Scrolling moves the links in view without a message that tells so: the
// host hears of it; a scroll that goes nowhere tells nothing.
TEST_F(HelpWindow, AScrollOfTheTopicTellsTheHostOfAChange) {
    open(HELP_CONTEXT, 2);
    user::access_snapshot();
    headless::take_access_changes();
    wheel(help_window(), -1);
    EXPECT_EQ(headless::take_access_changes(), 1);
    user::access_snapshot();
    wheel(help_window(), 1);
    wheel(help_window(), 1); // already at the top
    EXPECT_EQ(headless::take_access_changes(), 1);
}
