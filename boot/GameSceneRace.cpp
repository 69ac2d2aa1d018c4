#include "boot/GameSceneRace.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "boot/GameBoot.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "boot/RaceSimSteps.h"
#include "race/RoadPathManager.h"
#include "tables/GameLevelModel.h"

namespace zk {

namespace {

// Restores the selection sources and the switch state when the race ends, however it ends.
struct SceneScope {
    explicit SceneScope(const SimOptions& o) : selection(o), firstIn(GlobalConst::FirstIn) {
        // No loading page: the race is started the way the page would start it.
        GlobalConst::FirstIn = false;
    }
    ~SceneScope() { GlobalConst::FirstIn = firstIn; }
    SimSelectionScope selection;
    bool firstIn;
};

}  // namespace

SimResult RunRaceInGameScene(const SimOptions& options) {
    SimResult r = StartSimResult(options);
    if (!r.error.empty()) return r;

    GameBoot::RegisterAll();
    engine::Runtime runtime;
    engine::Random::Seed(options.seed);
    SceneScope scope(options);
    SimPickUpCount pickUps;
    SimPowerUpsScope powerUps(options.powerups);
    if (!runtime.scenes().LoadScene("GameScene")) return FailSimResult(r, "the game scene cannot be built");
    engine::HeadlessDriver driver(runtime, options.frameTime);
    // The scene starts over its first frames: the boxes, then the director's set-up.
    driver.RunUntil([] { return CarManager::Instance() && CarManager::Instance()->started(); }, 600);
    CarManager* director = CarManager::Instance();
    RoadPathManager* road = RoadPathManager::Instance();
    GameController* controller = GameController::Instance();
    GameData* session = GameData::Instance();
    if (!director || !controller || !session || !road) return FailSimResult(r, "the game scene has no race in it");
    if (!road->IsValid()) return FailSimResult(r, road->lastError());
    if (!director->isStart) return FailSimResult(r, director->lastError());
    r.mode = std::string(GameLevelModelName(director->gameLevelModel));
    if (PlayerCarControl* player = PlayerCarControl::Instance())
        if (!player->GetComponent<RaceAutopilot>()) player->gameObject()->AddComponent<RaceAutopilot>();

    controller->StartFromLoading();
    // The opening sweep and the countdown come before the race clock runs.
    RunSimUntilEnd(driver, *controller, *director, options, 600);
    const int rank = controller->isFinished() ? director->finalRank : director->GetPlayerRank();
    CollectSimResult(r, rank, *director, *controller, *session, runtime, pickUps);
    CollectSimMissions(r, options, *session);
    return r;
}

}  // namespace zk
