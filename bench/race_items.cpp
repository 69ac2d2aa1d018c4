// A race of the real game scene with its track items on the road: one fixed step of the whole
// loop (five cars, traffic, coins, boxes), and the item placement alone as the player's car
// drives on, each with the heap allocations it makes once the pools are warm.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/RunningRace.h"

#include "boot/GameBoot.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "items/CreatePropManager.h"
#include "player/GlobalConst.h"
#include "player/RaceSelection.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"

namespace {

// Level 25: three laps of the longest track, its groups full of coins, boxes and traffic.
constexpr int kLevel = 25;
// The race lasts about 9,000 fixed steps: a lap to warm up, then most of the rest measured.
constexpr int kWarmSteps = 3000;
constexpr int kMeasuredSteps = 5000;


void Prepare() {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    zk::GameBoot::RegisterAll();
    zk::GlobalConst::FirstIn = false;
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, kLevel, false}; });
}

void BM_RaceStepWithItems(benchmark::State& state) {
    Prepare();
    bench::RunningRace race(engine::Runtime::kFixedDelta);
    // Past the first lap the item pools hold what the track needs; from there on, count.
    for (int i = 0; i < kWarmSteps && !race.Over(); ++i) race.driver->RunFrame();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        race.driver->RunFrame();
        allocations += bench::AllocationCount() - before;
        if (race.Over()) state.SkipWithError("the race ended inside the measured steps");
    }
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_RaceStepWithItems)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

// The placement pass of every frame while the player's car covers a metre a frame, lap after lap;
// the first lap fills the pools and is not counted.
void BM_ItemPlacementWarm(benchmark::State& state) {
    Prepare();
    auto race = std::make_unique<bench::RunningRace>();
    zk::CreatePropManager* props = zk::CreatePropManager::Instance();
    zk::CarMove* player = props->playerCarMove.Get();
    player->isRunning = false;
    const float lap = zk::CarManager::Instance()->totalPathLen;
    const float warmed = player->moveLen + lap;
    for (float d = player->moveLen; d < warmed; d += 1.0f) {
        player->moveLen = d;
        props->UpdateCheckItem();
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        player->moveLen += 1.0f;
        const std::size_t before = bench::AllocationCount();
        props->UpdateCheckItem();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    race.reset();
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_ItemPlacementWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
