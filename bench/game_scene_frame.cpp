// The logic of one frame of a race in the real game scene (track, five cars, director, camera
// chase, lifecycle, race UI), at the game's 30 frames a second, without drawing, and the heap
// allocations a frame makes.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RunningRace.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "boot/GameBoot.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "player/RaceSelection.h"

namespace {

// Level 1 with the first hero, for a player past the first start.
void SelectLevelOne() {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    zk::GameBoot::RegisterAll();
    zk::GlobalConst::FirstIn = false;
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, 1, false}; });
}

void BM_RaceFrameLogic(benchmark::State& state) {
    SelectLevelOne();
    auto race = std::make_unique<bench::RunningRace>();
    // Allocations of the frames themselves, not of setting a new race up after one ends.
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        race->driver->RunFrame();
        allocations += bench::AllocationCount() - before;
        if (race->Over()) {
            state.PauseTiming();
            race.reset();
            race = std::make_unique<bench::RunningRace>();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    race.reset();
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_RaceFrameLogic)->Unit(benchmark::kMicrosecond);

// The frames of one race once it runs: no loading, sweep, countdown or result frames, and the
// first seconds (what a race sets up as it starts) left out.
constexpr int kStartedWarmFrames = 150;
constexpr int kStartedMeasuredFrames = 1500;

void BM_StartedRaceFrameLogic(benchmark::State& state) {
    SelectLevelOne();
    auto race = std::make_unique<bench::RunningRace>();
    for (int i = 0; i < kStartedWarmFrames && !race->Over(); ++i) race->driver->RunFrame();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        race->driver->RunFrame();
        allocations += bench::AllocationCount() - before;
        if (race->Over()) state.SkipWithError("the race ended inside the measured frames");
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    race.reset();
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_StartedRaceFrameLogic)->Unit(benchmark::kMicrosecond)->Iterations(kStartedMeasuredFrames);

}  // namespace
