/*
 * Holds the parts of a headless race that do not depend on how its scene was built. The scopes and
 * the pick-up counter are set up before the scene and change global state for as long as they
 * live. StartSimResult opens the result, RunSimUntilEnd drives the frames, and the Collect
 * functions then read the director, controller and session, which must still exist. Rank is passed
 * in, so the runner has to settle it first.
 */
#include "boot/RaceSimSteps.h"

#include "engine/core/Runtime.h"
#include "foundation/PropType.h"
#include "items/PropControl.h"
#include "meta/MissionBoard.h"
#include "engine/resources/Resources.h"
#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "player/RaceSelection.h"
#include "tables/GameLevelModel.h"
#include "tables/LevelData.h"
#include "tables/ModelData.h"

namespace zk {

SimSelectionScope::SimSelectionScope(const SimOptions& o) {
    // The lambda holds its own copy of the selection, so the source does not depend on the options
    // staying alive.
    const RaceSelection selection{o.hero, o.level, o.endless};
    RaceSelection::SetSource([selection] { return selection; });
}

SimSelectionScope::~SimSelectionScope() {
    // The source is cleared, not put back to an earlier one, so these scopes must not be nested.
    RaceSelection::SetSource({});
}

// The reporter in place has to be read before scope_ installs this object, or next_ would refer to
// the counter itself. The members are declared in that order for this reason.
SimPickUpCount::SimPickUpCount() : next_(GameReport::Current()), scope_(*this) {}

void SimPickUpCount::ItemCollected(std::string_view kind) {
    // Both box kinds share one count; kinds not counted here are still passed on.
    if (kind == "RandomBox" || kind == "CommonBox") ++boxes;
    if (kind == "SpeedPad") ++pads;
    next_.ItemCollected(kind);
}

// A linear search over a short list keeps the order first seen, which a map would lose. Two
// Missile reports give one entry with count 2.
void SimPickUpCount::Count(Counts& counts, int propId) {
    const std::string name(PropTypeName(propId));
    for (auto& [n, count] : counts)
        if (n == name) {
            ++count;
            return;
        }
    counts.emplace_back(name, 1);
}

void SimPickUpCount::PropUsed(int carId, int propId) {
    Count(used[carId], propId);
    next_.PropUsed(carId, propId);
}

void SimPickUpCount::HitTaken(int carId, int propId) {
    Count(hits[carId], propId);
    next_.HitTaken(carId, propId);
}

// The old value is saved before the switch is changed, so scopes that nest unwind correctly.
SimPowerUpsScope::SimPowerUpsScope(bool on) : previous_(PropControl::powerUpsEnabled) { PropControl::powerUpsEnabled = on; }
SimPowerUpsScope::~SimPowerUpsScope() { PropControl::powerUpsEnabled = previous_; }

SimResult StartSimResult(const SimOptions& options) {
    SimResult r;
    r.level = options.endless ? 0 : options.level;
    r.hero = options.hero;
    r.seed = options.seed;
    const ModelData& heroes = ModelData::Instance();
    // Tested before the hero row, so a table that failed to load is not reported as an unknown
    // hero.
    if (!heroes.IsLoaded())
        return FailSimResult(r, "Data/ModelData does not load from " + engine::Resources::Root().string());
    // Exactly the row asked for: the table maps level 0 onto level 1, which would race another hero.
    if (!heroes.HasProperty("RunSpeed", std::to_string(options.hero)))
        return FailSimResult(r, "no hero " + std::to_string(options.hero) + " in Data/ModelData");
    return r;
}

// Works on a copy, so the level, hero and seed already filled in stay with the error.
SimResult FailSimResult(SimResult r, std::string error) {
    r.ok = false;
    r.error = std::move(error);
    return r;
}

void RunSimUntilEnd(engine::HeadlessDriver& driver, const GameController& controller, const CarManager& director,
                    const SimOptions& options, std::int64_t slackFrames) {
    // The frame cap ends the loop even if the race clock stands still. With 900 seconds, a frame
    // time of 0.02 and 100 slack frames it is 45000 * 2 + 100 = 90100.
    const std::int64_t maxFrames = static_cast<std::int64_t>(options.maxSeconds / options.frameTime) * 2 + slackFrames;
    for (std::int64_t frame = 0; frame < maxFrames; ++frame) {
        driver.RunFrame();
        if (controller.isFinished() || controller.isDead()) break;
        if (director.playerUseTime >= options.maxSeconds) break;
    }
}

void CollectSimResult(SimResult& r, int rank, const CarManager& director, const GameController& controller,
                      const GameData& session, const engine::Runtime& runtime, const SimPickUpCount& pickUps) {
    r.ok = true;
    if (controller.isFinished()) {
        r.end = "finish";
        r.result = session.IsWin ? "win" : "loss";
    } else {
        r.end = controller.isDead() ? "dead" : "max-seconds";
        r.result = "loss";
    }
    r.rank = rank;
    r.raceTime = director.playerUseTime;
    // In WuJing the director's count is one above the laps reported: a count of 4 gives 3.
    r.laps = director.gameLevelModel == GameLevelModel::WuJing ? director.wujinCircleCount - 1 : director.circleCount;
    r.coins = session.curCoin();
    r.boxes = pickUps.boxes;
    r.eggs = session.curEggCount;
    r.pads = pickUps.pads;
    r.trafficFlung = session.crashCarCount();
    r.crashes = session.crashCount();
    r.crashCars = session.crashCarCount();
    r.steps = runtime.fixedStepCount();
    r.sceneSeconds = runtime.timeSinceStart();
    // What the final score screen reads when it opens; a race that never finished is no win.
    r.finished.isWin = r.result == "win";
    r.finished.curCoin = session.curCoin();
    r.finished.addCoinPecent = session.AddCoinPecent;
    r.finished.eggs = session.curEggCount;
    r.finished.stars = session.StarCount;
    r.finished.missions = session.completeMissionIds;
    r.finished.rewards = session.RewardDic;
    if (const CarMove* player = director.playerCarMove.Get()) r.finished.distance = player->moveLen;
    for (const auto& handle : director.carMoveList) {
        const CarMove* car = handle.Get();
        if (!car) continue;
        SimCarResult c;
        c.heroId = car->carId;
        c.isPlayer = car->isPlayer;
        c.distance = car->moveLen;
        // Without the test for a positive length, a track length of 0 would make a car at the
        // start count as finished. In WuJing and Weedout covering the distance gives no finish
        // time.
        const bool covered = director.totalPathLen > 0.0f && car->moveLen >= director.totalPathLen &&
                             director.gameLevelModel != GameLevelModel::WuJing &&
                             director.gameLevelModel != GameLevelModel::Weedout;
        c.finishTime = covered ? car->runningTime : -1.0f;
        c.eliminated = !IsInRace(*car);
        // The counts are keyed by carId; a car with no report has no entry and keeps its empty
        // list.
        if (auto it = pickUps.used.find(car->carId); it != pickUps.used.end()) c.itemsUsed = it->second;
        if (auto it = pickUps.hits.find(car->carId); it != pickUps.hits.end()) c.hitsTaken = it->second;
        r.cars.push_back(c);
    }
}

void CollectSimMissions(SimResult& r, const SimOptions& options, const GameData& session) {
    if (options.endless) return;
    r.stars = session.StarCount;
    if (const MissionBoard* board = MissionBoard::Instance()) r.missions = board->missionsMet();
    // When the board has no answers, one false per mission of the level keeps the list at its full
    // length.
    if (r.missions.empty()) r.missions.assign(LevelData::Instance().GetMissionIdList(options.level).size(), false);
}

}  // namespace zk
