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
#include "tables/GameLevelModel.h"
#include "tables/ModelData.h"

namespace zk {
namespace {

// Stands in for the track item placement: traffic spread along one lap in the five lanes.
void PlaceTraffic(const RoadPathManager& road) {
    static const float kLanes[] = {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f};
    const auto& kinds = TrafficCarKinds();
    const float first = 80.0f;
    const int count = static_cast<int>((road.pathLen - first) / 110.0f);
    for (int i = 0; i < count; ++i) {
        const float len = first + (road.pathLen - first) * static_cast<float>(i) / static_cast<float>(count) +
                          engine::Random::Range(-10.0f, 10.0f);
        const float lane = kLanes[engine::Random::Range(0, 5)];
        const TrafficCarKind& kind = kinds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];
        engine::GameObject* car = CreateTrafficCar(kind);
        auto* item = car->GetComponent<NormalCarItem>();
        item->Init();
        item->InitNormalCarPos(len, lane);
    }
}

// Restores the selection sources when a race ends, however it ends.
struct SelectionScope {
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

SimResult Failed(SimResult r, std::string error) {
    r.ok = false;
    r.error = std::move(error);
    return r;
}

}  // namespace

SimResult RunRace(const SimOptions& options) {
    SimResult r;
    r.level = options.endless ? 0 : options.level;
    r.hero = options.hero;
    r.seed = options.seed;
    if (!ModelData::Instance().HasProperty("RunSpeed", std::to_string(ModelData::GetValidId(options.hero))))
        return Failed(r, "no hero " + std::to_string(options.hero) + " in Data/ModelData");

    engine::Runtime runtime;
    engine::Random::Seed(options.seed);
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
    if (!director->SetUp()) return Failed(r, director->lastError());
    r.mode = std::string(GameLevelModelName(director->gameLevelModel));
    if (options.traffic) PlaceTraffic(*road);

    GameController* controller = scene.controller.Get();
    controller->StartGo();
    engine::HeadlessDriver driver(runtime, options.frameTime);
    const std::int64_t maxFrames = static_cast<std::int64_t>(options.maxSeconds / options.frameTime) * 2 + 100;
    for (std::int64_t frame = 0; frame < maxFrames; ++frame) {
        driver.RunFrame();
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
        director->SetFinalRank();
    }
    r.rank = director->finalRank;
    r.raceTime = director->playerUseTime;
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

engine::json::Value Rounded(float value) { return engine::json::Value(std::round(static_cast<double>(value) * 1000.0) / 1000.0); }

}  // namespace

std::string ToJsonLine(const SimResult& r) {
    using engine::json::Value;
    Value line = Value::object();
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
        car["finish_time"] = c.finishTime < 0.0f ? Value(nullptr) : Rounded(c.finishTime);
        if (c.eliminated) car["eliminated"] = true;
        cars.push_back(car);
    }
    line["cars"] = cars;
    return engine::json::Write(line);
}

}  // namespace zk
