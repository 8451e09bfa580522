#include "usage.h"

#include <string_view>
#include <unistd.h>

namespace driver {

namespace {

constexpr std::string_view usage = "usage: zandorix-headless [--help] < COMMANDS\n";

constexpr std::string_view help = R"(
Zandorix with no display and virtual time. It reads one command a line from
standard input (`#` starts a comment) and takes each when the program is idle;
it ends at the end of input, or when the program ends, with the program's exit
value. The program shows its About box first: `key Enter` closes it.

| command | what it does |
|---|---|
| `time S` | the calendar time the program sees from now on |
| `wait MS` | MS milliseconds pass: ticks, repaints and posted messages are handled |
| `click X Y`, `dclick X Y` | a click or a double click at X, Y of the main window's client area (negative Y reaches the menu bar and the caption) |
| `drag X1 Y1 X2 Y2` | the left button pressed at X1, Y1 of the main window's client area, moved to X2, Y2 and released there |
| `tile N` | a click on the centre of tile N |
| `press ID` | a click on control ID of the active dialog or message box |
| `key K` | `Enter`, `Escape`, `Tab`, `Space`, `Backspace`, `Delete`, arrows, `Home`, `End`, `F1`, `F10`, `Alt` (alone), `Alt+X` or one character |
| `type TEXT` | the characters of TEXT, one by one (the rest of the line, `#` included) |
| `menu ID` | the menu command ID, chosen as a user would (refused while a dialog is open) |
| `size W H` | the user drags the main window's frame to an outer size of W x H |
| `minimize`, `restore`, `close` | as from the system menu |
| `fail-timers N` | the next N calls of `SetTimer` fail |
| `dump` | the game's state and every window as one line of JSON |
| `shot FILE` | a PNG of the desktop |
)";

constexpr std::string_view greeting =
    "zandorix-headless: reading commands from the terminal, one a line; `key Enter` closes the "
    "About box, `dump` shows the state, `--help` lists the commands; end with Ctrl+D.\n";

} // namespace

std::optional<int> answer_arguments(std::span<char* const> args, std::ostream& out,
                                    std::ostream& err) {
    if (args.empty()) return std::nullopt;
    std::string_view first = args.front();
    if (args.size() == 1 && (first == "--help" || first == "-h")) {
        out << usage << help;
        return 0;
    }
    err << "zandorix-headless: unknown argument '" << first << "'; " << usage;
    return 2;
}

void greet_terminal(std::ostream& err) {
    if (isatty(STDIN_FILENO)) err << greeting << std::flush;
}

} // namespace driver
