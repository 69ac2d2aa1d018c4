/*
 * Checks how an AI opponent picks a new lateral offset when cars stand beside or ahead of it. Each
 * test puts a stationary opponent at track distance 100 and parks box blockers around it. It then
 * either calls ChangeOffsetRand directly or steps the world so that the driver decides for itself.
 * The outcome is read from the opponent's CarMove, through isChangeXOffset and targetOffset.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "race/OpponenetCarControl.h"
#include "tests/race/RaceTestScene.h"

namespace {

using engine::Vec3;
using zk::CarMove;
using Type = zk::CarMove::CarType;

class Opponent : public race_test::RaceWorld {
protected:
    zk::OpponenetCarControl* AddOpponent(float len, float x) {
        CarMove* car = AddCar("opponent", Type::OpponentCar, len, x);
        car->speed = car->maxSpeed = 0.0f;  // stays where it is placed
        auto* driver = car->gameObject()->AddComponent<zk::OpponenetCarControl>();
        driver->Init();
        return driver;
    }
    // A parked car (a plain box on the car layer) at a track distance and offset.
    engine::GameObject* Block(float len, float x) {
        engine::GameObject* go = engine::GameObject::Create("blocker");
        go->SetLayer(zk::kItemCarLayer);
        go->SetTag(zk::kItemCarTag);
        // The lift of 0.8 is half the box height set below.
        go->transform().SetPosition(road->GetPointByLen(len, x) + Vec3(0, 0.8f, 0));
        // The heading comes from two points one unit apart at the same offset, so the box follows
        // the curve of the track.
        go->transform().SetRotation(engine::LookRotation(road->GetPointByLen(len + 1.0f, x) - road->GetPointByLen(len, x)));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = Vec3(2.0f, 1.6f, 4.0f);
        return go;
    }
};

TEST_F(Opponent, BothSidesBlockedStaysInLane) {
    zk::OpponenetCarControl* driver = AddOpponent(100.0f, 0.0f);
    Block(100.0f, 4.0f);
    Block(100.0f, -4.0f);
    // The choice is random, so ten fixed seeds are tried and none may start a change.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::Seed(seed);
        driver->ChangeOffsetRand();
        EXPECT_FALSE(driver->carMove->isChangeXOffset) << seed;
    }
}

TEST_F(Opponent, BlockedOnOneSideMovesToTheOther) {
    struct Case {
        float blockAt;
        float sign;
    };
    // Left is positive offset; a car on the left sends the opponent right.
    for (auto [blockAt, sign] : {Case{4.0f, -1.0f}, Case{-4.0f, 1.0f}}) {
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            zk::OpponenetCarControl* driver = AddOpponent(100.0f, 0.0f);
            engine::GameObject* blocker = Block(100.0f, blockAt);
            engine::Random::Seed(seed);
            driver->ChangeOffsetRand();
            // The opponent starts at offset 0, so the target is the step itself. Multiplying by
            // the sign folds both cases into one range: a target of -3 with the blocker at 4 gives
            // 3.
            const float step = driver->carMove->targetOffset * sign;
            EXPECT_GE(step, 2.0f) << blockAt << " seed " << seed;
            EXPECT_LE(step, 4.0f) << blockAt << " seed " << seed;
            // Both are switched off because the next pass places a new pair at the same distance,
            // where leftovers could block it.
            driver->gameObject()->SetActive(false);
            blocker->SetActive(false);
        }
    }
}

TEST_F(Opponent, ChangeAtTheLimitEndsAtTheLimit) {
    zk::OpponenetCarControl* driver = AddOpponent(100.0f, 17.0f);
    Block(100.0f, 13.0f);  // only the right side is taken: the opponent must go left
    engine::Random::Seed(3);
    driver->ChangeOffsetRand();
    // A step of 2 to 4 from 17 would reach 19 to 21, so the target is held at 18.
    EXPECT_FLOAT_EQ(driver->carMove->targetOffset, 18.0f);
}

TEST_F(Opponent, DebugLogsTheBlockedSides) {
    zk::OpponenetCarControl* driver = AddOpponent(100.0f, 0.0f);
    Block(100.0f, 4.0f);
    driver->isDebug = true;
    engine::LogCapture log;
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    driver->ChangeOffsetRand();
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    // The left side is printed first: the blocker at +4 gives True, the free right side False.
    EXPECT_TRUE(log.Contains("checkOffsetRand True False"));
}

TEST_F(Opponent, CarAheadTriggersAChangeOnTheFourthStep) {
    zk::OpponenetCarControl* driver = AddOpponent(100.0f, 0.0f);
    EXPECT_FALSE(driver->IsBlockedAhead());
    Block(106.0f, 0.5f);
    EXPECT_TRUE(driver->IsBlockedAhead());
    engine::Random::Seed(1);
    Step(3);
    EXPECT_FALSE(driver->carMove->isChangeXOffset);
    Step(1);
    EXPECT_TRUE(driver->carMove->isChangeXOffset);
}

TEST_F(Opponent, NothingWithinTenUnitsIsNotBlocked) {
    zk::OpponenetCarControl* driver = AddOpponent(100.0f, 0.0f);
    // This box is 16 ahead and 4 long, so its near face is still about 14 away.
    Block(116.0f, 0.0f);
    // Near enough ahead, but 6 to the side, which leaves its 2-wide box clear of the lane.
    Block(106.0f, 6.0f);
    EXPECT_FALSE(driver->IsBlockedAhead());
}

TEST_F(Opponent, RandomChangesStartAfterSixSeconds) {
    zk::OpponenetCarControl* driver = AddOpponent(100.0f, 0.0f);
    engine::Random::Seed(5);
    // 290 steps of 0.02 s make 5.8 s, just short of the first allowed change.
    Step(290);
    EXPECT_FALSE(driver->carMove->isChangeXOffset);
    Step(310);  // 6 s plus at most 6 s
    // A change may already have finished by now, which clears the flag, so a shifted offset counts
    // as well.
    EXPECT_TRUE(driver->carMove->isChangeXOffset || driver->carMove->xOffset != 0.0f);
}

}  // namespace
