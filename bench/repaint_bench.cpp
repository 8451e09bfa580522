// Repainting the board: a full repaint of a 20 x 20 board beside a plain copy
// of its framebuffer, and the repaint of one turned tile.
// They run inside the program itself (in_program.h).
#include <cstring>
#include <vector>

#include "in_program.h"
#include "user/inspect.h"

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
    return run_benchmarks_on_given_up_board(argc, argv);
}
