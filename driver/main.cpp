// zandorix-headless: the unchanged program on the headless host, driven by
// commands on standard input (see README). It ends at the end of input, or
// when the program ends, with the program's exit value.
#include <iostream>

#include "host/headless/headless.h"
#include "kernel/task.h"
#include "script.h"
#include "zandorix.h"

int main() {
    std::ios::sync_with_stdio(false);
    driver::Script script(std::cin);
    headless::set_idle_handler([&script] { return script.next(); });
    return kernel::run_program(WINMAIN);
}
