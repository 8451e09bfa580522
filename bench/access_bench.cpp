// The accessibility model of a 20 x 20 board, as a host that mirrors it is
// given it after every change: the snapshot of the windows and the 400
// named tiles, and the same written out as JSON.
//
// The benchmarks run inside the program itself, as bench/repaint_bench.cpp
// does: the driver's commands set up the board, then the benchmarks run.
#include <benchmark/benchmark.h>

#include "host/headless/headless.h"
#include "run/run.h"
#include "script.h"
#include "user/access.h"
#include "zandorix.h"

namespace {

void BM_Snapshot(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<user::AccessNode> model = user::access_snapshot();
        benchmark::DoNotOptimize(model.data());
    }
}
BENCHMARK(BM_Snapshot);

void BM_SnapshotAsJson(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string json = user::access_json(user::access_snapshot(), {});
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["json_bytes"] = double(bytes);
}
BENCHMARK(BM_SnapshotAsJson);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Past the About box, a 20 x 20 board, given up so that every face shows.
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
