// The logic of one frame of a race in the real game scene (track, five cars, director, camera
// chase, lifecycle, race UI), at the game's 30 frames a second, without drawing, and the heap
// allocations a frame makes.
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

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

// A race of level 1 that has passed its sweep and countdown and is running.
struct RunningRace {
    RunningRace() {
        engine::Random::Seed(5);
        runtime = std::make_unique<engine::Runtime>();
        driver = std::make_unique<engine::HeadlessDriver>(*runtime);
        runtime->scenes().LoadScene("GameScene");
        driver->RunUntil([] { return zk::CarManager::Instance() && zk::CarManager::Instance()->isStart; }, 600);
        zk::PlayerCarControl::Instance()->gameObject()->AddComponent<zk::RaceAutopilot>();
        zk::GameController::Instance()->StartFromLoading();
        driver->RunUntil([] { return zk::GameController::Instance()->isStarted(); }, 600);
    }
    bool Over() const {
        const zk::GameController* controller = zk::GameController::Instance();
        return controller->isFinished() || controller->isDead();
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

void BM_RaceFrameLogic(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    zk::GameBoot::RegisterAll();
    zk::GlobalConst::FirstIn = false;
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, 1, false}; });
    auto race = std::make_unique<RunningRace>();
    // Allocations of the frames themselves, not of setting a new race up after one ends.
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount();
        race->driver->RunFrame();
        allocations += bench::AllocationCount() - before;
        if (race->Over()) {
            state.PauseTiming();
            race.reset();
            race = std::make_unique<RunningRace>();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    race.reset();
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_RaceFrameLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
