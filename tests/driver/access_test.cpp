// The account of the screen for assistive technology, read while the game
// runs: every window and control the player can see with its role, name and
// state, the board as a grid of named tiles, the announcements of a game, and
// the host told of changes once until it asks again, never while idle.
#include <gtest/gtest.h>

#include <sstream>

#include "host/headless/headless.h"
#include "inprocess.h"
#include "scripts.h"
#include "user/access.h"
#include "user/inspect.h"
#include "zandorix.h"

using namespace testing_support;

namespace {

// The model as an outline, a line a node, two spaces deeper for children:
// role, "name", [value], then the states that hold. Cells are left out
// unless `cells`, as the grid line gives their count.
void outline(std::ostringstream& out, const user::AccessNode& n, int depth, bool cells) {
    if (n.role == user::AccessRole::cell && !cells) return;
    out << std::string(size_t(depth) * 2, ' ') << user::access_role_name(n.role) << " \"" << n.name
        << "\"";
    if (!n.value.empty()) out << " [" << n.value << "]";
    if (n.role == user::AccessRole::grid) out << " " << n.column << "x" << n.row;
    if (n.role == user::AccessRole::cell) out << " @" << n.row << "," << n.column;
    if (n.checked) out << " checked";
    if (n.disabled) out << " disabled";
    if (n.is_default) out << " default";
    if (n.has_popup) out << " popup";
    if (n.focused) out << " focused";
    out << "\n";
    for (const user::AccessNode& c : n.children)
        outline(out, c, depth + 1, cells);
}

std::string outline(const std::vector<user::AccessNode>& nodes, bool cells = false) {
    std::ostringstream out;
    for (const user::AccessNode& n : nodes)
        outline(out, n, 0, cells);
    return out.str();
}

} // namespace

const std::string main_window_alone = R"m(main window "Zandorix 2.1  " focused
  menu bar ""
    menu item "Game" popup
    menu item "Setup" popup
    menu item "Help" popup
  grid "Board" 4x7 focused
  button "Pause"
)m";

// The main window as it stands behind a dialog: disabled, the board without
// the focus.
const std::string main_window_behind = R"m(main window "Zandorix 2.1  " disabled
  menu bar ""
    menu item "Game" popup
    menu item "Setup" popup
    menu item "Help" popup
  grid "Board" 4x7
  button "Pause"
)m";

struct ModelCase {
    const char* name;
    const char* lines; // driver lines that lead there from the one before
    std::string want;
};

const ModelCase model_cases[] = {
    {"about", "", R"m(dialog "About Zandorix" focused
  text "Zandorix 2.1  "
  text "Zandorix developers"
  text "Zandorix is free software: copy it and share it with your friends."
  text "Write to:"
  text "Zandorix Team"
  text "P.O. Box 2100"
  text "Provided as is, without warranty. Have fun!"
  text "Your comments"
  text "are always welcome!"
  button "OK" focused
)m"},
    {"main", "key Enter\n", main_window_alone},
    // The open menu comes first, above its window; the bar shows its entry selected.
    {"menu", "key Alt+S\n", R"m(menu "Setup"
  menu item "3x5" focused
  menu item "4x7" checked
  menu item "6x8"
  menu item "9x9"
  menu item "12x12"
  menu item "Custom Size..."
  menu item "Display Time..."
  menu item "Tiles" popup
main window "Zandorix 2.1  " focused
  menu bar ""
    menu item "Game" popup
    menu item "Setup" popup focused
    menu item "Help" popup
  grid "Board" 4x7 focused
  button "Pause"
)m"},
    {"submenu", "key Up\nkey Right\n", R"m(menu "Tiles"
  menu item "Shapes" checked focused
  menu item "Pictures"
  menu item "Both"
menu "Setup"
  menu item "3x5"
  menu item "4x7" checked
  menu item "6x8"
  menu item "9x9"
  menu item "12x12"
  menu item "Custom Size..."
  menu item "Display Time..."
  menu item "Tiles" popup focused
main window "Zandorix 2.1  " focused
  menu bar ""
    menu item "Game" popup
    menu item "Setup" popup focused
    menu item "Help" popup
  grid "Board" 4x7 focused
  button "Pause"
)m"},
    {"closed", "key Escape\nkey Escape\nkey Escape\n", main_window_alone},
    // An edit field is named by the label before it, and holds its text.
    {"display time", "key Alt+S\nkey d\n", R"m(dialog "Zandorix  --  Display Time" focused
  edit "Enter time for tile display:" [1.0] focused
  text "seconds"
  text "Enter time for tile display:"
  check box "Speed (click away)"
  button "OK"
  button "Cancel"
)m" + main_window_behind},
    {"speed", "key Tab\nkey Space\n", R"m(dialog "Zandorix  --  Display Time" focused
  edit "Enter time for tile display:" [1.0]
  text "seconds"
  text "Enter time for tile display:"
  check box "Speed (click away)" checked focused
  button "OK"
  button "Cancel"
)m" + main_window_behind},
    {"custom size", "key Escape\nkey Alt+S\nkey c\ntype 12\n",
     R"m(dialog "Zandorix   -- Custom Puzzle Size" focused
  edit "Enter new dimensions:" [12] focused
  edit "by" [7]
  text "by"
  text "Enter new dimensions:"
  button "OK"
  button "Cancel"
)m" + main_window_behind},
    {"message box", "key Escape\nmenu 130\nkey Enter\n", R"m(message box "Zandorix 2.1  " focused
  text "Clear high scores?"
  button "Yes" default focused
  button "No"
dialog "Zandorix High Scores  " disabled
  text "Zandorix Ten Most Excellent Players  !"
  button "Clear Scores"
  text "Name"
  text "Score"
  text "Excellent Quote"
  text "0"
  text "0"
  text "0"
  text "0"
  text "0"
  text "0"
  text "0"
  text "0"
  text "0"
  text "0"
  button "OK"
)m" + main_window_behind},
    {"paused", "key Tab\nkey Enter\nkey Tab\nkey Enter\nkey Tab\nkey Space\n",
     R"m(main window "Zandorix 2.1  " focused
  menu bar ""
    menu item "Game" popup
    menu item "Setup" popup
    menu item "Help" popup
  grid "Board" 4x7
  button "Go" focused
)m"},
    // A won game's entry: each field named by its label.
    {"entry", "menu 110\ntype 1\nkey Tab\ntype 2\npress 1\ntile 0\ntile 1\nkey Enter\n",
     R"m(dialog "Excellent...A High Score!" focused
  text "Name"
  text "Excellent Quote!"
  text "Score"
  text "50"
  edit "Name" focused
  edit "Excellent Quote!"
  button "OK"
main window "Zandorix 2.1  " disabled
  menu bar ""
    menu item "Game" popup
    menu item "Setup" popup
    menu item "Help" popup
  grid "Board" 1x2
  button "Pause"
)m"},
};

TEST(Access, ShowsEveryWindowAndControlWithItsRoleNameAndState) {
    std::string script;
    for (size_t i = 0; i < std::size(model_cases); ++i)
        script += std::string(model_cases[i].lines) + "check " + std::to_string(i) + "\n";
    InProcess p = run_in_process(script, [&](const std::string& name) -> std::string {
        const ModelCase& c = model_cases[std::stoul(name)];
        std::string got = outline(user::access_snapshot());
        if (got == c.want) return {};
        for (char& ch : got)
            if (ch == '\n') ch = '|';
        return std::string(c.name) + ": " + got;
    });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

namespace {

const user::AccessNode* find_role(const std::vector<user::AccessNode>& nodes, user::AccessRole r) {
    for (const user::AccessNode& n : nodes) {
        if (n.role == r) return &n;
        if (const user::AccessNode* deeper = find_role(n.children, r)) return deeper;
    }
    return nullptr;
}

// The board's cells, "name" or "name*" for the focused one, row by row.
std::string cells_of(const std::vector<user::AccessNode>& model) {
    const user::AccessNode* grid = find_role(model, user::AccessRole::grid);
    if (!grid) return "no grid";
    std::string out;
    for (const user::AccessNode& c : grid->children)
        out += (out.empty() ? "" : " / ") + c.name + (c.focused ? "*" : "") + " @" +
               std::to_string(c.row) + "," + std::to_string(c.column);
    return out;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += (out.empty() ? "" : " | ") + t;
    return out;
}

// The name a tile's picture is announced and shown by, as the board gives it.
std::string shown_by(int tile) {
    char text[ACCESS_TEXT_MAX + 1] = {};
    SendMessage(hPuzzle, WM_ACCESSCELL, WPARAM(tile), LPARAM(text));
    return text;
}

std::string expect_eq(const std::string& what, const std::string& got, const std::string& want) {
    return got == want ? std::string() : what + ": \"" + got + "\", not \"" + want + "\"; ";
}

} // namespace

// A one-pair game by the keys: the grid's cells as they turn, the cursor's
// cell, and what is announced at each turn and at the win.
TEST(Access, TheBoardIsAGridOfNamedTilesAndEachTurnIsAnnounced) {
    InProcess p = run_in_process(
        "key Enter\nmenu 110\ntype 1\nkey Tab\ntype 2\npress 1\ncheck dealt\nkey Down\n"
        "check cursor\nkey Space\ncheck first\nkey Down\nkey Enter\ncheck won\n",
        [&](const std::string& name) -> std::string {
            std::vector<user::AccessNode> model = user::access_snapshot();
            std::string cells = cells_of(model), said = joined(user::take_announcements());
            std::string picture = shown_by(0);
            if (name == "dealt")
                return expect_eq("cells", cells, "face down @0,0 / face down @1,0") +
                       expect_eq("said", said, "");
            if (name == "cursor")
                return expect_eq("cells", cells, "face down* @0,0 / face down @1,0") +
                       expect_eq("said", said, "");
            if (name == "first")
                return expect_eq("cells", cells, picture + "* @0,0 / face down @1,0") +
                       expect_eq("said", said, "Row 1, column 1: " + picture + ".");
            // The message box of the win is on top; the board still shows both.
            std::string failures =
                expect_eq("cells", cells, picture + " @0,0 / " + picture + " @1,0") +
                expect_eq("said", said,
                          "Row 2, column 1: " + picture +
                              ". | A pair. Score 50, points on offer 50. | Well done! The game is "
                              "won with a score of 50.");
            if (model.empty() || model[0].role != user::AccessRole::message_box)
                failures += "no message box on top; ";
            if (picture == "face down" || picture.empty()) failures += "no picture named; ";
            return failures;
        });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

// A miss, its tick, a pause and Give Up, each announced once, in order.
TEST(Access, AMissAPauseAndGiveUpAreAnnounced) {
    std::vector<TilePair> pairs = scripts::pairs_of_first_deal();
    int a = pairs.front().a, b = pairs.back().a;
    std::string pause = "click 36 190\n"; // the Pause/Go button
    InProcess p =
        run_in_process("key Enter\n" + scripts::tile(a) + scripts::tile(b) +
                           "check miss\nwait 1000\ncheck back\n" + pause + "check paused\n" +
                           pause + "check resumed\nmenu 102\ncheck given up\n",
                       [&](const std::string& name) -> std::string {
                           std::string said = joined(user::take_announcements());
                           auto at = [](int t) {
                               return "Row " + std::to_string(t / 4 + 1) + ", column " +
                                      std::to_string(t % 4 + 1) + ": ";
                           };
                           if (name == "miss")
                               return expect_eq(name, said,
                                                at(a) + shown_by(a) + ". | " + at(b) + shown_by(b) +
                                                    ". | No pair. Points on offer 45.");
                           if (name == "back")
                               return expect_eq(name, said, "Both tiles face down again.");
                           if (name == "paused") return expect_eq(name, said, "Paused.");
                           if (name == "resumed") return expect_eq(name, said, "Resumed.");
                           return expect_eq(name, said, "Given up: every tile is shown.");
                       });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

// The names of the faces at the ends of both sets, and the Zandorix tile.
TEST(Access, ATilesNameIsThePictureItShows) {
    const std::pair<short, const char*> faces[] = {
        {0, "the Zandorix tile"}, {1, "a cyan diamond"},
        {20, "a magenta cube"},   {21, "a grinning yellow face with sunglasses and a crown"},
        {40, "a television set"},
    };
    InProcess p = run_in_process("key Enter\ncheck names\n", [&](const std::string&) {
        std::string failures = expect_eq("covered", shown_by(3), "face down");
        for (auto [icon, name] : faces) {
            Tiles[3].Icon = icon;
            Tiles[3].State = TILE_SHOWN;
            failures += expect_eq("icon " + std::to_string(icon), shown_by(3), name);
        }
        return failures;
    });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

// The host hears of the first change after each snapshot and of no other;
// ticks and idle time tell it nothing.
TEST(Access, TheHostIsToldOfAChangeOnceUntilItAsksAgainAndNeverWhileIdle) {
    InProcess p = run_in_process(
        "key Enter\ncheck start\nwait 5000\ncheck idle\ntile 5\nmenu 111\nkey Escape\ncheck many\n"
        "key Right\ncheck key\nclick 5 5\ncheck panel\n",
        [&](const std::string& name) -> std::string {
            int told = headless::take_access_changes();
            user::access_snapshot();
            int want = name == "idle" || name == "panel" ? 0 : 1;
            return told == want ? std::string()
                                : name + ": told " + std::to_string(told) + " times; ";
        });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}

namespace {

const JsonValue* node_with(const JsonValue& n, const std::string& role, long long id) {
    if (n["role"].str() == role && n["id"].num() == id) return &n;
    if (n.has("children"))
        for (const JsonValue& c : n["children"].arr())
            if (const JsonValue* found = node_with(c, role, id)) return found;
    return nullptr;
}

std::string rect_text(const JsonValue& n) {
    const JsonValue& r = n["rect"];
    return std::to_string(r[0].num()) + "," + std::to_string(r[1].num()) + "," +
           std::to_string(r[2].num()) + "," + std::to_string(r[3].num());
}

std::string rect_text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

RECT on_screen(HWND hwnd, RECT client) {
    POINT a{client.left, client.top}, b{client.right, client.bottom};
    ClientToScreen(hwnd, &a);
    ClientToScreen(hwnd, &b);
    return {int16_t(a.x), int16_t(a.y), int16_t(b.x), int16_t(b.y)};
}

} // namespace

// A host that mirrors the model is given it, as JSON, once the input that
// changed it is done: one model for a key, a tile, a dialog; none while idle.
// Each node has its place on the screen, where a click acts on it.
TEST(Access, AHostThatMirrorsTheModelIsGivenItOnceEachChangeIsDone) {
    InProcess p = run_in_process(
        "check on\nkey Enter\ncheck main\nwait 5000\ncheck idle\ntile 6\ncheck turned\n"
        "menu 111\ncheck dialog\n",
        [&](const std::string& name) -> std::string {
            std::vector<std::string> models = headless::take_access_models();
            if (name == "on") {
                headless::mirror_access(true);
                user::access_snapshot(); // the host is up to date from here
                return {};
            }
            if (name == "idle")
                return models.empty() ? std::string()
                                      : std::to_string(models.size()) + " models while idle";
            if (models.size() != 1) return name + ": " + std::to_string(models.size()) + " models";
            JsonValue m = JsonValue::parse(models[0]);
            const JsonValue& top = m["windows"][0];
            std::string failures;
            if (name == "main" || name == "turned") {
                const JsonValue* grid = node_with(top, "grid", ID_PUZZLE);
                const JsonValue* cell = grid ? node_with(*grid, "cell", 6) : nullptr;
                if (!cell) return name + ": no cell 6";
                failures += expect_eq("the board", rect_text(*grid),
                                      rect_text(on_screen(hPuzzle, {0, 0, 128, 224})));
                failures += expect_eq("tile 6", rect_text(*cell),
                                      rect_text(on_screen(hPuzzle, Tiles[6].Rect)));
                failures += expect_eq("its name", (*cell)["name"].str(), shown_by(6));
                std::string said = m["said"].size() ? m["said"][0].str() : "";
                failures += expect_eq(
                    "said", said, name == "main" ? "" : "Row 2, column 3: " + shown_by(6) + ".");
            } else {
                const JsonValue* ok = node_with(top, "button", IDOK);
                if (!ok) return "no OK button";
                RECT want;
                GetWindowRect(GetDlgItem(user::active_window(), IDOK), &want);
                failures += expect_eq("the dialog", top["role"].str(), "dialog");
                failures += expect_eq("OK", rect_text(*ok), rect_text(want));
            }
            return failures;
        });
    EXPECT_EQ(p.exit_code, 0) << p.err;
    for (const std::string& f : p.failures)
        ADD_FAILURE() << f;
}
