/*
 * Checks that the templates for cars, heroes and mechas are sound and carry the components the
 * race looks up. Templates are first validated by name, which yields a list of problems, or
 * instantiated so that their tags, components and children can be read. One helper holds the
 * checks shared by the player, opponent and traffic cars, and the tests add what sets each kind
 * apart. Objects are instantiated while a Runtime declared at the top of the test is alive.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "items/PropControl.h"
#include "race/AnimatorManager.h"
#include "race/CarMove.h"
#include "race/MechaAnimatorManager.h"
#include "race/ModelAnimatorController.h"
#include "race/NormalCarItem.h"
#include "race/OpponenetCarControl.h"
#include "race/PlayerCarControl.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RaceScene.h"
#include "tables/ModelData.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using zk::CarMove;

TEST(CarTemplates, EveryCarTemplateIsSound) {
    const auto names = engine::Templates::List("Cars");
    // Without this check an empty list would let the loop below pass having validated nothing.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const auto problems = engine::Templates::Validate(name);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
    }
}

// What the race reads from a car: its kind, a trigger box tagged and layered as a car, a body.
void ExpectCarBody(engine::GameObject* car, CarMove::CarType type, const std::string& what) {
    // A failed ASSERT returns from this helper alone, and the calling test goes on with its next
    // line. Within the helper, the lines after it can rely on the pointer.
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
    // Both racing slots carry a PropControl; this flag is what tells the player's from the
    // opponent's.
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
        // Traffic cars are created inactive, so whoever places one has to activate it.
        EXPECT_FALSE(car->activeSelf()) << kind.name << " waits to be placed";
        const auto* item = car->GetComponent<zk::NormalCarItem>();
        ASSERT_NE(item, nullptr) << kind.name;
        EXPECT_EQ(item->id, kind.id) << kind.name;
        const CarMove* move = car->GetComponent<CarMove>();
        // Both bounds are exclusive: a traffic car's top speed must lie strictly between 5 and 25.
        EXPECT_GT(move->maxSpeed, 5.0f) << kind.name;
        EXPECT_LT(move->maxSpeed, 25.0f) << kind.name << " must stay slower than the racing cars";
        // Exact comparison of floats is intended: the starting speed has to be the same value as
        // maxSpeed, not merely close to it.
        EXPECT_EQ(move->speed, move->maxSpeed) << kind.name << " starts at cruising speed";
        // A traffic car has no PropControl at all, unlike the player and opponent slots, so code
        // that handles cars of any kind must expect a null here.
        EXPECT_EQ(car->GetComponent<zk::PropControl>(), nullptr) << kind.name;
    }
}

// Every hero of the table can race: its model names lead to templates that build cleanly, the hero
// with its animator, controller, manager, body, rider and four wheels, the mecha with its own.
TEST(CharacterTemplates, EveryHeroOfTheTableHasItsHeroAndMechaModel) {
    // The root is set before the model table is fetched and the templates are looked up below.
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    // Declared before the runtime, so it is destroyed after it: locals go in reverse order of
    // declaration.
    const zk::test::CleanWorld world;
    engine::Runtime runtime;
    zk::ModelData& models = zk::ModelData::Instance();
    int heroes = 0;
    // Ids follow type * 100 + 1, giving 101, 201 and so on, and the loop ends at the first id
    // without a PrefabName. A gap in the table would therefore hide the heroes after it, which the
    // count at the end of the test would reveal.
    for (int type = 1; models.HasProperty("PrefabName", std::to_string(type * 100 + 1)); ++type, ++heroes) {
        const int id = type * 100 + 1;
        for (const std::string& name : {models.GetPrefabName(id), models.GetMechaPrefabName(id)}) {
            const std::vector<std::string> problems = engine::Templates::Validate("Characters/" + name);
            EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
        }
        engine::GameObject* hero = engine::Templates::Instantiate("Characters/" + models.GetPrefabName(id));
        ASSERT_NE(hero, nullptr) << id;
        // The instance must bear the bare model name, without the "Characters/" prefix used to
        // find the template.
        EXPECT_EQ(hero->name(), models.GetPrefabName(id)) << "the controller finds the model's clips by this name";
        EXPECT_NE(hero->GetComponent<engine::Animator>(), nullptr) << id;
        EXPECT_NE(hero->GetComponent<zk::ModelAnimatorController>(), nullptr) << id;
        EXPECT_NE(hero->GetComponent<zk::AnimatorManager>(), nullptr) << id;
        EXPECT_NE(hero->FindChild("che"), nullptr) << id;
        EXPECT_NE(hero->FindChild("Hero"), nullptr) << id;
        // Four is the number the wheel effects depend on: a car without four wheels gets no traces
        // or sparks.
        EXPECT_EQ(hero->GetComponentsInChildren<zk::PlayerWheelsRotation>(true).size(), 4u) << id;
        engine::GameObject* mecha = engine::Templates::Instantiate("Characters/" + models.GetMechaPrefabName(id));
        ASSERT_NE(mecha, nullptr) << id;
        EXPECT_EQ(mecha->name(), models.GetMechaPrefabName(id));
        EXPECT_NE(mecha->GetComponent<zk::MechaAnimatorManager>(), nullptr) << id;
        EXPECT_NE(mecha->GetComponent<engine::Animator>(), nullptr) << id;
        // The car's wheel effects count the wheels of the whole car: the mecha must bring none.
        EXPECT_TRUE(mecha->GetComponentsInChildren<zk::PlayerWheelsRotation>(true).empty()) << id;
    }
    // Pins the table to heroes 101 to 501. It also fails if the loop ended early or never ran, so
    // adding a hero means raising this number.
    EXPECT_EQ(heroes, 5);
}

}  // namespace
