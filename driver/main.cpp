// zandorix-headless: the unchanged program on the headless host, driven by
// commands on standard input (see README, or --help). It ends at the end of
// input, or when the program ends, with the program's exit value.
#include <iostream>

#include "host/headless/headless.h"
#include "run/run.h"
#include "script.h"
#include "usage.h"
#include "zandorix.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (auto answered =
            driver::answer_arguments({argv + 1, size_t(argc - 1)}, std::cout, std::cerr))
        return *answered;
    driver::greet_terminal(std::cerr);
    driver::Script script(std::cin);
    headless::set_idle_handler([&script] { return script.next(); });
    return run::run_program(WINMAIN);
}
