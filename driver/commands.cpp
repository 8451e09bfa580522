/*
 * Turns each parsed Call into host input, a clock change or a report on the program. A handler
 * returns nothing once it has acted, or a Refusal that the script prints. The handlers index
 * `numbers` and `words` without a check: they rely on the script having matched the arguments
 * against the table's entry first. The same table serves lookup, error messages and help, so a new
 * command needs just a handler and an entry there.
 */
#include "commands.h"

#include <array>
#include <cstdio>
#include <map>

#include "desktop.h"
#include "dump.h"
#include "host/headless/headless.h"
#include "host/headless/input.h"
#include "program.h"
#include "user/inspect.h"
#include "zandorix.h"

namespace driver {

namespace {

namespace input = headless::input;

using Outcome = std::optional<Refusal>;

Refusal refused(const Call& call, std::string why) {
    return {std::string(call.name), std::move(why)};
}

// A point of a window's client area on the screen; coordinates wrap as the
// 16-bit system's do.
input::Point on_screen(HWND hwnd, long x, long y) {
    // 65535 becomes -1 and 70000 becomes 4464 before the point is moved to the screen.
    POINT p{int16_t(x), int16_t(y)};
    ClientToScreen(hwnd, &p);
    return {p.x, p.y};
}

input::Point centre(const RECT& r) {
    // Halves are cut toward zero: edges 10 and 21 give 15.
    return {int16_t((r.left + r.right) / 2), int16_t((r.top + r.bottom) / 2)};
}

Outcome set_time(const Call& call) {
    headless::set_calendar(call.numbers[0]);
    return {};
}

Outcome wait(const Call& call) {
    headless::pass_time(call.numbers[0]);
    return {};
}

// Serves both `click` and `dclick`; the name the call came under decides the number of clicks.
Outcome click(const Call& call) {
    HWND main = main_window();
    if (!main) return refused(call, "no main window");
    input::click(user::surface_of(main), on_screen(main, call.numbers[0], call.numbers[1]),
                 call.name == "dclick" ? 2 : 1);
    return {};
}

Outcome drag(const Call& call) {
    HWND main = main_window();
    if (!main) return refused(call, "no main window");
    const std::vector<long>& n = call.numbers;
    // Both ends are turned into screen points before the drag begins, so a window that moves
    // during it does not shift the second one.
    input::drag(user::surface_of(main), on_screen(main, n[0], n[1]), on_screen(main, n[2], n[3]));
    return {};
}

// Tiles count from 0, so a board of 15 takes 0 to 14. The board window is tested first, and
// without one the tile count is not looked at.
Outcome tile(const Call& call) {
    long n = call.numbers[0];
    if (!hPuzzle || n < 0 || n >= Puzzle_XY) return refused(call, "no such tile");
    const RECT& r = Tiles[n].Rect;
    // The tile's rectangle is relative to the board window, but the input goes to the surface of
    // the main window around it. Edges 32 and 64 give x = 48 in the board, which on_screen then
    // moves to the screen.
    input::click(user::surface_of(main_window()),
                 on_screen(hPuzzle, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    return {};
}

Outcome press(const Call& call) {
    HWND top = user::active_window();
    HWND control = top ? GetDlgItem(top, int(call.numbers[0])) : HWND();
    // A hidden control is refused like a missing one, since a user could not click it. A disabled
    // one is not refused here.
    if (!control || !IsWindowVisible(control))
        return refused(call, "the active window has no control " + call.words[0]);
    RECT r;
    GetWindowRect(control, &r);
    // GetWindowRect already gives screen coordinates, so on_screen must not be applied again.
    input::click(user::surface_of(top), centre(r));
    return {};
}

// Built on the first call and kept. The transparent std::less<> lets find take a string_view
// without making a string.
const std::map<std::string, unsigned, std::less<>>& named_keys() {
    static const std::map<std::string, unsigned, std::less<>> keys{
        {"Enter", VK_RETURN},   {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},   {"Space", VK_SPACE},
        {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Left", VK_LEFT}, {"Right", VK_RIGHT},
        {"Up", VK_UP},          {"Down", VK_DOWN},     {"Home", VK_HOME}, {"End", VK_END},
        {"F1", VK_F1},          {"F10", VK_F10}};
    return keys;
}

// The order of the tests matters: the Alt+ prefix comes off first, then names are tried, then
// single characters. `Alt+x` types x with Alt held, while `Alt+F4` is refused because F4 is not
// among the names.
Outcome key(const Call& call) {
    std::string_view name = call.words[0];
    unsigned modifiers = 0;
    // The length test leaves a bare `Alt+` whole, so it ends as an unknown key and not as an empty
    // name.
    if (name.starts_with("Alt+") && name.size() > 4) {
        modifiers = host::Alt;
        name.remove_prefix(4);
    }
    // Looked up once, so that a press and its release reach the same surface even if the press
    // activates another window.
    host::SurfaceId to = user::active_surface();
    if (name == "Alt" && modifiers == 0) {
        // Alt pressed and released alone.
        input::key_down(to, VK_MENU, host::Alt);
        // Alt is no longer held once its own release is reported, hence no modifiers.
        input::key_up(to, VK_MENU, 0);
    } else if (name == "Space") {
        // A blank cannot be given as a word of its own, because the script splits on blanks, so it
        // needs this name.
        input::type(to, ' ', modifiers);
    } else if (auto k = named_keys().find(name); k != named_keys().end()) {
        input::key(to, k->second, modifiers);
    } else if (name.size() == 1) {
        // The cast keeps bytes above 0x7F positive: 0xE9 is passed as 233, not -23 where char is
        // signed.
        input::type(to, static_cast<unsigned char>(name[0]), modifiers);
    } else {
        // The message uses the word as written, with any Alt+ that was taken off `name`.
        return refused(call, "unknown key " + call.words[0]);
    }
    return {};
}

Outcome type(const Call& call) {
    input::type(user::active_surface(), call.rest);
    return {};
}

// The refusal's subject includes the ID, as in `menu 110`, to tell which choice failed.
Outcome menu(const Call& call) {
    HWND main = main_window();
    std::string why = "no main window";
    // `why` already holds the reason for a missing window, in which case choose_menu_command is
    // not called.
    if (!main || !user::choose_menu_command(main, UINT(call.numbers[0]), why))
        return Refusal{std::string(call.name) + " " + call.words[0], why};
    return {};
}

Outcome size(const Call& call) {
    HWND main = main_window();
    if (!main) return refused(call, "no main window");
    RECT r;
    GetWindowRect(main, &r);
    // The host takes a position and a size, not four edges. A window at 16, 16 given `size 400
    // 300` becomes {16, 16, 400, 300}: the top left corner stays.
    input::resize(user::surface_of(main),
                  {r.left, r.top, int(call.numbers[0]), int(call.numbers[1])});
    return {};
}

// Input for a disabled main window, as under a modal dialog, is refused with a reason of its own.
Outcome window_action(const Call& call) {
    HWND main = main_window();
    if (!main || !IsWindowEnabled(main))
        return refused(call, main ? "the main window is disabled" : "no main window");
    using K = host::Event::Kind;
    // Any name other than minimize and restore means Close, so a further command sharing this
    // handler needs its own case.
    input::window_action(user::surface_of(main), call.name == "minimize"  ? K::Minimize
                                                 : call.name == "restore" ? K::Restore
                                                                          : K::Close);
    return {};
}

Outcome fail_timers(const Call& call) {
    user::fail_next_timers(int(call.numbers[0]));
    return {};
}

Outcome dump(const Call&) {
    std::string line = dump_state() + '\n';
    // Script::next flushes stdout after the command, so the line is not held back.
    std::fwrite(line.data(), 1, line.size(), stdout);
    return {};
}

Outcome shot(const Call& call) {
    // Tested before writing, so that a build without PNG support is not reported as a bad file
    // name.
    if (!headless::writes_png) return refused(call, "this build takes no screenshots (no libpng)");
    if (!write_desktop_png(call.words[0])) return refused(call, "cannot write " + call.words[0]);
    return {};
}

using enum Takes;

// clang-format off
constexpr std::array table{
    Command{"time", "S", Numbers, set_time,
            "the calendar time the program sees from now on"},
    Command{"wait", "MS", Numbers, wait,
            "MS milliseconds pass: ticks, repaints and posted messages are handled"},
    Command{"click", "X Y", Numbers, click,
            "a click or a double click at X, Y of the main window's client area (negative Y "
            "reaches the menu bar and the caption)"},
    Command{"dclick", "X Y", Numbers, click, ""},
    Command{"drag", "X1 Y1 X2 Y2", Numbers, drag,
            "the left button pressed at X1, Y1 of the main window's client area, moved to X2, Y2 "
            "and released there"},
    Command{"tile", "N", Numbers, tile, "a click on the centre of tile N"},
    Command{"press", "ID", Numbers, press,
            "a click on control ID of the active dialog or message box"},
    Command{"key", "K", Word, key,
            "`Enter`, `Escape`, `Tab`, `Space`, `Backspace`, `Delete`, arrows, `Home`, `End`, "
            "`F1`, `F10`, `Alt` (alone), `Alt+X` or one character"},
    Command{"type", "TEXT", Rest, type,
            "the characters of TEXT, one by one (the rest of the line, `#` included)"},
    Command{"menu", "ID", Numbers, menu,
            "the menu command ID, chosen as a user would (refused while a dialog is open)"},
    Command{"size", "W H", Numbers, size,
            "the user drags the main window's frame to an outer size of W x H"},
    Command{"minimize", "", Numbers, window_action, "as from the system menu"},
    Command{"restore", "", Numbers, window_action, ""},
    Command{"close", "", Numbers, window_action, ""},
    Command{"fail-timers", "N", Numbers, fail_timers, "the next N calls of `SetTimer` fail"},
    Command{"dump", "", Numbers, dump, "the game's state and every window as one line of JSON"},
    Command{"shot", "FILE", Word, shot, "a PNG of the desktop"},
};
// clang-format on

std::string written(const Command& c) {
    return "`" + synopsis(c) + "`";
}

} // namespace

// A command without arguments gets no trailing blank: `dump`, but `click X Y`.
std::string synopsis(const Command& command) {
    std::string out(command.name);
    if (!command.arguments.empty()) out += " " + std::string(command.arguments);
    return out;
}

// The table has static storage, so the span, and the pointers find_command gives, stay valid.
std::span<const Command> commands() {
    return table;
}

// The match is exact, including case.
const Command* find_command(std::string_view name) {
    for (const Command& c : table)
        if (c.name == name) return &c;
    return nullptr;
}

// A row is held back until the next command with help text arrives, because commands without one
// still join it: `dclick` is added to the row of `click`, which is written when `drag` is reached.
// The table's first command must therefore have help.
std::string command_table() {
    std::string out = "| command | what it does |\n|---|---|\n";
    std::string row, help;
    auto end_row = [&] {
        // Nothing is held yet at the first command, so no empty row is written.
        if (!row.empty()) out += "| " + row + " | " + help + " |\n";
    };
    for (const Command& c : table) {
        if (c.help.empty()) {
            row += ", " + written(c);
            continue;
        }
        end_row();
        row = written(c);
        help = c.help;
    }
    // No later command pushes out the last row.
    end_row();
    return out;
}

} // namespace driver
