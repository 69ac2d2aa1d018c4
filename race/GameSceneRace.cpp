/*
 * Runs one whole race with no player at the controls and returns its outcome as a SimResult. The
 * options are published as the current selection, the game scene is loaded into a fresh runtime,
 * and a headless driver steps frames until the director has started. An autopilot then takes the
 * player's car, and frames run until the player finishes, runs out of time or reaches the time
 * limit. The outcome is read from the director, controller and session while the scene still
 * exists. A failed set-up check comes back as a result with an error text.
 */
#include "race/GameSceneRace.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "player/GameBoot.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "race/RaceSelection.h"
#include "race/RoadPathManager.h"
#include "tables/GameLevelModel.h"
#include "tables/ModelData.h"

namespace zk {

namespace {

// Restores the selection sources and the switch state when the race ends, however it ends.
struct SceneScope {
    // FirstIn is saved by the initialiser, before the body overwrites it. The lambdas hold their
    // own copy of the selection, so they do not depend on the options staying alive.
    explicit SceneScope(const SimOptions& o) : firstIn(GlobalConst::FirstIn) {
        const RaceSelection selection{o.hero, o.level, o.endless};
        RaceSelection::SetSource([selection] { return selection; });
        GameData::SetSelectionSource([selection] { return GameData::RaceSelection{selection.modelId, selection.level}; });
        // No loading page: the race is started the way the page would start it.
        GlobalConst::FirstIn = false;
    }
    // Both sources go back to empty functions, whatever was set before; FirstIn alone gets its
    // earlier value back.
    ~SceneScope() {
        RaceSelection::SetSource({});
        GameData::SetSelectionSource({});
        GlobalConst::FirstIn = firstIn;
    }
    bool firstIn;
};

// Takes the result by value, so the level, hero and seed filled in so far travel with the error.
SimResult Failed(SimResult r, std::string error) {
    r.ok = false;
    r.error = std::move(error);
    return r;
}

// A finish outranks running out of time when both counts are set. Stopping at the time limit is
// still ok = true, reported as a loss.
void Collect(SimResult& r, const CarManager& director, const GameController& controller,
             const GameData& session, const engine::Runtime& runtime) {
    r.ok = true;
    if (controller.finishCount > 0) {
        r.end = "finish";
        r.result = controller.lastIsWin ? "win" : "loss";
    } else {
        r.end = controller.deadCount > 0 ? "dead" : "max-seconds";
        r.result = "loss";
    }
    r.rank = controller.finishCount > 0 ? director.finalRank : director.GetPlayerRank();
    r.raceTime = director.playerUseTime;
    // The endless counter includes the lap under way, so a count of 4 gives 3 laps. Other modes
    // report the race's lap total, even if the player did not finish.
    r.laps = director.gameLevelModel == GameLevelModel::WuJing ? director.wujinCircleCount - 1 : director.circleCount;
    r.coins = session.curCoin();
    r.crashes = session.crashCount();
    r.crashCars = session.crashCarCount();
    r.steps = runtime.fixedStepCount();
    for (const auto& handle : director.carMoveList) {
        const CarMove* car = handle.Get();
        if (!car) continue;
        SimCarResult c;
        c.heroId = car->carId;
        c.isPlayer = car->isPlayer;
        c.distance = car->moveLen;
        // Endless and elimination races are not decided by covering a set length, so their cars
        // keep a finish time of -1.
        const bool covered = director.totalPathLen > 0.0f && car->moveLen >= director.totalPathLen &&
                             director.gameLevelModel != GameLevelModel::WuJing &&
                             director.gameLevelModel != GameLevelModel::Weedout;
        c.finishTime = covered ? car->runningTime : -1.0f;
        c.eliminated = !IsInRace(*car);
        r.cars.push_back(c);
    }
}

}  // namespace

SimResult RunRaceInGameScene(const SimOptions& options) {
    SimResult r;
    r.level = options.endless ? 0 : options.level;
    r.hero = options.hero;
    r.seed = options.seed;
    if (!ModelData::Instance().HasProperty("RunSpeed", std::to_string(ModelData::GetValidId(options.hero))))
        return Failed(r, "no hero " + std::to_string(options.hero) + " in Data/ModelData");

    GameBoot::RegisterAll();
    engine::Runtime runtime;
    engine::Random::Seed(options.seed);
    // Must come before the scene loads, so that the scene's start reads this selection. Being
    // declared after the runtime, it is undone before the runtime goes.
    SceneScope scope(options);
    if (!runtime.scenes().LoadScene("GameScene")) return Failed(r, "the game scene cannot be built");
    engine::HeadlessDriver driver(runtime, options.frameTime);
    // The scene starts over its first frames: the boxes, then the director's set-up.
    driver.RunUntil([] { return CarManager::Instance() && CarManager::Instance()->started(); }, 600);
    // The wait above gives up after 600 frames without an error, so the checks below also catch a
    // scene that never got going.
    CarManager* director = CarManager::Instance();
    RoadPathManager* road = RoadPathManager::Instance();
    GameController* controller = GameController::Instance();
    GameData* session = GameData::Instance();
    if (!director || !controller || !session || !road) return Failed(r, "the game scene has no race in it");
    if (!road->IsValid()) return Failed(r, road->lastError());
    if (!director->isStart) return Failed(r, director->lastError());
    r.mode = std::string(GameLevelModelName(director->gameLevelModel));
    if (PlayerCarControl* player = PlayerCarControl::Instance())
        if (!player->GetComponent<RaceAutopilot>()) player->gameObject()->AddComponent<RaceAutopilot>();

    controller->StartFromLoading();
    // A frame cap in case the race clock does not advance: twice the frames the limit needs, plus
    // 600. With 60 s at 0.25 s a frame that is 240 * 2 + 600 = 1080.
    const std::int64_t maxFrames = static_cast<std::int64_t>(options.maxSeconds / options.frameTime) * 2 + 600;
    for (std::int64_t frame = 0; frame < maxFrames; ++frame) {
        driver.RunFrame();
        // Running out of time ends the run at once; no revive is tried.
        if (controller->finishCount > 0 || controller->deadCount > 0) break;
        if (director->playerUseTime >= options.maxSeconds) break;
    }
    Collect(r, *director, *controller, *session, runtime);
    return r;
}

}  // namespace zk
