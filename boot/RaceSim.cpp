/*
 * Runs one headless race and turns its outcome into JSON. RunRace checks the options, creates the
 * runtime, seeds the random numbers, builds the scene, sets up the director and steps frames until
 * the race ends; a set-up step that fails returns a result holding the reason. During the race
 * TrafficStandIn reuses a fixed pool of cars, taking them from behind the player and laying them
 * ahead. The JSON functions read only the SimResult, so they need no scene.
 */
#include "boot/RaceSim.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "boot/GameBoot.h"
#include "boot/RaceSimSteps.h"
#include "boot/Scenes.h"
#include "items/CreatePropManager.h"
#include "meta/MissionBoard.h"
#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/NormalCarItem.h"
#include "race/RaceScene.h"
#include "race/RoadPathManager.h"
#include "tables/GameLevelData.h"
#include "tables/GameLevelModel.h"

namespace zk {
namespace {

// Stands in for the track item placement: every sixth frame, traffic behind the player is taken
// back and traffic is laid again ahead of it, so a few cars are always on the road in front.
class TrafficStandIn : public engine::Component {
public:
    // The number of active cars to aim for; the pool must be larger so that spare cars are at
    // hand.
    int onRoad = 7;
    float aheadMin = 120.0f;
    float aheadMax = 360.0f;
    float behind = 40.0f;
    engine::Handle<CarMove> player;
    std::vector<engine::Handle<engine::GameObject>> cars;

    void Update() override {
        // The counter moves on before the pause test, so paused frames count towards the six as
        // well.
        if (frame_++ % 6 != 0 || CarMove::RacePaused()) return;
        const CarMove* me = player.Get();
        if (!me) return;
        int active = 0;
        for (auto& handle : cars) {
            engine::GameObject* car = handle.Get();
            if (!car || !car->activeSelf()) continue;
            // With the player at 500 and behind at 40, a car at 459 is switched off and one at 460
            // still counts as active.
            if (car->GetComponent<CarMove>()->moveLen < me->moveLen - behind)
                car->SetActive(false);
            else
                ++active;
        }
        static const float kLanes[] = {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f};
        // The search starts at next_, so the cars take turns, and it ends after one pass over the
        // pool even if too few cars are free.
        for (std::size_t i = 0; i < cars.size() && active < onRoad; ++i) {
            engine::GameObject* car = cars[(next_ + i) % cars.size()].Get();
            if (!car || car->activeSelf()) continue;
            auto* item = car->GetComponent<NormalCarItem>();
            if (!item) continue;
            item->Init();
            // A player at 500 gets the new car somewhere from 620 to 860 along the track.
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
    for (int i = 0; i < 12; ++i) {
        // The kinds repeat over the twelve cars: with five kinds, car 7 is of kind 2.
        engine::GameObject* car = CreateTrafficCar(kinds[static_cast<std::size_t>(i) % kinds.size()]);
        if (!car) return false;
        standIn->cars.emplace_back(car);
    }
    return true;
}

}  // namespace

SimResult RunRace(const SimOptions& options) {
    GameBoot::RegisterAll();
    SimResult r = StartSimResult(options);
    if (!r.error.empty()) return r;
    // An endless race has no level row to look up, so its level option is not checked.
    if (!options.endless && !GameLevelData::Instance().HasProperty("GameLevelModel", std::to_string(options.level)))
        return FailSimResult(r, "no level " + std::to_string(options.level) + " in Data/GameLevelData");

    engine::Runtime runtime;
    // Seeding comes before the scene is built, so random draws made while building and setting up
    // follow the seed too.
    engine::Random::Seed(options.seed);
    // These three scopes last until the function returns, on the failure paths too, so the next
    // race does not inherit this one's selection, reporter or power-up switch.
    SimSelectionScope selection(options);
    SimPickUpCount pickUps;
    SimPowerUpsScope powerUps(options.powerups);

    RaceSceneOptions sceneOptions;
    sceneOptions.autopilot = true;
    sceneOptions.addManagerParts = AddRaceManagerParts;
    RaceScene scene = BuildRaceScene(sceneOptions);
    // The race core alone: its traffic stand-in below takes the place of the track items.
    if (CreatePropManager* props = CreatePropManager::Instance()) props->gameObject()->SetActive(false);
    RoadPathManager* road = scene.road.Get();
    if (!road->IsValid()) return FailSimResult(r, road->lastError());
    GameData* session = GameData::Instance();
    session->Init();
    if (!options.endless) scene.manager->GetComponent<MissionBoard>()->InitRankTarget(options.level);
    CarManager* director = scene.director.Get();
    if (!director->SetUp()) return FailSimResult(r, director->lastError());
    r.mode = std::string(GameLevelModelName(director->gameLevelModel));
    if (options.traffic && !PlaceTraffic(scene, *director)) return FailSimResult(r, "a traffic car template in Cars/ cannot be built");

    GameController* controller = scene.controller.Get();
    controller->initSessionOnStart = false;  // prepared above
    controller->StartGo();
    engine::HeadlessDriver driver(runtime, options.frameTime);
    RunSimUntilEnd(driver, *controller, *director, options, 100);
    // A race stopped by death or the clock has not been ranked by a finish, so its places are
    // settled here, before finalRank is read.
    if (!controller->isFinished()) director->SetFinalRank();
    CollectSimResult(r, director->finalRank, *director, *controller, *session, runtime, pickUps);
    CollectSimMissions(r, options, *session);
    return r;
}

namespace {

// Keeps three decimals: 12.34567 becomes 12346 / 1000 = 12.346. Widening to double first keeps
// float noise out of the written number.
engine::json::Value Rounded(float value) { return engine::json::Value(std::round(static_cast<double>(value) * 1000.0) / 1000.0); }

}  // namespace

std::string ToJsonLine(const SimResult& r) { return engine::json::Write(ToJsonValue(r)); }

engine::json::Value ToJsonValue(const SimResult& r) {
    using engine::json::Value;
    Value line = Value::object();
    // A failed run gives an object with the error alone, so readers must test for that key before
    // using the others.
    if (!r.ok) {
        line["error"] = r.error;
        return line;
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
    line["boxes"] = r.boxes;
    line["eggs"] = r.eggs;
    line["pads"] = r.pads;
    line["traffic_flung"] = r.trafficFlung;
    line["crashes"] = r.crashes;
    line["crash_cars"] = r.crashCars;
    line["steps"] = r.steps;
    line["stars"] = r.stars;
    Value missions = Value::array();
    for (bool met : r.missions) missions.push_back(met);
    line["missions"] = missions;
    Value cars = Value::array();
    for (const SimCarResult& c : r.cars) {
        Value car = Value::object();
        car["hero"] = c.heroId;
        car["player"] = c.isPlayer;
        car["distance"] = Rounded(c.distance);
        // The -1 of a car that did not cover the race is written as null, so it cannot be mistaken
        // for a time.
        car["finish_time"] = c.finishTime < 0.0f ? Value(nullptr) : Rounded(c.finishTime);
        // The key is present only for eliminated cars; its absence means false.
        if (c.eliminated) car["eliminated"] = true;
        auto counts = [](const std::vector<std::pair<std::string, int>>& list) {
            Value out = Value::object();
            for (const auto& [name, n] : list) out[name] = n;
            return out;
        };
        car["items_used"] = counts(c.itemsUsed);
        car["hits_taken"] = counts(c.hitsTaken);
        cars.push_back(car);
    }
    line["cars"] = cars;
    return line;
}

}  // namespace zk
