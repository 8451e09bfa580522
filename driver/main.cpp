// zandorix-headless: the unchanged program on the headless host, driven by
// commands on standard input (see docs/driver.md, or --help). It ends at the end of
// input, or when the program ends, with the program's exit value.
#include <cstdio>

#include "host/headless/headless.h"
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
    driver::Script script(driver::lines_of(stdin));
    headless::set_idle_handler([&script] { return script.next(); });
    return run::run_program(WINMAIN);
}
