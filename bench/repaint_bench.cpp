// Repainting the board: a full repaint of a 20 x 20 board beside a plain copy
// of its framebuffer, and the repaint of one turned tile.
//
// The benchmarks run inside the program itself: the driver's commands set up
// the board, and when the program is idle the benchmarks run against it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/headless/headless.h"
#include "run/run.h"
#include "script.h"
#include "user/inspect.h"
#include "zandorix.h"

namespace {

HWND main_window() {
    return GetParent(hPuzzle);
}

void BM_CopyFramebuffer(benchmark::State& state) {
    auto surface = user::window_surface(main_window());
    std::vector<uint32_t> copy(surface->pixels.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), surface->pixels.data(), copy.size() * sizeof copy[0]);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy.size() * 4));
}
BENCHMARK(BM_CopyFramebuffer);

void BM_RepaintWholeBoard(benchmark::State& state) {
    for (auto _ : state) {
        InvalidateRect(hPuzzle, nullptr, FALSE);
        UpdateWindow(hPuzzle);
    }
}
BENCHMARK(BM_RepaintWholeBoard);

void BM_RepaintOneTile(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        InvalidateRect(hPuzzle, &Tiles[i].Rect, FALSE);
        UpdateWindow(hPuzzle);
        i = (i + 1) % Puzzle_XY;
    }
}
BENCHMARK(BM_RepaintOneTile);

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
