#pragma once
// Headless races from the real tables: builds the race scene, lets the autopilot drive the
// player's car, steps the main loop with a fixed frame time and reports the outcome. The
// zephon-sim tool, the benchmarks and the content tests run races through it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/json/Json.h"
#include "race_screens/RaceResultStore.h"

namespace zk {

struct SimOptions {
    int level = 1;
    bool endless = false;
    int hero = 101;
    std::uint64_t seed = 1;
    float maxSeconds = 900.0f;          // race clock at which an unfinished race stops
    float frameTime = engine::HeadlessDriver::kDefaultFrameTime;
    bool traffic = true;
    bool powerups = true;               // off: nothing is used, for balancing
};

struct SimCarResult {
    int heroId = 0;
    // Power-ups used and hits taken, by prop name ("Missile"), in the order first seen.
    std::vector<std::pair<std::string, int>> itemsUsed;
    std::vector<std::pair<std::string, int>> hitsTaken;
    bool isPlayer = false;
    float distance = 0.0f;
    float finishTime = -1.0f;           // race time when the car covered the race; -1 if it did not
    bool eliminated = false;
};

struct SimResult {
    bool ok = false;
    std::string error;                  // why the race could not be set up
    std::string mode;
    int level = 0;
    int hero = 0;
    std::uint64_t seed = 0;
    std::string result;                 // "win" or "loss"
    std::string end;                    // "finish", "dead" or "max-seconds"
    int rank = 0;
    float raceTime = 0.0f;
    int laps = 0;
    int coins = 0;
    // What the player's car collected: random and fixed boxes, colour eggs, speed pads, and the
    // traffic cars it flung off the road.
    int boxes = 0;
    int eggs = 0;
    int pads = 0;
    int trafficFlung = 0;
    int crashes = 0;
    int crashCars = 0;
    std::int64_t steps = 0;
    // The level's star missions: stars earned, and whether each of the three was met.
    int stars = 0;
    std::vector<bool> missions;
    std::vector<SimCarResult> cars;
    // The race as the final score screen reads it, so a caller can store it the same way.
    FinishedRace finished;
    double sceneSeconds = 0.0;          // game time the scene ran, opening sweep and countdown included
};

SimResult RunRace(const SimOptions& options);
// The race as a JSON object, for callers that add their own fields to the line.
engine::json::Value ToJsonValue(const SimResult& result);
// One line of JSON (no newline).
std::string ToJsonLine(const SimResult& result);

}  // namespace zk
