// zandorix-headless: the unchanged program on the headless host, driven by
// commands on standard input (see docs/driver.md, or --help). It ends at the end of
// input, or when the program ends, with the program's exit value; told to
// end by SIGTERM, SIGINT or SIGHUP, it ends the program's session as at the
// end of input, and then ends by that signal.
#include <cstdio>

#include <unistd.h>

#include "host/headless/headless.h"
#include "host/shared/end_signals.h"
#include "lines.h"
#include "run/run.h"
#include "script.h"
#include "usage.h"
#include "zandorix.h"

int main(int argc, char** argv) {
    driver::Options options;
    if (auto answered =
            driver::answer_arguments({argv + 1, size_t(argc - 1)}, options, stdout, stderr))
        return *answered;
    if (options.desktop) headless::set_desktop_size(*options.desktop);
    driver::greet_terminal(stderr);
#ifdef __EMSCRIPTEN__
    driver::Script script(driver::lines_of(stdin));
#else
    // A signal that ends the driver ends its input: the program's session
    // ends as at the end of input, then the driver ends by that signal.
    driver::Script script(driver::lines_until(STDIN_FILENO, hostshared::catch_end_signals()));
#endif
    headless::set_idle_handler([&script] { return script.next(); });
    int status = run::run_program(WINMAIN);
    hostshared::end_as_signalled();
    return status;
}
