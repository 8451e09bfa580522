// The main of a benchmark that runs inside the program itself: the driver's
// commands set up a 20 x 20 board, given up so that every face shows, and
// once the program is idle the benchmarks run against it.
#pragma once

#include <benchmark/benchmark.h>

#include "host/headless/headless.h"
#include "run/run.h"
#include "script.h"
#include "zandorix.h"

inline int run_benchmarks_on_given_up_board(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Past the About box, a 20 x 20 board, given up.
    driver::Script script(driver::lines_of("key Enter\nmenu 110\ntype 20\nkey Tab\ntype 20\n"
                                           "press 1\nmenu 102\nwait 10\n"));
    bool ran = false;
    headless::set_idle_handler([&] {
        if (script.next()) return true;
        if (!ran) {
            ran = true;
            benchmark::RunSpecifiedBenchmarks();
        }
        return false;
    });
    run::run_program(WINMAIN);
    benchmark::Shutdown();
    return 0;
}
