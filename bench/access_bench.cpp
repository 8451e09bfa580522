// The accessibility model of a 20 x 20 board, as a host that mirrors it is
// given it after every change: the snapshot of the windows and the 400
// named tiles, and the same written out as JSON.
// They run inside the program itself (in_program.h).
#include "in_program.h"
#include "user/access.h"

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
    return run_benchmarks_on_given_up_board(argc, argv);
}
