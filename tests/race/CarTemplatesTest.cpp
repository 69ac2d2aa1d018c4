#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Templates.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/RaceScene.h"

namespace {

using zk::CarMove;

TEST(CarTemplates, EveryCarTemplateIsSound) {
    const auto names = engine::Templates::List("Cars");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const auto problems = engine::Templates::Validate(name);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
    }
}

// What the race reads from a car: its kind, a trigger box tagged and layered as a car, a body.
void ExpectCarBody(engine::GameObject* car, CarMove::CarType type, const std::string& what) {
    ASSERT_NE(car, nullptr) << what;
    EXPECT_EQ(car->tag(), zk::kItemCarTag) << what;
    EXPECT_EQ(car->layer(), zk::kItemCarLayer) << what;
    const CarMove* move = car->GetComponent<CarMove>();
    ASSERT_NE(move, nullptr) << what;
    EXPECT_EQ(move->carType, type) << what;
    const auto* box = car->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << what;
    EXPECT_TRUE(box->isTrigger) << what;
    EXPECT_NE(car->GetComponent<engine::Rigidbody>(), nullptr) << what;
}

TEST(CarTemplates, SlotsCarryTheirDrivers) {
    engine::Runtime runtime;
    engine::GameObject* player = zk::InstantiateCar("PlayerCar");
    ExpectCarBody(player, CarMove::CarType::PlayerCar, "PlayerCar");
    EXPECT_NE(player->GetComponent<zk::PlayerCarControl>(), nullptr);
    ASSERT_NE(player->GetComponent<zk::PropControl>(), nullptr);
    EXPECT_TRUE(player->GetComponent<zk::PropControl>()->isPlayer);

    engine::GameObject* opponent = zk::InstantiateCar("OpponentCar");
    ExpectCarBody(opponent, CarMove::CarType::OpponentCar, "OpponentCar");
    EXPECT_NE(opponent->GetComponent<zk::OpponenetCarControl>(), nullptr);
    ASSERT_NE(opponent->GetComponent<zk::PropControl>(), nullptr);
    EXPECT_FALSE(opponent->GetComponent<zk::PropControl>()->isPlayer);
}

TEST(CarTemplates, TrafficCarsAreSlowItemsWithTheirIds) {
    engine::Runtime runtime;
    for (const zk::TrafficCarKind& kind : zk::TrafficCarKinds()) {
        engine::GameObject* car = zk::CreateTrafficCar(kind);
        ExpectCarBody(car, CarMove::CarType::NormalCar, kind.name);
        EXPECT_FALSE(car->activeSelf()) << kind.name << " waits to be placed";
        const auto* item = car->GetComponent<zk::NormalCarItem>();
        ASSERT_NE(item, nullptr) << kind.name;
        EXPECT_EQ(item->id, kind.id) << kind.name;
        const CarMove* move = car->GetComponent<CarMove>();
        EXPECT_GT(move->maxSpeed, 5.0f) << kind.name;
        EXPECT_LT(move->maxSpeed, 25.0f) << kind.name << " must stay slower than the racing cars";
        EXPECT_EQ(move->speed, move->maxSpeed) << kind.name << " starts at cruising speed";
        EXPECT_EQ(car->GetComponent<zk::PropControl>(), nullptr) << kind.name;
    }
}

}  // namespace
