/*
 * Assembles the objects of a race and wires them together, handing them back as handles. The
 * manager comes first, then the camera, the road and the cars, and last the director, which needs
 * the finished car slots. Cars come from templates, and one that cannot be built is left out while
 * the rest of the scene still goes up, so callers must check the handles. Traffic cars are not
 * part of the build; they are made separately through CreateTrafficCar.
 */
#include "race/RaceScene.h"

#include "engine/physics/BoxCollider.h"
#include "foundation/TimeManager.h"
#include "engine/resources/Templates.h"
#include "engine/physics/Rigidbody.h"
#include "race/PropState.h"
#include "player/GameData.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarParticleControl.h"
#include "race/GameController.h"
#include "race/NormalCarItem.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "race/RoadPathManager.h"
#include "sound/AudioManger.h"

namespace zk {

// Built on the first call and shared after that, so callers may keep the reference.
const std::vector<TrafficCarKind>& TrafficCarKinds() {
    static const std::vector<TrafficCarKind> kinds = {
        {"NormalCar1", 31},    {"NormalCar2", 32},    {"NormalCar3", 33},    {"NormalCar4", 34},    {"NormalCar5", 35},
        {"NormalNPCCar1", 41}, {"NormalNPCCar2", 42}, {"NormalNPCCar3", 43}, {"NormalNPCCar4", 44},
    };
    return kinds;
}

engine::GameObject* InstantiateCar(const std::string& templateName) {
    return engine::Templates::Instantiate("Cars/" + templateName);
}

engine::GameObject* CreateCarBody(const std::string& name, CarMove::CarType type) {
    engine::GameObject* car = engine::GameObject::Create(name);
    car->SetTag(kItemCarTag);
    car->SetLayer(kItemCarLayer);
    CarMove* move = car->AddComponent<CarMove>();
    move->carType = type;
    auto* box = car->AddComponent<engine::BoxCollider>();
    // A trigger reports overlaps without pushing, so cars can touch while their movement code
    // decides what follows.
    box->isTrigger = true;
    // Half the box's height, so its underside rests at the car's origin: 0.8 - 1.6 / 2 = 0.
    box->center = engine::Vec3(0.0f, 0.8f, 0.0f);
    box->size = engine::Vec3(2.4f, 1.6f, 4.4f);
    auto* body = car->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body leaves the car's position to CarMove until something
    // switches it over.
    body->isKinematic = true;
    body->useGravity = false;
    return car;
}

engine::GameObject* CreateTrafficCar(const TrafficCarKind& kind) {
    engine::GameObject* car = InstantiateCar(kind.name);
    if (!car) return nullptr;
    car->SetActive(false);
    // The id goes in while the car is inactive, so it is there before the car is placed. A
    // template without NormalCarItem still yields a car, but one without its kind's id.
    if (auto* item = car->GetComponent<NormalCarItem>()) item->id = kind.id;
    return car;
}

namespace {

engine::GameObject* CreateRacingCar(const std::string& templateName, const std::string& name, float startLen,
                                    float xOffset, engine::GameObject& parent) {
    engine::GameObject* car = InstantiateCar(templateName);
    if (!car) return nullptr;
    car->SetName(name);
    car->transform().SetParent(&parent.transform(), true);
    // Written after the template is built, so the slot's start length and offset win over any
    // values the template holds.
    if (CarMove* move = car->GetComponent<CarMove>()) {
        move->startPosLen = startLen;
        move->xOffset = xOffset;
    }
    return car;
}

}  // namespace

RaceScene BuildRaceScene(const RaceSceneOptions& options) {
    RaceScene scene;
    engine::GameObject* manager = engine::GameObject::Create("Manager");
    scene.manager = engine::Handle<engine::GameObject>(manager);
    manager->AddComponent<GameData>();
    manager->AddComponent<AudioManger>();
    // The caller's parts land behind GameData and AudioManger and ahead of GameController and
    // TimeManager. Components on one object run in the order they were added when nothing else
    // ranks them, so moving this line changes that order for each race.
    if (options.addManagerParts) options.addManagerParts(*manager);
    scene.controller = engine::Handle<GameController>(manager->AddComponent<GameController>());

    manager->AddComponent<TimeManager>();

    engine::GameObject* camera = engine::GameObject::Create("MainCamera");
    CarCameraFollow* follow = camera->AddComponent<CarCameraFollow>();
    // The full-screen overlays ride on the camera, hidden until the car's state shows them.
    auto overlay = [camera](const char* templateName) {
        // A missing overlay template gives an empty handle and the race goes on without that
        // effect.
        engine::GameObject* effect = engine::Templates::Instantiate(templateName, camera);
        if (effect) effect->SetActive(false);
        return engine::Handle<engine::GameObject>(effect);
    };
    follow->SpeedUpEffectGO = overlay(kSpeedUpOverlayTemplate);
    follow->LightingEffectGO = overlay(kLightingOverlayTemplate);

    engine::GameObject* roadObject = engine::GameObject::Create("RoadPath");
    scene.road = engine::Handle<RoadPathManager>(roadObject->AddComponent<RoadPathManager>());

    engine::GameObject* cars = engine::GameObject::Create("Car");
    engine::GameObject* player =
        CreateRacingCar("PlayerCar", "PlayerCar", options.playerStartLen, options.playerXOffset, *cars);
    // Added to the slot after the template, so a template need not carry the autopilot for a race
    // to drive itself.
    if (player && options.autopilot) player->AddComponent<RaceAutopilot>();
    scene.playerSlot = engine::Handle<engine::GameObject>(player);

    for (int i = 0; i < 4; ++i) {
        // The loop's four passes index kSlotOffsets directly, so that table must have an entry for
        // each opponent.
        engine::GameObject* slot = CreateRacingCar("OpponentCar", "OpponentCar" + std::to_string(i),
                                                   options.opponentStartLen, CarManager::kSlotOffsets[i], *cars);
        // A failed slot is skipped, not stored empty. If OpponentCar1 fails, OpponentCar2 sits at
        // index 1, so an index in the list need not match the number in the name.
        if (slot) scene.opponentSlots.emplace_back(slot);
    }

    engine::GameObject* directorObject = engine::GameObject::Create("CarManager");
    directorObject->transform().SetParent(&manager->transform(), true);
    CarManager* director = directorObject->AddComponent<CarManager>();
    // The director gets the same handles that the returned scene holds, which is why the cars are
    // built before it.
    director->playerCarTrans = scene.playerSlot;
    director->opponentCarTrans = scene.opponentSlots;
    scene.director = engine::Handle<CarManager>(director);
    return scene;
}

}  // namespace zk
