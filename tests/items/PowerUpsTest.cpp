/*
 * Plays out the power-ups in a real two-car race whose cars are parked by hand. The fixture builds
 * the scene, starts the session and sets up the director; tests then use props through
 * PropControl, step the runtime and read flags, pooled objects and the hits in the report. A
 * parameterised suite crosses the weapons with the victim's guards and both shooters, while the
 * single tests look at durations, pauses, refreshes, pooling and cars that must not affect each
 * other.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Scenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/resources/PoolManager.h"
#include "items/CreatePropManager.h"
#include "items/PropControl.h"
#include "items/weapons/Droppers.h"
#include "items/weapons/Projectiles.h"
#include "items/weapons/Wearables.h"
#include "player/GameData.h"
#include "player/RaceSelection.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/RaceScene.h"
#include "tests/support/game/CleanWorld.h"

namespace {

using zk::CarMove;
using zk::PropControl;
using zk::PropType;

// A two-car race on level 1's track with the track items left out: the shooter is the player's
// car, the other an opponent; both stand still where the test puts them and the race runs.
class PowerUps : public ::testing::Test {
protected:
    PowerUps() {
        // The selection is installed before the scene is built, so that whatever asks for it
        // during the build already finds car 101 on level 1.
        zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, 1, false}; });
        zk::RaceSceneOptions options;
        options.addManagerParts = zk::AddRaceManagerParts;
        scene = zk::BuildRaceScene(options);
        if (auto* props = zk::CreatePropManager::Instance()) props->gameObject()->SetActive(false);
        director = scene.director.Get();
        session = zk::GameData::Instance();
        session->Init(101, 1);
        // The session was initialised by hand just above, so the controller is told not to do it
        // again at its start.
        scene.controller->initSessionOnStart = false;
        scene.controller->StartGo();
        director->isTest = true;
        director->gameLevelModel = zk::GameLevelModel::Rank;
        director->playerCarID = 101;
        // The cars, the level and the mode have to be in place before SetUp, which builds
        // carMoveList from them. The player's car comes out at index 0 and the opponent's at index
        // 1, and the tests rely on that order.
        director->opponnetCarIDList = {201};
        director->curLevel = 1;
        // ASSERT cannot be used in a constructor, so a failed set-up is only recorded, along with
        // the director's own error text, and construction goes on.
        EXPECT_TRUE(director->SetUp()) << director->lastError();
        for (auto& car : director->carMoveList) Park(*car, 100.0f, 0.0f);
        session->SetIsPause(false);
    }
    // The source is static and would otherwise carry over into tests of other fixtures.
    ~PowerUps() override { zk::RaceSelection::SetSource({}); }

    // Standing still but running, so that running-only hits count.
    static void Park(CarMove& car, float len, float offset) {
        car.moveLen = car.startPosLen = len;
        car.xOffset = offset;
        car.speed = 0.0f;
        car.acceleration = 0.0f;
        car.isRunning = true;
    }
    CarMove& Car(std::size_t i) { return *director->carMoveList.at(i); }
    PropControl& Props(std::size_t i) { return *Car(i).GetComponent<PropControl>(); }
    // Half a step is added before the cut to a whole number, so a division that comes out a hair
    // too low does not lose a step: 4.9999 still gives 5.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Runtime::kFixedDelta + 0.5f); ++i)
            runtime.Step(engine::Runtime::kFixedDelta);
    }
    // Every live component of the type on the scene's objects.
    template <typename T>
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (engine::GameObject* root : engine::Runtime::Current().scenes().ActiveScene()->GetRootGameObjects())
            for (T* t : root->GetComponentsInChildren<T>()) out.push_back(t);
        return out;
    }

    // Members are destroyed in reverse order, so the scene and the runtime are gone before this
    // one ends. Keep it declared first.
    zk::test::CleanWorld world;
    engine::Runtime runtime;
    zk::RaceScene scene;
    zk::CarManager* director = nullptr;
    zk::GameData* session = nullptr;
};

enum class Guard { None, Shield, Invincible, OutOfReach };

struct WeaponCase {
    PropType prop;
    float victimAhead;    // track distance from the shooter
    float victimOffset;   // lateral offset; the shooter drives at 0
    float seconds;        // how long the weapon has to land
    bool hurtsInvincible; // lands on an invincible car
    float outOfReach;     // where the weapon cannot reach
    // It defaults to false so that only the row with several blows has to name it.
    bool volley = false;  // several blows: a shield takes only the first
};

const std::vector<WeaponCase>& WeaponCases() {
    // The red shell's victim stands 6 to the side because a volley fired from the middle of the
    // road takes the lanes -6, 0 and 6. The list is static, so the reference handed to the suite
    // stays valid.
    static const std::vector<WeaponCase> cases = {
        {PropType::Missile, 40.0f, 0.0f, 2.0f, false, -200.0f},
        {PropType::GreenTurtleShell, 40.0f, 0.0f, 2.0f, false, -200.0f},
        {PropType::RedTurtleShell, 40.0f, 6.0f, 2.0f, false, -200.0f},
        {PropType::Mine, 50.0f, 0.0f, 2.0f, false, 300.0f},
        {PropType::FlyBmob, 145.0f, 0.0f, 1.2f, false, -300.0f, true},
        {PropType::Mushroom, 3.0f, 0.0f, 0.5f, false, 300.0f},
        {PropType::FireBall, 3.0f, 0.0f, 0.5f, true, 300.0f},
        {PropType::Gloves, 3.0f, 0.0f, 0.5f, false, 300.0f},
        {PropType::Lighting, 300.0f, 0.0f, 1.5f, false, 9999.0f},
        {PropType::CuttleFish, 300.0f, 0.0f, 0.5f, true, 9999.0f},
    };
    return cases;
}

class WeaponHits : public PowerUps, public ::testing::WithParamInterface<std::tuple<WeaponCase, Guard, bool>> {};

TEST_P(WeaponHits, TheTargetIsHitUnlessItIsGuardedOrOutOfReach) {
    const auto [c, guard, playerFires] = GetParam();
    // Index 0 is the player's car, so the flag swaps the roles of the same two cars.
    const std::size_t shooter = playerFires ? 0 : 1, victim = playerFires ? 1 : 0;
    const float victimLen = guard == Guard::OutOfReach ? (c.outOfReach > 1000.0f ? -1.0f : 100.0f + c.outOfReach)
                                                       : 100.0f + c.victimAhead;
    if (victimLen < 0.0f) {
        // Lightning and ink reach every car: there is no out of reach for them.
        SUCCEED();
        return;
    }
    Park(Car(victim), victimLen, c.victimOffset);
    // A few steps pass before the shot, so the victim has settled in its new place when the weapon
    // looks for it.
    Run(0.1f);
    // Ten seconds outlast every weapon's time in the table, at most 2 s, so a shield that is gone
    // afterwards was taken by the hit and did not run out.
    if (guard == Guard::Shield) Props(victim).StartShield(10.0f);
    // This lasts about 3.4 s, also longer than any weapon gets to land.
    if (guard == Guard::Invincible) Props(victim).StartInvincible();
    Props(shooter).UsePropByType(c.prop);
    Run(c.seconds);
    const int hits = world.Report().HitsOn(Car(victim).carId);
    const std::string what = std::string(zk::PropTypeName(zk::ToId(c.prop))) + (playerFires ? " by the player" : " by an opponent");
    switch (guard) {
    // At least one hit, not exactly one, because a volley may land more than once on an open car.
    case Guard::None: EXPECT_GE(hits, 1) << what; break;
    case Guard::Shield:
        // The first blow of a volley removes the shield, so one later blow may count; a single
        // weapon must leave no hit at all.
        EXPECT_LE(hits, c.volley ? 1 : 0) << what;
        EXPECT_FALSE(Props(victim).isShield) << what << ": the shield took the hit";
        break;
    // The count is exact: fire and ink get through once, the other weapons not at all.
    case Guard::Invincible: EXPECT_EQ(hits, c.hurtsInvincible ? 1 : 0) << what; break;
    case Guard::OutOfReach: EXPECT_EQ(hits, 0) << what; break;
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<WeaponCase, Guard, bool>>& info) {
    // The guard's number is the index here, so this order has to follow the Guard enum. A new
    // guard needs an entry in both, or the lookup runs past the end.
    static const char* guards[] = {"Open", "Shielded", "Invincible", "OutOfReach"};
    const auto& [c, guard, player] = info.param;
    return std::string(zk::PropTypeName(zk::ToId(c.prop))) + guards[static_cast<int>(guard)] + (player ? "ByPlayer" : "ByOpponent");
}

// Ten weapons, four guards and two shooters make 80 tests, and a new row in WeaponCases adds eight
// more by itself. The name function has to give each combination its own name, as the test
// framework demands.
INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponHits,
                         ::testing::Combine(::testing::ValuesIn(WeaponCases()),
                                            ::testing::Values(Guard::None, Guard::Shield, Guard::Invincible, Guard::OutOfReach),
                                            ::testing::Bool()),
                         CaseName);

TEST_F(PowerUps, BoostsAndTheShieldRunTheirTimeOnTheShootersOwnCar) {
    struct Case {
        PropType prop;
        bool PropControl::*flag;
        float seconds;
    };
    // The times are read from the session, so retuning a duration does not break the test. The
    // flag is a pointer to a member, which lets one loop check four different fields.
    const Case cases[] = {
        {PropType::SpeedUp, &PropControl::isSpeedUp, session->SpeedUpTime},
        {PropType::SpeedAdd, &PropControl::isSpeedAdd, session->SpeedAddTime},
        {PropType::Shield, &PropControl::isShield, session->ShieldTime},
        {PropType::ShapeShift, &PropControl::isShapeShift, session->ShapeTime},
    };
    for (const Case& c : cases) {
        PropControl& me = Props(0);
        me.UsePropByType(c.prop);
        EXPECT_TRUE(me.*c.flag) << zk::PropTypeName(zk::ToId(c.prop));
        session->SetIsPause(true);
        // The pause lasts a second longer than the boost, so a timer that ignored it would have
        // cleared the flag by now.
        Run(c.seconds + 1.0f);
        EXPECT_TRUE(me.*c.flag) << zk::PropTypeName(zk::ToId(c.prop)) << ": paused time does not count";
        session->SetIsPause(false);
        Run(c.seconds + 2.5f);
        EXPECT_FALSE(me.*c.flag) << zk::PropTypeName(zk::ToId(c.prop));
    }
}

TEST_F(PowerUps, ASpeedUpStrikesEveryOtherCarAndMakesItsOwnerImmune) {
    Park(Car(1), 130.0f, 0.0f);
    Props(1).StartShield(10.0f);
    Props(0).UsePropByType(PropType::SpeedUp);
    // No step has run since the use, so the strike takes effect within the call itself.
    EXPECT_TRUE(Car(1).isLighting) << "the strike passes the shield";
    EXPECT_TRUE(Props(1).isShield);
    Props(0).MissileHit();
    // The boost is still on, and the missile's hit on its owner is not even reported.
    EXPECT_EQ(world.Report().HitsOn(Car(0).carId), 0);
}

TEST_F(PowerUps, ASecondShieldOnlyRenewsTheTimeAndUsesThatStartNothingAreNotCounted) {
    Props(0).UsePropByType(PropType::Shield);
    Run(1.0f);
    Props(0).UsePropByType(PropType::Shield);
    // A second of the first shield was used up, and the renewal puts the full time back instead of
    // adding to what was left.
    EXPECT_FLOAT_EQ(Props(0).shieldTime, session->ShieldTime);
    EXPECT_EQ(session->itemUseCount(), 1);
    Props(0).UsePropByType(static_cast<PropType>(99));
    // The count stays at one, from the first shield: neither the renewal nor the value 99 raised
    // it.
    EXPECT_EQ(session->itemUseCount(), 1);
}

TEST_F(PowerUps, AHitOnACarStartsItsInvincibilityWhichOnlyFireAndInkPass) {
    Props(1).MissileHit();
    EXPECT_TRUE(Props(1).isInvincible);
    Props(1).MineHit();
    Props(1).FireBallHit();
    Props(1).CuttleFishHit();
    // Four blows, three hits: the missile lands and starts the invincibility, the mine is turned
    // away, and the fireball and the ink pass.
    EXPECT_EQ(world.Report().HitsOn(Car(1).carId), 3);
    Run(3.6f);
    EXPECT_FALSE(Props(1).isInvincible) << "0.8 s, then 2.6 s of countdown";
}

TEST_F(PowerUps, InkAloneOnTheRoadIsUsedUpOnNobody) {
    Car(1).gameObject()->SetActive(false);
    // The opponent is also taken off the director's list, which leaves the shooter as its only
    // entry. The empty report then shows that the ink does not fall on its own user either.
    director->carMoveList.resize(1);
    Props(0).UsePropByType(PropType::CuttleFish);
    EXPECT_TRUE(world.Report().hits.empty());
}

TEST_F(PowerUps, ARedVolleySpreadsAcrossTheRoadFromWhereItIsFired) {
    struct Case {
        float from;
        std::vector<float> lanes;
    };
    // From the middle the three lanes lie 6 apart on both sides. From 15 the whole fan shifts
    // inwards, with its centre at 9, so that its outer shell flies at 15 and not beyond; from -15
    // it is the mirror image.
    for (const Case& c : {Case{15.0f, {3, 9, 15}}, Case{-15.0f, {-15, -9, -3}}, Case{0.0f, {-6, 0, 6}}}) {
        Park(Car(0), 100.0f, c.from);
        Park(Car(1), -500.0f, 0.0f);
        // Clears the shells of the previous pass, which would otherwise be counted with the new
        // ones.
        engine::Pools().Get(PropControl::kItemPoolName).DespawnAll();
        Props(0).UsePropByType(PropType::RedTurtleShell);
        std::vector<float> lanes;
        for (auto* shell : Live<zk::TurtleShellBehaviour>())
            if (shell->isFlying) lanes.push_back(shell->xOffset);
        // The search returns the shells in scene order, which says nothing about their lanes.
        std::sort(lanes.begin(), lanes.end());
        EXPECT_EQ(lanes, c.lanes) << c.from;
    }
}

TEST_F(PowerUps, ProjectilesAndPeelsLeaveTheRoadAfterTheirLifetimeAndWaitWhilePaused) {
    Park(Car(1), -500.0f, 0.0f);
    struct Case {
        PropType prop;
        float lifetime;
    };
    for (auto [prop, lifetime] : {Case{PropType::Missile, 6.0f}, Case{PropType::GreenTurtleShell, 8.0f}, Case{PropType::BananaPeel, 30.0f}}) {
        engine::Pool& pool = engine::Pools().Get(PropControl::kItemPoolName);
        pool.DespawnAll();
        // Nothing ahead: a shell or missile runs out its range or its time; the peel just lies.
        Props(0).UsePropByType(prop);
        ASSERT_EQ(pool.SpawnedCount(), 1) << zk::PropTypeName(zk::ToId(prop));
        session->SetIsPause(true);
        // For the missile this means 7 s paused and then 6.5 s running: if paused time counted, it
        // would be gone at the first check.
        Run(lifetime + 1.0f);
        EXPECT_EQ(pool.SpawnedCount(), 1) << zk::PropTypeName(zk::ToId(prop)) << ": waits while paused";
        session->SetIsPause(false);
        Run(lifetime + 0.5f);
        EXPECT_EQ(pool.SpawnedCount(), 0) << zk::PropTypeName(zk::ToId(prop));
    }
}

TEST_F(PowerUps, APooledMissileFiredTwiceFliesTheSameBothTimes) {
    Park(Car(1), -500.0f, 0.0f);
    std::vector<float> flights;
    for (int i = 0; i < 2; ++i) {
        // The shooter goes back to the same start each time, since the distance flown can only be
        // compared from equal positions.
        Park(Car(0), 100.0f, 0.0f);
        Props(0).UsePropByType(PropType::Missile);
        Run(1.0f);
        auto missiles = Live<zk::MissileBehaviour>();
        ASSERT_EQ(missiles.size(), 1u);
        flights.push_back(missiles[0]->moveLen);
        // Sends the missile back to the pool so that the second shot can take it up again. State
        // left from the first flight, such as its age or its distance, would show as a different
        // moveLen.
        engine::Pools().Get(PropControl::kItemPoolName).DespawnAll();
    }
    EXPECT_FLOAT_EQ(flights[0], flights[1]);
}

TEST_F(PowerUps, TheMushroomsVolumeGoesWithTheGrowthAndARefreshKeepsOneCountdown) {
    Props(0).UsePropByType(PropType::Mushroom);
    Run(1.0f);
    Props(0).StartMushroom(session->MushroomTime);
    EXPECT_FLOAT_EQ(Props(0).mushroomTime, session->MushroomTime);
    engine::Pool& pool = engine::Pools().Get(PropControl::kItemPoolName);
    // The refresh has to reuse the volume already on the car; a second one would run its own
    // countdown beside the first.
    EXPECT_EQ(pool.SpawnedCount("Items/MushroomBehaviour"), 1);
    Props(0).StartShapeShift(5.0f);
    EXPECT_FALSE(Props(0).isMushroom);
    // The flag falls within the call, but the volume is only checked after a few steps have let it
    // go.
    Run(0.1f);
    EXPECT_EQ(pool.SpawnedCount("Items/MushroomBehaviour"), 0) << "the mecha form ends the mushroom and its volume";
}

TEST_F(PowerUps, OnlyThePlayersFlyBombsOpenTheRoadWithTheBoostGroup) {
    zk::CreatePropManager* props = zk::CreatePropManager::Instance();
    ASSERT_NE(props, nullptr);
    props->gameObject()->SetActive(true);
    // The fixture had switched the manager off. It gets a moment to lay out its usual content
    // first, or that content would be mistaken for the boost group.
    Run(0.2f);
    const auto before = props->itemContentList.size();
    // The opponent fires first because its use must change nothing, which lets the same starting
    // count serve for the player's use as well.
    Props(1).UsePropByType(PropType::FlyBmob);
    EXPECT_EQ(props->itemContentList.size(), before);
    Props(0).UsePropByType(PropType::FlyBmob);
    EXPECT_GT(props->itemContentList.size(), before);
}

TEST_F(PowerUps, AnOpponentFiresWhatItIsGivenWithinAFewSeconds) {
    Park(Car(0), -500.0f, 0.0f);
    // GetProp only hands the prop over. The opponent has to decide by itself to use it, and an id
    // of 0 afterwards means that its slot is empty again.
    Props(1).GetProp(zk::ToId(PropType::Shield));
    Run(3.0f);
    EXPECT_EQ(Props(1).curHavePropId, 0);
    EXPECT_TRUE(Props(1).isShield);
}

}  // namespace

namespace {

TEST_F(PowerUps, ASecondFireballRestartsTheOneCountdownOnTheCar) {
    Park(Car(1), -500.0f, 0.0f);
    Props(0).StartFireBall(2.0f);
    Run(1.5f);
    Props(0).StartFireBall(2.0f);
    auto fires = Live<zk::FireBallBehaviour>();
    ASSERT_EQ(fires.size(), 1u) << "one fireball on the car";
    Run(1.0f);
    // The first use would have ended 0.5 s ago, at 2.0 s; counted from the second one, a second is
    // still left.
    EXPECT_TRUE(Props(0).isFireBall) << "the second use started the time again";
    Run(1.2f);
    // It is now 2.2 s since the second use, so the one countdown has run out and has taken the
    // fireball with it.
    EXPECT_FALSE(Props(0).isFireBall);
    EXPECT_TRUE(Live<zk::FireBallBehaviour>().empty());
}

// The fire circles its car half a turn a second, at 30 frames a second as at 60.
TEST_F(PowerUps, TheFireCirclesItsCarAtTheSamePaceAtAnyFrameRate) {
    Park(Car(1), -500.0f, 0.0f);
    Props(0).StartFireBall(5.0f);
    // One step before measuring, so that the fire is in place and turning when its first direction
    // is read.
    runtime.Step(1.0f / 30.0f);
    auto fires = Live<zk::FireBallBehaviour>();
    ASSERT_EQ(fires.size(), 1u);
    const engine::Transform& fire = fires[0]->transform();
    auto facing = [&] { return fire.localRotation() * engine::Vec3(0, 0, 1); };
    for (const int fps : {30, 60}) {
        const engine::Vec3 before = facing();
        for (int i = 0; i < fps / 2; ++i) runtime.Step(1.0f / static_cast<float>(fps));
        // Rounding can push the dot product slightly over 1, where acos gives no number, hence the
        // clamp. Half a second at 180 degrees a second is 90 degrees, made of 15 steps at 30
        // frames a second and of 30 steps at 60.
        const float turned = glm::degrees(std::acos(std::clamp(glm::dot(before, facing()), -1.0f, 1.0f)));
        EXPECT_NEAR(turned, 90.0f, 0.5f) << fps << " frames a second, half a second";
    }
}

TEST_F(PowerUps, EachCarBlinksOnItsOwnAfterAHit) {
    Props(0).MissileHit();
    Run(1.0f);  // both blinking past their first 0.8 s
    Props(1).MissileHit();
    Run(1.0f);
    // The first car was hit 2 s ago and the second 1 s ago, both within the roughly 3.4 s that the
    // invincibility lasts.
    EXPECT_TRUE(Props(0).isInvincible);
    EXPECT_TRUE(Props(1).isInvincible);
    // The tween's id ends in the object's index, which keeps the cars apart; under a shared id,
    // stopping or restarting one car's blink would reach the other's too.
    EXPECT_TRUE(engine::Tween::IsTweening("ChangeColorId" + std::to_string(Car(0).gameObject()->Id().index)))
        << "the second car's blink did not stop the first's";
}

}  // namespace
