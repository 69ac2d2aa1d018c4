// A whole three-lap race as zephon-sim runs it, and how much faster than real time it goes.
#include <benchmark/benchmark.h>

#include "boot/RaceSim.h"

namespace {

void BM_ThreeLapRace(benchmark::State& state) {
    zk::SimOptions options;
    options.level = 25;  // a three-lap rank race
    double raceSeconds = 0.0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        options.seed = seed++;
        const zk::SimResult result = zk::RunRace(options);
        if (!result.ok || result.laps != 3) {
            state.SkipWithError("level 25 is no three-lap race");
            return;
        }
        raceSeconds += result.raceTime;
    }
    state.counters["race_seconds"] = benchmark::Counter(raceSeconds / static_cast<double>(state.iterations()));
    // Race seconds simulated per wall-clock second: the real-time factor.
    state.counters["realtime_factor"] = benchmark::Counter(raceSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreeLapRace)->Unit(benchmark::kMillisecond);

}  // namespace
