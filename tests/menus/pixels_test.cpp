// What the open menus look like, read from the popups' own surfaces and the
// main window's while the program runs: the border, the selected row in the
// highlight colours, the check mark, the underlined mnemonic, the submenu
// arrow, the separators, grayed items, the highlighted bar item and control
// box; and that drawing them leaves no GDI object behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "gdi/objects.h"
#include "gdi/font.h"
#include "inprocess.h"
#include "user/inspect.h"
#include "user/menu.h"
#include "user/menu_popup.h"
#include "user/metrics.h"
#include "user/nonclient.h"
#include "zandorix.h"

using namespace testing_support;

namespace {

constexpr uint32_t black = 0x000000, white = 0xFFFFFF, grey = 0x808080, highlight = 0x000080;

std::string hex(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", c);
    return buf;
}

// Failures gathered by a check, as one text.
struct Report {
    std::ostringstream text;
    void expect(bool ok, const std::string& what) {
        if (!ok) text << what << "; ";
    }
    std::string str() const { return text.str(); }
};

// The pixels of a top-level window.
struct Pixels {
    std::shared_ptr<const gdi::Surface> surface;
    uint32_t at(int x, int y) const { return surface->at(x, y) & 0xFFFFFF; }
    // How many pixels of `color` lie in the box.
    int count(const gdi::Box& b, uint32_t color) const {
        int n = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                n += at(x, y) == color;
        return n;
    }
};

// The topmost popup window: the deepest open menu.
HWND top_popup() {
    for (HWND w : user::top_level_windows()) {
        char name[16] = {};
        GetClassName(w, name, sizeof name);
        if (std::string(name) == user::popup_menu_class) return w;
    }
    return HWND();
}

// A row's column between two x positions.
gdi::Box column(const gdi::Box& row, int left, int right) {
    return {left, row.top, right, row.bottom};
}

// The row's area for its label text.
gdi::Box label_area(const user::PopupLayout& l, const gdi::Box& row) {
    return column(row, l.text_x, l.accel_x > l.text_x ? l.accel_x : l.arrow_x);
}

void expect_border(Report& r, const Pixels& p, const user::PopupLayout& l) {
    int wrong = 0;
    for (int x = 0; x < l.width; ++x)
        wrong += (p.at(x, 0) != black) + (p.at(x, l.height - 1) != black);
    for (int y = 0; y < l.height; ++y)
        wrong += (p.at(0, y) != black) + (p.at(l.width - 1, y) != black);
    r.expect(wrong == 0, std::to_string(wrong) + " border pixels are not black");
}

// A mnemonic's underline: the one row `line` under the letter all in `ink`,
// and none of it under the letter after, `next` pixels wide.
void expect_underline(Report& r, const Pixels& p, const gdi::Box& line, int next, uint32_t ink,
                      const std::string& what) {
    r.expect(p.count(line, ink) == line.right - line.left, what + " is underlined");
    r.expect(p.count({line.right, line.top, line.right + next, line.bottom}, ink) == 0,
             what + ": the letter after it is not");
}

// The Setup popup with row `selected` highlighted: 4x7 checked, Tiles with
// its arrow, two separators.
std::string check_setup(int selected) {
    Report r;
    HWND popup = top_popup();
    if (!popup) return "no popup open";
    Pixels p{user::window_surface(popup)};
    user::PopupLayout l = user::layout_popup(user::popup_menu_of(popup));
    r.expect(p.surface->width == l.width && p.surface->height == l.height, "the popup's size");
    if (!r.str().empty()) return r.str();
    expect_border(r, p, l);
    for (int i = 0; i < int(l.items.size()); ++i) {
        const gdi::Box& row = l.items[size_t(i)];
        std::string n = "row " + std::to_string(i) + ": ";
        bool separator = i == 6 || i == 8;
        uint32_t back = i == selected ? highlight : white;
        uint32_t ink = i == selected ? white : black;
        if (separator) {
            int middle = (row.top + row.bottom) / 2;
            r.expect(p.count({row.left, middle, row.right, middle + 1}, black) ==
                         row.right - row.left,
                     n + "the separator's line");
            r.expect(p.count(row, white) == (row.right - row.left) * (row.bottom - row.top - 1),
                     n + "only the line on the separator");
            continue;
        }
        // The background beyond the text, right of the arrow column.
        r.expect(p.at(row.right - 1, row.top) == back,
                 n + "background " + hex(p.at(row.right - 1, row.top)));
        r.expect(p.count(label_area(l, row), ink) > 20, n + "the label");
        r.expect(p.count(row, i == selected ? black : highlight) == 0,
                 n + (i == selected ? "black on the highlight" : "highlight off the selection"));
        int marks = p.count(column(row, l.check_x, l.text_x), ink);
        r.expect(i == 1 ? marks >= 10 : marks == 0,
                 n + std::to_string(marks) + " pixels in the check column");
        int arrow = p.count(column(row, l.arrow_x, row.right), ink);
        r.expect(i == 9 ? arrow >= 10 : arrow == 0,
                 n + std::to_string(arrow) + " pixels in the arrow column");
    }
    // The mnemonic of "&4x7": the '4' is underlined on row 14 of the text's
    // cell, the one below the baseline; the 'x' after it is not.
    const gdi::BitmapFont& font = gdi::system_font();
    const gdi::Box& row = l.items[1];
    int cell = row.top + (row.bottom - row.top - font.height()) / 2;
    int four = font.char_width('4'), x_width = font.char_width('x');
    uint32_t ink = selected == 1 ? white : black;
    expect_underline(r, p, {l.text_x, cell + 14, l.text_x + four, cell + 15}, x_width, ink,
                     "the 4 of 4x7");
    // On the bar, Setup is highlighted and Game is not.
    HWND main_window = GetParent(hPuzzle);
    Pixels main{user::window_surface(main_window)};
    int f = user::thick_frame_width, bar_top = f + user::caption_height;
    RECT outer;
    GetWindowRect(main_window, &outer);
    auto bar = user::layout_menu_bar(GetMenu(main_window), outer.right - outer.left - 2 * f);
    const gdi::Box& game = bar[0].box;
    const gdi::Box& setup = bar[1].box;
    r.expect(main.at(f + game.left + 1, bar_top + game.top + 1) == white,
             "Game is not highlighted");
    r.expect(main.at(f + setup.left + 1, bar_top + setup.top + 1) == highlight,
             "Setup is highlighted");
    r.expect(main.count(setup.offset(f, bar_top), white) > 20, "Setup's text in white");
    // On the bar, the G of Game is underlined just as the 4 is in the popup.
    int text_x = f + game.left + font.metrics().tmAveCharWidth;
    int text_y = bar_top + game.top + (user::menu_line_height - font.height()) / 2;
    expect_underline(r, main, {text_x, text_y + 14, text_x + font.char_width('G'), text_y + 15},
                     font.char_width('a'), black, "the G of Game");
    return r.str();
}

// The system menu with Restore selected: Restore and Maximize grayed.
std::string check_system() {
    Report r;
    HWND popup = top_popup();
    if (!popup) return "no popup open";
    Pixels p{user::window_surface(popup)};
    user::PopupLayout l = user::layout_popup(user::popup_menu_of(popup));
    expect_border(r, p, l);
    struct Row {
        int index;
        uint32_t ink, back;
    };
    const Row rows[] = {{0, grey, highlight},
                        {1, black, white},
                        {3, black, white},
                        {4, grey, white},
                        {6, black, white}};
    for (const Row& k : rows) {
        const gdi::Box& row = l.items[size_t(k.index)];
        std::string n = "row " + std::to_string(k.index) + ": ";
        r.expect(p.count(label_area(l, row), k.ink) > 20, n + "text in " + hex(k.ink));
        uint32_t other = k.ink == grey ? black : grey;
        r.expect(p.count(row, other) == 0, n + "no text in " + hex(other));
        r.expect(p.at(row.right - 1, row.top) == k.back, n + "background");
    }
    // "Alt+F4" in its column on the Close row.
    const gdi::Box& close = l.items[6];
    r.expect(p.count(column(close, l.accel_x, l.arrow_x), black) > 20, "the accelerator");
    // The control box is shown inverted while its menu is open.
    Pixels main{user::window_surface(GetParent(hPuzzle))};
    int f = user::thick_frame_width;
    r.expect(main.at(f + 1, f + 1) == (0xC0C0C0 ^ 0xFFFFFF), "the control box is inverted");
    return r.str();
}

TEST(Pixels, OpenMenusInTheLookOfTheSystem) {
    int live = -1;
    InProcess p = run_in_process(
        "key Enter\ncheck start\nkey Alt+S\ncheck setup 0\nkey Down\ncheck setup 1\n"
        "key Up\nkey Up\ncheck setup 9\nkey Escape\nkey Escape\ncheck closed\nkey Alt+Space\n"
        "check system\nkey Escape\nkey Escape\ncheck closed again\n",
        [&](const std::string& name) -> std::string {
            if (name == "start") {
                live = gdi::live_objects();
                return {};
            }
            if (name.rfind("setup ", 0) == 0) return check_setup(std::stoi(name.substr(6)));
            if (name == "system") return check_system();
            // Closed: no popup, the control box and the bar as before, every
            // GDI object drawing made deleted again.
            Report r;
            r.expect(!top_popup(), "a popup is still open");
            Pixels main{user::window_surface(GetParent(hPuzzle))};
            int f = user::thick_frame_width;
            r.expect(main.at(f + 1, f + 1) == 0xC0C0C0, "the control box");
            r.expect(gdi::live_objects() == live, "live GDI objects " +
                                                      std::to_string(gdi::live_objects()) +
                                                      ", were " + std::to_string(live));
            return r.str();
        });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    EXPECT_TRUE(p.failures.empty()) << testing::PrintToString(p.failures);
}

} // namespace
