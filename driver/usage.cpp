/*
 * Settles the command line before the program runs: the caller gets either nothing, and goes on
 * with the options filled in, or an exit value once the answer has been written. Answers go to the
 * streams the caller passes, help to one and refusals to the other. The greeting is separate and
 * depends on what standard input is.
 */
#include "usage.h"

#include <charconv>
#include <string_view>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "commands.h"

namespace driver {

namespace {

constexpr std::string_view usage = "usage: zandorix-headless [--help] [--desktop WxH] < COMMANDS\n";

// The raw string opens with a line break and closes with an empty line, which set the text apart
// from the usage above it and the command table below.
constexpr std::string_view help = R"(
Zandorix with no display and virtual time. It reads one command a line from
standard input (`#` starts a comment) and takes each when the program is idle;
it ends at the end of input, or when the program ends, with the program's exit
value. The program shows its About box first: `key Enter` closes it.
With --desktop WxH the desktop is W x H pixels (64x64 to 8192x8192) instead of
1024 x 768, as a browser's page has it at its factor.

)";

constexpr std::string_view greeting =
    "zandorix-headless: reading commands from the terminal, one a line; `key Enter` closes the "
    "About box, `dump` shows the state, `--help` lists the commands; end with Ctrl+D.\n";

void write(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

bool input_is_terminal() {
#ifdef __EMSCRIPTEN__
    // Under Node, Emscripten's file system takes every standard stream for a
    // terminal; Node itself knows.
    return EM_ASM_INT({ return require('tty').isatty(0) ? 1 : 0; }) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

// "WxH" as a desktop's size, or nothing.
std::optional<host::Size> desktop_size_of(std::string_view text) {
    host::Size size;
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits, int& out) {
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        // The number must fill its whole part: "640x480" splits into 640 and 480, while
        // "640x480x2" leaves "480x2", where parsing stops at the second 'x' and the size is
        // refused.
        return error == std::errc() && end == digits.data() + digits.size() && out >= 64 &&
               out <= 8192;
    };
    if (!number(text.substr(0, x), size.width) || !number(text.substr(x + 1), size.height))
        return std::nullopt;
    return size;
}

} // namespace

std::optional<int> answer_arguments(std::span<char* const> args, Options& options, std::FILE* out,
                                    std::FILE* err) {
    if (args.empty()) return std::nullopt;
    std::string_view first = args.front();
    // Only the exact pair matches; --desktop without a size, or with more after it, ends in the
    // unknown-argument answer below.
    if (args.size() == 2 && first == "--desktop") {
        if (auto size = desktop_size_of(args[1])) {
            // Set only once both numbers have passed, so a refused size leaves `options` as it
            // was.
            options.desktop = size;
            return std::nullopt;
        }
        write(err, "zandorix-headless: --desktop takes WxH, from 64x64 to 8192x8192, not '");
        write(err, args[1]);
        write(err, "'; ");
        write(err, usage);
        return 2;
    }
    if (args.size() == 1 && (first == "--help" || first == "-h")) {
        write(out, usage);
        write(out, help);
        write(out, command_table());
        return 0;
    }
    write(err, "zandorix-headless: unknown argument '");
    write(err, first);
    write(err, "'; ");
    write(err, usage);
    return 2;
}

void greet_terminal(std::FILE* err) {
    if (!input_is_terminal()) return;
    write(err, greeting);
    // Flushed so that the greeting shows before the driver waits for the first command, even if
    // `err` is buffered.
    std::fflush(err);
}

} // namespace driver
