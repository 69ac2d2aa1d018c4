#include "race/RaceScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "meta/MissionBoard.h"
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
#include "race_screens/GamePlayerUIControllor.h"
#include "sound/AudioManger.h"

namespace zk {

const std::vector<TrafficCarKind>& TrafficCarKinds() {
    static const std::vector<TrafficCarKind> kinds = {
        {"NormalCar1", 31, 14.0f},    {"NormalCar2", 32, 16.0f},    {"NormalCar3", 33, 18.0f},
        {"NormalCar4", 34, 15.0f},    {"NormalCar5", 35, 20.0f},    {"NormalNPCCar1", 41, 13.0f},
        {"NormalNPCCar2", 42, 17.0f}, {"NormalNPCCar3", 43, 19.0f}, {"NormalNPCCar4", 44, 21.0f},
    };
    return kinds;
}

engine::GameObject* CreateCarBody(const std::string& name, CarMove::CarType type) {
    engine::GameObject* car = engine::GameObject::Create(name);
    car->SetTag(kItemCarTag);
    car->SetLayer(kItemCarLayer);
    CarMove* move = car->AddComponent<CarMove>();
    move->carType = type;
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = engine::Vec3(0.0f, 0.8f, 0.0f);
    box->size = engine::Vec3(2.4f, 1.6f, 4.4f);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return car;
}

engine::GameObject* CreateTrafficCar(const TrafficCarKind& kind) {
    engine::GameObject* car = CreateCarBody(kind.name, CarMove::CarType::NormalCar);
    car->SetActive(false);
    CarMove* move = car->GetComponent<CarMove>();
    move->speed = move->maxSpeed = move->origMaxSpeed = kind.speed;
    move->acceleration = 0.1f;
    auto* item = car->AddComponent<NormalCarItem>();
    item->id = kind.id;
    car->AddComponent<NormalCarControl>();
    return car;
}

namespace {

engine::GameObject* CreateRacingCar(const std::string& name, CarMove::CarType type, float startLen, float xOffset) {
    engine::GameObject* car = CreateCarBody(name, type);
    CarMove* move = car->GetComponent<CarMove>();
    move->startPosLen = startLen;
    move->xOffset = xOffset;
    car->AddComponent<PropControl>()->isPlayer = type == CarMove::CarType::PlayerCar;
    car->AddComponent<CarParticleControl>();
    return car;
}

}  // namespace

RaceScene BuildRaceScene(const RaceSceneOptions& options) {
    RaceScene scene;
    engine::GameObject* manager = engine::GameObject::Create("Manager");
    scene.manager = engine::Handle<engine::GameObject>(manager);
    manager->AddComponent<GameData>();
    manager->AddComponent<AudioManger>();
    manager->AddComponent<DropItemManage>();
    manager->AddComponent<GamePlayerUIControllor>();
    manager->AddComponent<MissionBoard>();
    scene.controller = engine::Handle<GameController>(manager->AddComponent<GameController>());

    engine::GameObject* camera = engine::GameObject::Create("MainCamera");
    camera->AddComponent<CarCameraFollow>();

    engine::GameObject* roadObject = engine::GameObject::Create("RoadPath");
    scene.road = engine::Handle<RoadPathManager>(roadObject->AddComponent<RoadPathManager>());

    engine::GameObject* cars = engine::GameObject::Create("Car");
    engine::GameObject* player =
        CreateRacingCar("PlayerCar", CarMove::CarType::PlayerCar, options.playerStartLen, options.playerXOffset);
    player->transform().SetParent(&cars->transform(), true);
    player->AddComponent<PlayerCarControl>();
    if (options.autopilot) player->AddComponent<RaceAutopilot>();
    scene.playerSlot = engine::Handle<engine::GameObject>(player);

    for (int i = 0; i < 4; ++i) {
        engine::GameObject* slot = CreateRacingCar("OpponentCar" + std::to_string(i), CarMove::CarType::OpponentCar,
                                                   options.opponentStartLen, CarManager::kSlotOffsets[i]);
        slot->transform().SetParent(&cars->transform(), true);
        slot->AddComponent<OpponenetCarControl>();
        scene.opponentSlots.emplace_back(slot);
    }

    engine::GameObject* directorObject = engine::GameObject::Create("CarManager");
    directorObject->transform().SetParent(&manager->transform(), true);
    CarManager* director = directorObject->AddComponent<CarManager>();
    director->playerCarTrans = scene.playerSlot;
    director->opponentCarTrans = scene.opponentSlots;
    scene.director = engine::Handle<CarManager>(director);
    return scene;
}

}  // namespace zk
