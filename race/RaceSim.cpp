/*
 * Runs a whole race on autopilot and reports it as data. RunRace checks the options, feeds them to
 * the selection sources, builds the scene, sets up the director and steps frames until the player
 * finishes, dies or runs out of time. It then copies the counters of controller, director and
 * session into a SimResult, which ToJsonLine turns into text. The order matters: seed and
 * selection have to be in place before the scene is built, because the road's Init reads both.
 */
#include "race/RaceSim.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "meta/MissionBoard.h"
#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/NormalCarItem.h"
#include "race/RaceScene.h"
#include "race/RaceSelection.h"
#include "race/RoadPathManager.h"
#include "tables/GameLevelData.h"
#include "tables/GameLevelModel.h"
#include "tables/ModelData.h"

namespace zk {
namespace {

// Stands in for the track item placement: every sixth frame, traffic behind the player is taken
// back and traffic is laid again ahead of it, so a few cars are always on the road in front.
class TrafficStandIn : public engine::Component {
public:
    // Refilling stops once this many pooled cars are active; the rest of the pool stays inactive
    // as spares.
    int onRoad = 7;
    float aheadMin = 120.0f;
    float aheadMax = 360.0f;
    float behind = 40.0f;
    engine::Handle<CarMove> player;
    std::vector<engine::Handle<engine::GameObject>> cars;

    void Update() override {
        // The counter is raised before the pause test, so it also advances on paused frames; frame
        // 0 already lays traffic.
        if (frame_++ % 6 != 0 || CarMove::RacePaused()) return;
        const CarMove* me = player.Get();
        if (!me) return;
        int active = 0;
        for (auto& handle : cars) {
            engine::GameObject* car = handle.Get();
            if (!car || !car->activeSelf()) continue;
            // With the player at 500 and behind at 40, a car at 455 is taken back and one at 465
            // still counts as active.
            if (car->GetComponent<CarMove>()->moveLen < me->moveLen - behind)
                car->SetActive(false);
            else
                ++active;
        }
        static const float kLanes[] = {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f};
        // The number of tries is capped at the pool size, so the loop ends even when no inactive
        // car is left.
        for (std::size_t i = 0; i < cars.size() && active < onRoad; ++i) {
            engine::GameObject* car = cars[(next_ + i) % cars.size()].Get();
            if (!car || car->activeSelf()) continue;
            auto* item = car->GetComponent<NormalCarItem>();
            item->Init();
            // A player at 500 gets the new car somewhere between 620 and 860, out of the cars just
            // passed.
            item->InitNormalCarPos(me->moveLen + engine::Random::Range(aheadMin, aheadMax),
                                   kLanes[engine::Random::Range(0, 5)]);
            ++active;
            next_ = (next_ + i + 1) % cars.size();
        }
    }

private:
    std::int64_t frame_ = 0;
    std::size_t next_ = 0;
};

bool PlaceTraffic(const RaceScene& scene, CarManager& director) {
    auto* standIn = scene.manager->AddComponent<TrafficStandIn>();
    standIn->player = director.playerCarMove;
    const auto& kinds = TrafficCarKinds();
    // The kinds are dealt in turn: with five kinds, car 7 gets kind 2. The list must not be empty,
    // as its size is the divisor.
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* car = CreateTrafficCar(kinds[static_cast<std::size_t>(i) % kinds.size()]);
        if (!car) return false;
        standIn->cars.emplace_back(car);
    }
    return true;
}

// Restores the selection sources when a race ends, however it ends.
struct SelectionScope {
    // The lambdas hold their own copy of the selection, so they do not depend on the options
    // object staying alive.
    explicit SelectionScope(const SimOptions& o) {
        const RaceSelection selection{o.hero, o.level, o.endless};
        RaceSelection::SetSource([selection] { return selection; });
        GameData::SetSelectionSource([selection] { return GameData::RaceSelection{selection.modelId, selection.level}; });
    }
    ~SelectionScope() {
        RaceSelection::SetSource({});
        GameData::SetSelectionSource({});
    }
};

// Takes the result by value, so the level, hero and seed already filled in are kept beside the
// error.
SimResult Failed(SimResult r, std::string error) {
    r.ok = false;
    r.error = std::move(error);
    return r;
}

}  // namespace

// Every early return goes through Failed; once the frame loop has run, ok is true even if the
// player lost.
SimResult RunRace(const SimOptions& options) {
    SimResult r;
    // An endless race has no level and is reported as level 0.
    r.level = options.endless ? 0 : options.level;
    r.hero = options.hero;
    r.seed = options.seed;
    // Both table checks come before the runtime exists, so a wrong id fails without building a
    // scene.
    if (!ModelData::Instance().HasProperty("RunSpeed", std::to_string(ModelData::GetValidId(options.hero))))
        return Failed(r, "no hero " + std::to_string(options.hero) + " in Data/ModelData");
    if (!options.endless && !GameLevelData::Instance().HasProperty("GameLevelModel", std::to_string(options.level)))
        return Failed(r, "no level " + std::to_string(options.level) + " in Data/GameLevelData");

    engine::Runtime runtime;
    // Seeded before the scene is built because an endless road draws its path id from this
    // generator.
    engine::Random::Seed(options.seed);
    // Declared after the runtime, so on every return the sources are reset before the runtime
    // goes.
    SelectionScope selection(options);

    RaceSceneOptions sceneOptions;
    sceneOptions.autopilot = true;
    RaceScene scene = BuildRaceScene(sceneOptions);
    RoadPathManager* road = scene.road.Get();
    if (!road->IsValid()) return Failed(r, road->lastError());
    GameData* session = GameData::Instance();
    session->Init();
    if (!options.endless) scene.manager->GetComponent<MissionBoard>()->InitRankTarget(options.level);
    CarManager* director = scene.director.Get();
    // Mode and traffic below read the director's level model and player car, so SetUp has to
    // succeed first.
    if (!director->SetUp()) return Failed(r, director->lastError());
    r.mode = std::string(GameLevelModelName(director->gameLevelModel));
    if (options.traffic && !PlaceTraffic(scene, *director)) return Failed(r, "a traffic car template in Cars/ cannot be built");

    GameController* controller = scene.controller.Get();
    controller->initSessionOnStart = false;  // prepared above
    controller->StartGo();
    engine::HeadlessDriver driver(runtime, options.frameTime);
    // A second limit beside the race clock, so the loop ends even if playerUseTime stands still.
    // With maxSeconds 10 and frameTime 0.5 it allows 20 * 2 + 100 = 140 frames.
    const std::int64_t maxFrames = static_cast<std::int64_t>(options.maxSeconds / options.frameTime) * 2 + 100;
    for (std::int64_t frame = 0; frame < maxFrames; ++frame) {
        driver.RunFrame();
        // Tested before the clock, so a finish in the very frame that reaches the time limit still
        // counts as a finish.
        if (controller->finishCount > 0 || controller->deadCount > 0) break;
        if (director->playerUseTime >= options.maxSeconds) break;
    }

    r.ok = true;
    if (controller->finishCount > 0) {
        r.end = "finish";
        r.result = controller->lastIsWin ? "win" : "loss";
    } else {
        r.end = controller->deadCount > 0 ? "dead" : "max-seconds";
        r.result = "loss";
        // A race that was cut short has its final rank settled here, before it is read below.
        director->SetFinalRank();
    }
    r.rank = director->finalRank;
    r.raceTime = director->playerUseTime;
    // The endless counter is reported less one: a count of 3 gives 2 laps.
    r.laps = director->gameLevelModel == GameLevelModel::WuJing ? director->wujinCircleCount - 1 : director->circleCount;
    r.coins = session->curCoin();
    r.crashes = session->crashCount();
    r.crashCars = session->crashCarCount();
    r.steps = runtime.fixedStepCount();
    for (const auto& handle : director->carMoveList) {
        const CarMove* car = handle.Get();
        if (!car) continue;
        SimCarResult c;
        c.heroId = car->carId;
        c.isPlayer = car->isPlayer;
        c.distance = car->moveLen;
        // A finish time needs the full distance and a mode that ends by distance; otherwise -1
        // marks that there is none.
        const bool covered = director->totalPathLen > 0.0f && car->moveLen >= director->totalPathLen &&
                             director->gameLevelModel != GameLevelModel::WuJing &&
                             director->gameLevelModel != GameLevelModel::Weedout;
        c.finishTime = covered ? car->runningTime : -1.0f;
        c.eliminated = !IsInRace(*car);
        r.cars.push_back(c);
    }
    return r;
}

namespace {

// Rounds to three decimals in double: 12.34567 becomes 12345.67, then 12346, then 12.346.
engine::json::Value Rounded(float value) { return engine::json::Value(std::round(static_cast<double>(value) * 1000.0) / 1000.0); }

}  // namespace

std::string ToJsonLine(const SimResult& r) {
    using engine::json::Value;
    Value line = Value::object();
    // A failed run writes the error alone, so readers can tell the two kinds of line apart by that
    // key.
    if (!r.ok) {
        line["error"] = r.error;
        return engine::json::Write(line);
    }
    line["mode"] = r.mode;
    line["level"] = r.level;
    line["hero"] = r.hero;
    line["seed"] = r.seed;
    line["result"] = r.result;
    line["end"] = r.end;
    line["rank"] = r.rank;
    line["race_time"] = Rounded(r.raceTime);
    line["laps"] = r.laps;
    line["coins"] = r.coins;
    line["crashes"] = r.crashes;
    line["crash_cars"] = r.crashCars;
    line["steps"] = r.steps;
    Value cars = Value::array();
    for (const SimCarResult& c : r.cars) {
        Value car = Value::object();
        car["hero"] = c.heroId;
        car["player"] = c.isPlayer;
        car["distance"] = Rounded(c.distance);
        // The -1 marker from RunRace becomes null, so it cannot be mistaken for a time.
        car["finish_time"] = c.finishTime < 0.0f ? Value(nullptr) : Rounded(c.finishTime);
        // The key is written just for eliminated cars; its absence means the car was still in the
        // race.
        if (c.eliminated) car["eliminated"] = true;
        cars.push_back(car);
    }
    line["cars"] = cars;
    return engine::json::Write(line);
}

}  // namespace zk
