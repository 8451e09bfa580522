// What the program draws, read from its framebuffer while it runs: the info
// panel at the coordinates its layout fixes, every tile as its face or its
// back, the strip below a short board, and what a turned tile repaints.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdio>
#include <memory>
#include <sstream>

#include "gdi/objects.h"
#include "host/headless/headless.h"
#include "inprocess.h"
#include "kernel/resources.h"
#include "kernel/templates.h"
#include "user/inspect.h"
#include "zandorix.h"

using namespace testing_support;

namespace {

// Plays scripted input to the running program and, at each named check in the script, compares
// window pixels with fixed colours or with the icon resources. Client turns client coordinates
// into surface coordinates, and Report gathers mismatches as text; a check returns that text, and
// an empty string means it passed. The checks read the program's globals, such as Tiles and
// Puzzle_XY, as they stand at that moment, so the same helpers serve boards of different sizes. A
// check chooses its extra expectations by its name, so the names in a script and in its lambda
// must agree.
constexpr uint32_t black = 0x000000, white = 0xFFFFFF, light_grey = 0xC0C0C0, dark_grey = 0x828282;

// Expects a colour already masked to 24 bits: %06X sets only a minimum width, so a set top byte
// would print as extra digits.
std::string hex(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", c);
    return buf;
}

// The main window's client area as the framebuffer holds it.
struct Client {
    std::shared_ptr<const gdi::Surface> surface;
    int x0 = 0, y0 = 0; // the client's origin in the surface

    // The surface covers the whole window, frame and caption included, so the client's origin is
    // its screen position less the window's corner. With the window's left at 100 and the client's
    // at 103, x0 is 3.
    static Client of_main() {
        HWND main = GetParent(hPuzzle);
        Client c;
        c.surface = user::window_surface(main);
        RECT window;
        GetWindowRect(main, &window);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        c.x0 = origin.x - window.left;
        c.y0 = origin.y - window.top;
        return c;
    }
    // The top byte of a surface pixel is not colour and is masked off, so that the result compares
    // directly with the constants above.
    uint32_t at(int x, int y) const { return surface->at(x0 + x, y0 + y) & 0xFFFFFF; }
};

// Failures gathered by a check, as one text.
struct Report {
    std::ostringstream text;
    // Failures add up instead of ending the check, so one run reports every wrong pixel.
    void expect(bool ok, const std::string& what) {
        if (!ok) text << what << "; ";
    }
    void pixel(const Client& c, int x, int y, uint32_t want) {
        uint32_t got = c.at(x, y);
        expect(got == want, "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + hex(got) +
                                ", not " + hex(want));
    }
    std::string str() const { return text.str(); }
};

// The pixels of an icon as the resources hold it, colour where opaque.
std::optional<kernel::IconImage> icon_image(LPCSTR name) {
    // The lookup takes two steps: the group resource gives the number of its first image, and that
    // number finds the pixels. A miss at either step, or an empty group, gives nullopt.
    const kernel::ResourceImage& res = kernel::program_resources();
    const kernel::Resource* group = res.find(kernel::RT_GROUP_ICON, name);
    if (!group) return std::nullopt;
    auto entries = kernel::parse_icon_group(group->data);
    if (!entries || entries->empty()) return std::nullopt;
    const kernel::Resource* image = res.find_number(kernel::RT_ICON, entries->front().image);
    if (!image) return std::nullopt;
    return kernel::parse_icon_image(image->data);
}

// Picture 0 has a text name; 1 to 20 map to resources 301 to 320, and 21 to 40 to 401 to 420. The
// numbered results are integers in pointer form and must not be read as strings.
LPCSTR icon_name(int index) {
    if (index == 0) return "IC_ZANDORIX";
    return MAKEINTRESOURCE(index <= 20 ? 300 + index : 380 + index);
}

// Compares the board's square of tile i with the icon it should show.
void expect_tile(Report& r, const Client& c, int i) {
    const tile_struct& t = Tiles[i];
    // A covered tile must show the common back whatever its Icon is, so a face that shows too
    // early counts as a mismatch.
    auto icon = icon_image(t.State == TILE_COVERED ? "IC_COVERED" : icon_name(t.Icon));
    if (!icon) return r.expect(false, "no icon for tile " + std::to_string(i));
    // Transparent icon pixels are skipped, since what shows there is whatever lies under the tile.
    // Mismatches are counted and reported once, not as up to 1024 separate lines.
    int mismatches = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (icon->opaque[size_t(y * 32 + x)] &&
                c.at(Tile_Pos_X + t.Rect.left + x, Tile_Pos_Y + t.Rect.top + y) !=
                    (icon->color[size_t(y * 32 + x)] & 0xFFFFFF))
                ++mismatches;
    r.expect(mismatches == 0, "tile " + std::to_string(i) + " differs from its icon in " +
                                  std::to_string(mismatches) + " pixels");
}

// Probes single pixels on each edge of the three panel cells, then counts the black pixels inside
// to find the text. Each cell is the same picture, Info_Dim_Y further down.
std::string check_cells(const Client& c) {
    Report r;
    for (int cell = 0; cell < 3; ++cell) {
        int y = cell * Info_Dim_Y;
        r.pixel(c, 0, y + 30, black); // the outer border
        r.pixel(c, 30, y, black);
        r.pixel(c, 71, y + 30, black);
        r.pixel(c, 30, y + 54, black);
        r.pixel(c, 1, y + 30, white); // the highlight over the frame, left and top
        r.pixel(c, 30, y + 1, white);
        r.pixel(c, 70, y + 30, dark_grey); // the frame's shadow, right and bottom
        r.pixel(c, 30, y + 53, dark_grey);
        r.pixel(c, 30, y + 47, dark_grey); // under the value line
        r.pixel(c, 64, y + 30, dark_grey); // right of the text area
        r.pixel(c, 30, y + 9, white);      // above the label line
        r.pixel(c, 8, y + 20, white);      // left of the text area
        r.pixel(c, 30, y + 5, light_grey); // the face
        r.pixel(c, 36, y + 51, light_grey);
        // Text only within the label and value lines.
        int label = 0, value = 0, stray = 0;
        // The scan stays inside the black outer border at 0, 54 and 71, which would otherwise
        // count as text. Rows 11 to 26 hold the label and rows 29 to 44 the value; a black pixel
        // in row 27 or 28, for example, is stray.
        for (int py = 3; py < 52; ++py)
            for (int px = 10; px < 63; ++px) {
                if (c.at(px, y + py) != black) continue;
                if (py >= 11 && py < 27)
                    ++label;
                else if (py >= 29 && py < 45)
                    ++value;
                else
                    ++stray;
            }
        // The glyphs themselves are not compared: more than 20 black pixels in a line is enough to
        // show that text was drawn there.
        r.expect(label > 20 && value > 20 && stray == 0,
                 "cell " + std::to_string(cell) + ": text pixels " + std::to_string(label) + "/" +
                     std::to_string(value) + "/" + std::to_string(stray));
    }
    return r.str();
}

// Puzzle_XY is read on each call, so after a change of board size only the tiles of the new board
// are compared.
std::string check_tiles(const Client& c) {
    Report r;
    for (int i = 0; i < Puzzle_XY; ++i)
        expect_tile(r, c, i);
    return r.str();
}

host::SurfaceId main_surface() {
    return user::surface_of(GetParent(hPuzzle));
}

} // namespace

// Repeats the panel and tile comparison after each menu command, and watches that redrawing leaves
// no GDI objects behind.
TEST(Pixels, TheInfoPanelAndEveryTileAsTheyStartAndAfterPlay) {
    // Set by the check named "start", which must therefore come first in the script; later checks
    // compare with it.
    int live_at_start = -1;
    InProcess p = run_in_process(
        "key Enter\ncheck start\nmenu 121\ncheck both\nmenu 102\ncheck given-up\nmenu 105\n"
        "check short\nmenu 101\nwait 5000\ncheck again\n",
        [&](const std::string& name) -> std::string {
            Client c = Client::of_main();
            std::string failures = check_cells(c) + check_tiles(c);
            // Counted after the cells and tiles have been read, at the same place in every check,
            // so that the counts are comparable.
            if (name == "start") live_at_start = gdi::live_objects();
            if (gdi::live_objects() != live_at_start)
                failures += "live GDI objects " + std::to_string(gdi::live_objects()) + ", were " +
                            std::to_string(live_at_start) + "; ";
            if (name == "short") {
                // Below a 3x5 board lies the black class background.
                Report r;
                // Three tiles of 32 pixels from x 72 end at 168, and five rows end at 160, so this
                // grid of samples lies wholly under the board.
                for (int y = 160; y < 220; y += 7)
                    for (int x = 72; x < 168; x += 5)
                        r.pixel(c, x, y, black);
                failures += r.str();
            }
            return failures;
        });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

// Checks how much is presented, not only what it looks like: repainting the whole window would
// leave the right pixels and still fail here.
TEST(Pixels, ATurnedTileRepaintsThatTileAloneAndATickOnlyTheValues) {
    InProcess p = run_in_process(
        "key Enter\nwait 1\ncheck idle\ntile 5\ncheck turned\nwait 1000\ncheck ticked\n",
        [&](const std::string& name) -> std::string {
            Client c = Client::of_main();
            RECT window;
            GetWindowRect(GetParent(hPuzzle), &window);
            // Taking the list also empties it for the next check. The "idle" check expects
            // nothing, but its call clears away what start-up drew, so "turned" sees only the
            // tile's own repaint.
            std::vector<host::Rect> shown = headless::take_presented(main_surface());
            Report r;
            if (name == "turned") {
                const RECT& t = Tiles[5].Rect;
                // Presented parts are in surface coordinates, so the client's origin is added to
                // the tile's place on the board.
                host::Rect want{c.x0 + Tile_Pos_X + t.left, c.y0 + Tile_Pos_Y + t.top, 32, 32};
                r.expect(shown.size() == 1, std::to_string(shown.size()) + " parts presented");
                for (const host::Rect& s : shown)
                    r.expect(s.x == want.x && s.y == want.y && s.width == 32 && s.height == 32,
                             "presented " + std::to_string(s.x) + "," + std::to_string(s.y) + " " +
                                 std::to_string(s.width) + "x" + std::to_string(s.height));
                expect_tile(r, c, 5);
            }
            // The allowed x range, 8 up to but not including 64, is the text area between the
            // edges that check_cells probes. A part at 8 that is 56 wide just fits.
            if (name == "ticked") {
                // Only the three value lines of the panel are drawn again.
                for (const host::Rect& s : shown)
                    r.expect(s.x >= c.x0 + 8 && s.x + s.width <= c.x0 + 64,
                             "presented outside the values at x " + std::to_string(s.x));
                // Without this, a tick that drew nothing would pass the loop above.
                r.expect(!shown.empty(), "nothing presented at the tick");
            }
            return r.str();
        });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

TEST(Pixels, AnEditFieldKeepsItsBorderOnTheGreyDialog) {
    InProcess p = run_in_process("key Enter\nmenu 111\ncheck field\n", [](const std::string&) {
        HWND dialog = user::active_window();
        HWND field = GetDlgItem(dialog, 701);
        // The field is a child and is read from the surface of its top-level dialog, hence the
        // subtraction of the dialog's corner below.
        auto surface = user::window_surface(dialog);
        RECT d, f;
        GetWindowRect(dialog, &d);
        GetWindowRect(field, &f);
        Report r;
        int left = f.left - d.left, top = f.top - d.top;
        // A RECT's right and bottom lie one past the last pixel. With the dialog's left at 100 and
        // the field's right at 180, the border column is 79.
        int right = f.right - d.left - 1, bottom = f.bottom - d.top - 1;
        for (auto [x, y] :
             {std::pair{left, top + 5}, {left + 5, top}, {right, top + 5}, {left + 5, bottom}})
            r.expect((surface->at(x, y) & 0xFFFFFF) == black,
                     "border pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                         hex(surface->at(x, y) & 0xFFFFFF));
        // One pixel in from the corner is already the field's inside, so this also fails if the
        // border is thicker than one pixel.
        r.expect((surface->at(left + 1, top + 1) & 0xFFFFFF) == white, "the field is not white");
        return r.str();
    });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

namespace {

// Tile i as it should look with the keyboard's cursor on it: its icon, and
// inside it, two pixels in from its edge, every other pixel of a one-pixel
// frame inverted (those where x + y on the board is even).
// A colour of the sixteen inverted as a display of those colours inverts
// it: the colour whose index has every bit turned.
uint32_t inverted_on_sixteen_colours(uint32_t rgb) {
    static const uint32_t sixteen[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int k = 0; k < 16; ++k)
        if (sixteen[k] == rgb) return sixteen[k ^ 15];
    return ~rgb & 0xFFFFFF;
}

// Whether two pixels differ enough to be told apart at a glance: by a
// quarter of the scale in one of red, green and blue at least.
bool told_apart(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) >= 64) return true;
    return false;
}

void expect_cursor_tile(Report& r, const Client& c, int i) {
    const tile_struct& t = Tiles[i];
    auto icon = icon_image(t.State == TILE_COVERED ? "IC_COVERED" : icon_name(t.Icon));
    if (!icon) return r.expect(false, "no icon for tile " + std::to_string(i));
    int mismatches = 0, unseen = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            size_t k = size_t(y * 32 + x);
            if (!icon->opaque[k]) continue;
            bool frame =
                x >= 2 && x <= 29 && y >= 2 && y <= 29 && (x == 2 || x == 29 || y == 2 || y == 29);
            bool inverted = frame && (t.Rect.left + x + t.Rect.top + y) % 2 == 0;
            uint32_t want = inverted ? inverted_on_sixteen_colours(icon->color[k]) : icon->color[k];
            if (c.at(Tile_Pos_X + t.Rect.left + x, Tile_Pos_Y + t.Rect.top + y) != want)
                ++mismatches;
            if (inverted && !told_apart(want, icon->color[k])) ++unseen;
        }
    r.expect(mismatches == 0, "tile " + std::to_string(i) + " with the cursor differs in " +
                                  std::to_string(mismatches) + " pixels");
    r.expect(unseen == 0, "tile " + std::to_string(i) + ": " + std::to_string(unseen) +
                              " pixels of the cursor can hardly be told from the tile's");
}

// The board with the cursor drawn on tile `cursor` alone, or on none (-1).
std::string check_board_with_cursor(const Client& c, int cursor) {
    Report r;
    for (int i = 0; i < Puzzle_XY; ++i) {
        if (i == cursor)
            expect_cursor_tile(r, c, i);
        else
            expect_tile(r, c, i);
    }
    return r.str();
}

} // namespace

TEST(Pixels, TheKeyboardsCursorIsAFocusFrameInsideItsTileOnlyOnceAKeyShowedIt) {
    struct Step {
        const char* lines; // driver lines before the check
        int cursor;        // the tile the frame is drawn on, or -1
        int tile;          // where the cursor is kept
    };
    const Step steps[] = {
        {"key Enter\nwait 3000\nmenu 121\n", -1, 0}, // no key on the board yet
        {"key Right\n", 0, 0}, // the first key only shows it, on the first tile
        {"key Left\nkey Up\n", 0, 0},
        {"key Right\n", 1, 1},
        {"key End\nkey Right\n", 3, 3},
        {"key Down\nkey Home\n", 4, 4},
        {"key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n", 24, 24},
        {"key End\nkey Space\n", 27, 27}, // turned: its face, with the frame
        {"tile 9\n", -1, 9},              // a click hides it
        {"key Up\n", 9, 9},               // and the next key shows it there
        {"key Tab\n", -1, 9},             // the button has the focus
        {"key Tab\n", 9, 9},
        {"menu 101\n", -1, 0}, // a new game hides it on the first tile
        {"key Down\n", 0, 0},
    };
    std::string script;
    for (size_t i = 0; i < std::size(steps); ++i)
        script += std::string(steps[i].lines) + "check " + std::to_string(i) + "\n";
    int live_at_start = -1;
    InProcess p = run_in_process(script, [&](const std::string& name) -> std::string {
        const Step& s = steps[std::stoul(name)];
        Client c = Client::of_main();
        std::string failures = check_cells(c) + check_board_with_cursor(c, s.cursor);
        if (Cursor_Tile != s.tile)
            failures += "the cursor is kept on " + std::to_string(Cursor_Tile) + "; ";
        if (live_at_start < 0) live_at_start = gdi::live_objects();
        if (gdi::live_objects() != live_at_start)
            failures += "live GDI objects " + std::to_string(gdi::live_objects()) + "; ";
        return failures;
    });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

TEST(Pixels, AMoveOfTheCursorRepaintsTheTwoTilesItLeavesAndEnters) {
    InProcess p = run_in_process(
        "key Enter\nkey Right\nkey Down\nwait 1\ncheck before\nkey Right\ncheck moved\n",
        [&](const std::string& name) -> std::string {
            Client c = Client::of_main();
            std::vector<host::Rect> shown = headless::take_presented(main_surface());
            if (name != "moved") return {};
            // Tiles 4 and 5, side by side in the second row.
            int left = c.x0 + Tile_Pos_X, top = c.y0 + Tile_Pos_Y + 32;
            Report r;
            int area = 0;
            for (const host::Rect& s : shown) {
                r.expect(s.x >= left && s.y >= top && s.x + s.width <= left + 64 &&
                             s.y + s.height <= top + 32,
                         "presented " + std::to_string(s.x) + "," + std::to_string(s.y) + " " +
                             std::to_string(s.width) + "x" + std::to_string(s.height));
                area += s.width * s.height;
            }
            r.expect(area >= 64 * 32, "presented " + std::to_string(area) + " pixels");
            return r.str() + check_board_with_cursor(c, 5);
        });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}
