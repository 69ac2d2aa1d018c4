#pragma once
// Builds a race scene in code: the managers (with the race clock), the camera with its overlays,
// the track, the player's slot, four opponent slots, and traffic cars, with the components and
// colliders the race expects.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "race/CarMove.h"

namespace zk {

class CarManager;
class GameController;
class RoadPathManager;

struct RaceSceneOptions {
    bool autopilot = false;        // the player's car drives itself
    float playerStartLen = 0.0f;
    float playerXOffset = 0.0f;
    float opponentStartLen = 6.0f;
    // The folders above the race add their parts of the race manager here (drops, HUD, missions),
    // before the lifecycle, so they run in the same order in every race.
    std::function<void(engine::GameObject& manager)> addManagerParts;
};

struct RaceScene {
    engine::Handle<engine::GameObject> manager;
    engine::Handle<RoadPathManager> road;
    engine::Handle<CarManager> director;
    engine::Handle<GameController> controller;
    engine::Handle<engine::GameObject> playerSlot;
    std::vector<engine::Handle<engine::GameObject>> opponentSlots;
};

// A traffic car kind: its template name (assets/Cars/<name>) and prop-table id.
struct TrafficCarKind {
    const char* name;
    int id;
};
const std::vector<TrafficCarKind>& TrafficCarKinds();

// The templates of the race camera's speed and lightning overlays.
inline constexpr const char* kSpeedUpOverlayTemplate = "Effects/FX_SpeedUpScreen";
inline constexpr const char* kLightingOverlayTemplate = "Effects/FX_LightingScreen";

// A car from its template in assets/Cars ("PlayerCar", "OpponentCar", "NormalCar1" ...); null,
// with the template's own log line, when it cannot be built.
engine::GameObject* InstantiateCar(const std::string& templateName);
// A bare car body built in code: movement, trigger box tagged and layered as a car, ballistic
// body. Tests use it to check movement rules apart from the templates.
engine::GameObject* CreateCarBody(const std::string& name, CarMove::CarType type);
// A traffic car of the given kind, inactive until placed (NormalCarItem::InitNormalCarPos).
engine::GameObject* CreateTrafficCar(const TrafficCarKind& kind);

// Builds the scene. The track is chosen from the current race selection as the manager wakes;
// the director sets the race up on its first frame (or when SetUp is called).
RaceScene BuildRaceScene(const RaceSceneOptions& options = {});

}  // namespace zk
