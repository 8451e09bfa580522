// The compositor of the hosts without a window manager: the whole desktop
// drawn from three overlapping surfaces (the 20 x 20 board's main window, a
// dialog, the help window), and what a present costs it, whole or one tile.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/shared/compositor.h"

namespace {

constexpr host::Size desktop{1024, 768};
constexpr host::Rect main_window{16, 16, 720, 687}, dialog{84, 101, 412, 410},
    help{240, 40, 400, 360};

struct Desk {
    hostshared::Compositor compositor;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(720) * 687, 0xC0C0C0);

    Desk() {
        host::SurfaceId id = 1;
        for (const host::Rect& r : {main_window, help, dialog}) {
            compositor.create(id, r);
            compositor.show(id, true);
            compositor.present(id, {pixels.data(), r.width, r.height}, {});
            ++id;
        }
    }
};

void BM_DrawDesktop(benchmark::State& state) {
    Desk desk;
    std::vector<uint32_t> picture(size_t(desktop.width) * size_t(desktop.height));
    for (auto _ : state) {
        desk.compositor.draw({0, 0, desktop.width, desktop.height},
                             {picture.data(), desktop.width, desktop.height, desktop.width});
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawDesktop);

void BM_PresentWholeMainWindow(benchmark::State& state) {
    Desk desk;
    for (auto _ : state)
        desk.compositor.present(1, {desk.pixels.data(), main_window.width, main_window.height}, {});
}
BENCHMARK(BM_PresentWholeMainWindow);

void BM_PresentOneTile(benchmark::State& state) {
    Desk desk;
    const host::Rect tile{300, 300, 32, 32};
    for (auto _ : state)
        desk.compositor.present(1, {desk.pixels.data(), main_window.width, main_window.height},
                                {&tile, 1});
}
BENCHMARK(BM_PresentOneTile);

} // namespace

BENCHMARK_MAIN();
