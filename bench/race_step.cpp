// One fixed physics step of a five-car race (the player, four opponents and the traffic), the
// unit every race is made of, and the heap allocations a step makes once the race runs.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "boot/GameBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Random.h"
#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/NormalCarItem.h"
#include "race/RaceScene.h"
#include "player/RaceSelection.h"

namespace {

void BM_FiveCarRaceStep(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    zk::GameBoot::RegisterAll();
    engine::Runtime runtime;
    engine::Random::Seed(1);
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, 25, false}; });
    zk::RaceSceneOptions options;
    options.autopilot = true;
    zk::RaceScene scene = zk::BuildRaceScene(options);
    zk::GameData::Instance()->Init(101, 25);
    zk::CarManager* director = scene.director.Get();
    if (!director->SetUp() || director->carMoveList.size() != 5) {
        state.SkipWithError("level 25 does not set up five cars");
        return;
    }
    // Eight traffic cars ahead, as the item placement keeps them.
    const auto& kinds = zk::TrafficCarKinds();
    for (int i = 0; i < 8; ++i) {
        auto* item = zk::CreateTrafficCar(kinds[static_cast<std::size_t>(i)])->GetComponent<zk::NormalCarItem>();
        item->Init();
        item->InitNormalCarPos(60.0f + 40.0f * static_cast<float>(i), -12.0f + 6.0f * static_cast<float>(i % 5));
    }
    scene.controller->StartGo();
    // A second of racing first: what a race sets up as it starts does not count.
    for (int i = 0; i < 50; ++i) runtime.Step(engine::Runtime::kFixedDelta);
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) runtime.Step(engine::Runtime::kFixedDelta);
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                           benchmark::Counter::kAvgIterations);
    state.counters["race_seconds"] = director->playerUseTime;
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_FiveCarRaceStep);

}  // namespace
