/*
 * Tests one car's motion and its reactions: speed, steering, lane changes, laps, being thrown,
 * slipping or stunned, and contact with other cars. Cars are placed by distance along the road and
 * sideways offset, then either stepped or given a contact directly. The arithmetic is per 0.02 s
 * frame, and many expected values are a few frames of it worked out by hand. A locked lane change
 * is the state most contact tests look for, since a push uses the same targetOffset as steering.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "items/PropControl.h"
#include "race/CarManager.h"
#include "race/NormalCarItem.h"
#include "sound/AudioManger.h"
#include "tests/race/RaceEventRecorder.h"
#include "tests/race/RaceTestScene.h"

namespace {

using engine::Vec3;
using zk::CarMove;
using Type = zk::CarMove::CarType;

class Car : public race_test::RaceWorld {};

TEST_F(Car, GainsAccelerationPerStepAndSheds3xAfterABoost) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 0.0f);
    car->speed = 1.0f;
    car->acceleration = 0.1f;
    car->maxSpeed = car->origMaxSpeed = 30.0f;
    // 1 + 10 x 0.1 = 2. From there 30 is 280 steps away, so the 400 below also test that the climb
    // stops at the maximum.
    Step(10);
    EXPECT_NEAR(car->speed, 2.0f, 1e-4f);  // per step, not per second
    Step(400);
    EXPECT_FLOAT_EQ(car->speed, 30.0f);
    car->maxSpeed = 20.0f;
    Step(1);
    // Above the maximum a step takes off three times the acceleration: 30 - 0.3 = 29.7. About 33
    // more steps reach 20, where the speed must stop without dipping below.
    EXPECT_NEAR(car->speed, 29.7f, 1e-4f);
    Step(100);
    EXPECT_FLOAT_EQ(car->speed, 20.0f);
}

TEST_F(Car, MaximumSpeedUnderEachPowerUp) {
    struct Case {
        const char* what;
        bool speedUp, speedAdd, mushroom, shapeShift;
        float expected;
    };
    // Speed-up multiplies 30 by 2.5, the others by 1.5. They do not stack: speed-up with mushroom
    // stays at 75.
    const Case cases[] = {
        {"none", false, false, false, false, 30.0f},      {"speed-up", true, false, false, false, 75.0f},
        {"speed-add", false, true, false, false, 45.0f},  {"mushroom", false, false, true, false, 45.0f},
        {"shape-shift", false, false, false, true, 45.0f}, {"speed-up and mushroom", true, false, true, false, 75.0f},
    };
    CarMove* car = AddCar("car", Type::PlayerCar, 0.0f, 0.0f);
    car->origMaxSpeed = 30.0f;
    car->speed = 12.0f;
    for (const Case& c : cases) {
        zk::PropState* props = car->propCon.Get();
        props->isSpeedUp = c.speedUp;
        props->isSpeedAdd = c.speedAdd;
        props->isMushroom = c.mushroom;
        props->isShapeShift = c.shapeShift;
        EXPECT_FLOAT_EQ(car->SetMaxSpeed(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(car->speed, 12.0f) << c.what << ": the speed itself is left to climb";
    }
}

TEST_F(Car, TrafficWithoutPowerUpsIsNeverInvincible) {
    CarMove* traffic = AddCar("traffic", Type::NormalCar, 0.0f, 0.0f, false);
    EXPECT_FALSE(traffic->IsInvincible());
    traffic->origMaxSpeed = 15.0f;
    // With no power-up to raise it, the cap is origMaxSpeed itself.
    EXPECT_FLOAT_EQ(traffic->SetMaxSpeed(), 15.0f);
}

TEST_F(Car, SteeringRequestsAndLean) {
    struct Case {
        const char* what;
        float x;
        bool left, right;
        bool requests;
        float target, lean;
    };
    // Left raises the offset by 0.6 and leans by -5, right does the opposite. From 17.6 a step
    // left would end at 18.2, past the road limit of 18, so the request is refused and the car
    // does not lean either.
    const Case cases[] = {
        {"left at 0", 0.0f, true, false, true, 0.6f, -5.0f},
        {"right at 0", 0.0f, false, true, true, -0.6f, 5.0f},
        {"right wins over left", 0.0f, true, true, true, -0.6f, 5.0f},
        {"left at 17.6 is too near the edge", 17.6f, true, false, false, 0.0f, 0.0f},
        {"right at -17.6 is too near the edge", -17.6f, false, true, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CarMove* car = AddCar(c.what, Type::OpponentCar, 0.0f, c.x);
        car->isTurnLeft = c.left;
        car->isTurnRight = c.right;
        Step(1);
        EXPECT_EQ(car->isChangeXOffset, c.requests) << c.what;
        if (c.requests) {
            EXPECT_NEAR(car->targetOffset, c.x + c.target, 1e-5f) << c.what;
        }
        EXPECT_FLOAT_EQ(car->yMaxRotate, c.lean) << c.what;
        // Hidden so that the next case's car, placed at the same distance, does not touch it.
        car->gameObject()->SetActive(false);
    }
}

TEST_F(Car, LeanReturnsTowardZeroBy3) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 0.0f);
    car->yMaxRotate = 10.0f;
    Step(2);
    // 10 - 3 - 3 = 4.
    EXPECT_FLOAT_EQ(car->yMaxRotate, 4.0f);
}

TEST_F(Car, LaneChangeBeyondTheLimitStopsAtIt) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 10.0f);
    car->ChangeOffsetTo(40.0f, false);
    // Unlike steering, which refuses a target past the edge, a requested lane change is cut back
    // to the limit of 18.
    EXPECT_FLOAT_EQ(car->targetOffset, 18.0f);
    float highest = car->xOffset;
    for (int i = 0; i < 300 && car->isChangeXOffset; ++i) {
        Step(1);
        // The peak is kept because a car that overshot and came back would still pass the final
        // check.
        highest = std::max(highest, car->xOffset);
    }
    EXPECT_FALSE(car->isChangeXOffset);
    EXPECT_LE(highest, 18.0f);
    EXPECT_NEAR(car->xOffset, 18.0f, 0.2f);
}

TEST_F(Car, KnockBackCannotBeCutShort) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 0.0f);
    // The second argument locks the change: neither another request nor steering may replace the
    // target until it is done.
    car->ChangeOffsetTo(2.0f, true);
    car->ChangeOffsetTo(-6.0f, false);
    EXPECT_FLOAT_EQ(car->targetOffset, 2.0f);
    car->isTurnRight = true;
    Step(3);
    EXPECT_FLOAT_EQ(car->targetOffset, 2.0f);
    // A locked change moves at 35, above both caps that apply to an ordinary one.
    EXPECT_FLOAT_EQ(car->changeSpeed, 35.0f);
    EXPECT_GT(car->xOffset, 0.0f);
}

TEST_F(Car, LateralSpeedCapFollowsForwardSpeed) {
    for (auto [forward, cap] : {std::pair{44.9f, 10.0f}, std::pair{45.0f, 25.0f}}) {
        CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, -17.0f);
        // Speed equals its maximum and acceleration is zero, so the car stays exactly on its side
        // of the threshold at 45.
        car->speed = car->maxSpeed = forward;
        car->acceleration = 0.0f;
        car->ChangeOffsetTo(17.0f, false);
        // Thirty steps are 0.6 s; even at 25 a second that covers 15 of the 34 units, so the
        // change is still under way when its speed is read.
        Step(30);
        EXPECT_FLOAT_EQ(car->changeSpeed, cap) << forward;
        car->gameObject()->SetActive(false);
    }
}

TEST_F(Car, OneLapPerStepAtMost) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 0.0f);
    // Two and a half laps put the car on its third. The counter gains one lap a step, so it needs
    // two steps to get there and then stays.
    car->moveLen = road->pathLen * 2.5f;
    Step(1);
    EXPECT_EQ(car->circleCount, 2);
    Step(1);
    EXPECT_EQ(car->circleCount, 3);
    Step(1);
    EXPECT_EQ(car->circleCount, 3);
}

TEST_F(Car, StoppedCarKeepsItsClockUntilItFinishes) {
    engine::GameObject* directorObject = engine::GameObject::Create("Director");
    directorObject->SetActive(false);
    auto* director = directorObject->AddComponent<zk::CarManager>();
    directorObject->SetActive(true);
    // The finish line. At 50 the stopped car is still racing, so ten frames add 0.2 s to its
    // clock; at 100 it is finished and the clock must hold.
    director->totalPathLen = 100.0f;
    CarMove* car = AddCar("car", Type::OpponentCar, 50.0f, 0.0f);
    car->isRunning = false;
    Step(10);
    EXPECT_NEAR(car->runningTime, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(car->moveLen, 50.0f);
    car->moveLen = 100.0f;
    Step(10);
    EXPECT_TRUE(car->isFinish);
    EXPECT_NEAR(car->runningTime, 0.2f, 1e-5f);
}

TEST_F(Car, PausedRaceFreezesEverything) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 0.0f);
    session->SetIsPause(true);
    Step(20);
    EXPECT_EQ(car->moveLen, 0.0f);
    EXPECT_EQ(car->runningTime, 0.0f);
}

TEST_F(Car, FirstHeadingComesFromTheStartNotTheOrigin) {
    CarMove* car = AddCar("car", Type::OpponentCar, 400.0f, 5.0f);
    // The heading comes from the change of position, so the previous position has to be the start;
    // from the world origin the first heading could point anywhere.
    EXPECT_EQ(car->prePos, car->transform().position());
    Step(1);
    // The road's own direction here, taken from two points one unit apart at the same sideways
    // offset.
    const Vec3 along = glm::normalize(road->GetPointByLen(car->moveLen + 1.0f, 5.0f) - road->GetPointByLen(car->moveLen, 5.0f));
    EXPECT_GT(glm::dot(car->carMoveDir, along), 0.95f);
}

TEST_F(Car, HitsOnAHiddenCar) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 0.0f);
    car->gameObject()->SetActive(false);
    car->speed = 20.0f;
    // Throw, slip and lightning are ignored by a hidden car, which keeps its speed.
    car->CarExplode();
    car->CarSlip();
    car->CarLighting(2.0f);
    EXPECT_FALSE(car->isCarExplode);
    EXPECT_FALSE(car->isSliping);
    EXPECT_FLOAT_EQ(car->speed, 20.0f);
    car->CarVertigo(1.0f);  // a stun still applies
    EXPECT_FLOAT_EQ(car->speed, 0.0f);
}

TEST_F(Car, ThrownCarComesBackAtTheSameDistance) {
    CarMove* car = AddCar("car", Type::OpponentCar, 100.0f, 0.0f);
    Step(5);
    const float len = car->moveLen;
    const Vec3 before = car->transform().position();
    car->CarExplode();
    EXPECT_FALSE(car->isRunning);
    Step(3);
    EXPECT_GT(car->transform().position().y, before.y + 7.0f);
    int frames = 0;
    while (!car->isRunning && frames < 60) {
        Step(1);
        ++frames;
    }
    EXPECT_TRUE(car->isRunning);
    // 0.4 s is 20 frames, and three were already stepped above.
    EXPECT_GE(frames, 17);  // 0.4 s of tumbling
    EXPECT_FALSE(car->isCarExplode);
    // The throw moves only the body: the distance along the road is kept, so the car lands where
    // it left and starts again from a standstill.
    EXPECT_FLOAT_EQ(car->moveLen, len);
    EXPECT_FLOAT_EQ(car->speed, 0.0f);
    EXPECT_NEAR(car->transform().position().y, before.y, 0.5f);
}

// A thrown car tumbles half a turn over and a slipping car's model spins half a turn, whatever the
// frame rate: their turns are tuned per frame at 30 frames a second and scale with the frame.
TEST_F(Car, TumbleAndSlipTurnHalfATurnAtAnyFrameRate) {
    auto degreesBetween = [](Vec3 a, Vec3 b) {
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // no number, hence the clamp. Results lie between 0 and 180, so a turn of 195 reads as
        // 165.
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
    };
    for (const float fps : {30.0f, 50.0f, 60.0f}) {
        SCOPED_TRACE(fps);
        const float dt = 1.0f / fps;
        // The distance differs with the frame rate, 300, 500 and 600, so each round has its own
        // stretch of road.
        CarMove* car = AddCar("car", Type::OpponentCar, 10.0f * fps, 0.0f);
        engine::GameObject* model = engine::GameObject::Create("model");
        model->transform().SetParent(&car->transform(), false);
        // The slip turns this child model and not the car, so it is measured on the model's local
        // rotation.
        car->propCon.Get()->carTrans = engine::Handle<engine::GameObject>(model);
        runtime.Step(dt);

        // The last pose of each motion, one frame before it is put back.
        const Vec3 heading = car->transform().forward();
        car->CarExplode();
        Vec3 tumbled = car->transform().forward();
        for (int i = 0; i < 100 && car->isCarExplode; ++i) {
            tumbled = car->transform().forward();
            runtime.Step(dt);
        }
        car->CarSlip();
        Vec3 spun = model->transform().localRotation() * Vec3(0, 0, 1);
        for (int i = 0; i < 100 && car->isSliping; ++i) {
            spun = model->transform().localRotation() * Vec3(0, 0, 1);
            runtime.Step(dt);
        }
        // One frame's turn either way: the motion stops on the first frame past its time.
        EXPECT_NEAR(degreesBetween(tumbled, heading), 180.0f, 15.5f);
        // The tumble's tolerance above is one frame at 30 a second, 180 / 12 = 15 degrees, plus
        // half a degree; the slip turns further per frame and gets twice that.
        EXPECT_NEAR(degreesBetween(spun, Vec3(0, 0, 1)), 180.0f, 30.5f);
        car->gameObject()->SetActive(false);
    }
}

TEST_F(Car, StunLastsItsTimeOfUnpausedRace) {
    CarMove* car = AddCar("car", Type::OpponentCar, 0.0f, 0.0f);
    car->CarVertigo(0.5f);
    session->SetIsPause(true);
    // A full second of pause must not use up the stun. After it, 20 frames (0.4 s) are short of
    // the 0.5 s and 30 frames (0.6 s) are past it.
    Step(50);
    EXPECT_FALSE(car->isRunning);
    session->SetIsPause(false);
    Step(20);
    EXPECT_FALSE(car->isRunning);
    Step(10);
    EXPECT_TRUE(car->isRunning);
    EXPECT_FALSE(car->isLighting);
}

// Contacts are handed straight to the car, as the physics step would.
class Contact : public race_test::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::GameObject* services = engine::GameObject::Create("Services");
        audio = services->AddComponent<zk::AudioManger>();
    }
    // Tells one side only: self reacts, while other gets no callback of its own.
    static void Touch(CarMove& self, CarMove& other) {
        self.OnTriggerEnter(*other.GetComponent<engine::BoxCollider>());
    }
    zk::AudioManger* audio = nullptr;
    race_test::RaceEventRecorder events;
};

TEST_F(Contact, SideBySidePushesApartUnlessOffsetsAreEqual) {
    struct Case {
        float mine, theirs;
        bool theyAreInvincible;
        float target;
    };
    // Half a unit apart along the road counts as side by side. The push is 2 away from the other
    // car, -1 to -3, and 3.3 if that car is invincible, -1 to -4.3. Equal offsets give no side to
    // be pushed to.
    const Case cases[] = {{0.0f, 0.0f, false, 0.0f}, {-1.0f, 1.0f, false, -3.0f}, {1.0f, -1.0f, false, 3.0f},
                          {-1.0f, 1.0f, true, -4.3f}};
    for (const Case& c : cases) {
        CarMove* me = AddCar("me", Type::OpponentCar, 50.0f, c.mine);
        CarMove* them = AddCar("them", Type::OpponentCar, 50.5f, c.theirs);
        them->propCon->isShield = c.theyAreInvincible;
        Touch(*me, *them);
        if (c.mine == c.theirs) {
            EXPECT_FALSE(me->isChangeXOffset);
        } else {
            EXPECT_TRUE(me->isLockChange) << c.mine;
            EXPECT_NEAR(me->targetOffset, c.target, 1e-5f) << c.mine;
        }
        me->gameObject()->SetActive(false);
        them->gameObject()->SetActive(false);
    }
}

TEST_F(Contact, StoppedCarIgnoresContacts) {
    CarMove* me = AddCar("me", Type::OpponentCar, 50.0f, -1.0f);
    CarMove* them = AddCar("them", Type::OpponentCar, 50.0f, 1.0f);
    me->isRunning = false;
    Touch(*me, *them);
    EXPECT_FALSE(me->isChangeXOffset);
}

TEST_F(Contact, RearBumpIntoARacingCar) {
    CarMove* me = AddCar("me", Type::PlayerCar, 50.0f, 1.0f);
    // Three units ahead, so the contact is a bump from behind and not a side touch.
    CarMove* them = AddCar("them", Type::OpponentCar, 53.0f, 0.0f);
    me->speed = 30.0f;
    them->speed = 10.0f;
    Touch(*me, *them);
    // The car in front takes over the rammer's 30, the rammer falls to 18, and its offset target
    // moves 2 away, from 1 to 3.
    EXPECT_FLOAT_EQ(them->speed, 30.0f);
    EXPECT_FLOAT_EQ(me->speed, 18.0f);
    EXPECT_NEAR(me->targetOffset, 3.0f, 1e-5f);
    EXPECT_TRUE(me->isLockChange);
    // Counted because the rammer is the player.
    EXPECT_EQ(session->crashCount(), 1);
    ASSERT_EQ(Report().sounds.size(), 1u);
    EXPECT_EQ(Report().sounds[0], zk::AudioManger::SoundText(zk::AudioManger::SoundName::CarCrash));
}

TEST_F(Contact, InvincibleRammerKeepsItsSpeedInABump) {
    CarMove* me = AddCar("me", Type::OpponentCar, 50.0f, 0.0f);
    CarMove* them = AddCar("them", Type::OpponentCar, 53.0f, 0.0f);
    me->propCon->isShield = true;
    // The shield spares the rammer the loss of speed that the bump above shows.
    me->speed = 30.0f;
    Touch(*me, *them);
    EXPECT_FLOAT_EQ(me->speed, 30.0f);
    EXPECT_EQ(session->crashCount(), 0);  // not the player
}

class Traffic : public Contact {
protected:
    CarMove* AddTraffic(float len, float x, int addCoin) {
        engine::GameObject* go = zk::CreateTrafficCar({"NormalCar1", 31});
        auto* item = go->GetComponent<zk::NormalCarItem>();
        item->id = 0;  // keep the coins of this test's own choosing
        item->Init();
        // Written after Init so that it stands whatever Init stored.
        item->addCoin = addCoin;
        item->InitNormalCarPos(len, x);
        return go->GetComponent<CarMove>();
    }
};

TEST_F(Traffic, FullSpeedRamFlingsAndPaysOnce) {
    CarMove* me = AddCar("me", Type::PlayerCar, 50.0f, 0.0f);
    CarMove* traffic = AddTraffic(54.0f, 0.0f, 5);
    // Being at its own maximum is what makes this a full-speed ram.
    me->speed = me->maxSpeed = 30.0f;
    session->curMulti = 2;
    Touch(*me, *traffic);
    EXPECT_TRUE(traffic->isFlung);
    EXPECT_FALSE(traffic->isRunning);
    // A fling costs less than a bump: 30 falls to 24, not to 18.
    EXPECT_FLOAT_EQ(me->speed, 24.0f);
    EXPECT_EQ(session->crashCarCount(), 1);
    // 5 coins times the multiplier of 2; the drop event below carries the 5 before multiplying.
    EXPECT_EQ(session->curCoin(), 10);
    EXPECT_EQ(events.coinsDropped, 5);
    // Rammed again, or hit by a weapon, while it flies: nothing more.
    me->speed = me->maxSpeed;
    Touch(*me, *traffic);
    EXPECT_FALSE(traffic->ExplodeCar());
    traffic->GetComponent<zk::NormalCarItem>()->AddCoinByID();
    EXPECT_EQ(session->crashCarCount(), 1);
    EXPECT_EQ(session->curCoin(), 10);
}

TEST_F(Traffic, SlowRamIsABumpAndProtectionFlings) {
    CarMove* me = AddCar("me", Type::PlayerCar, 50.0f, 0.0f);
    CarMove* traffic = AddTraffic(54.0f, 0.0f, 5);
    // 20 of 30 is too slow to fling, so the contact counts as a crash and not as a crashed car.
    me->speed = 20.0f;
    me->maxSpeed = 30.0f;
    Touch(*me, *traffic);
    EXPECT_FALSE(traffic->isFlung);
    EXPECT_EQ(session->crashCount(), 1);
    CarMove* other = AddTraffic(80.0f, 6.0f, 3);
    // Clears the lock the bump left, so that the second contact starts afresh. The speed is again
    // 20, so it is the mushroom that makes the difference.
    me->isLockChange = false;
    me->propCon->isMushroom = true;
    me->moveLen = 75.0f;
    me->speed = 20.0f;
    Touch(*me, *other);
    EXPECT_TRUE(other->isFlung);
    EXPECT_EQ(session->crashCarCount(), 1);
}

TEST_F(Traffic, FlungCarLeavesTheRoadAndHides) {
    CarMove* traffic = AddTraffic(54.0f, 0.0f, 5);
    ASSERT_TRUE(traffic->ExplodeCar());
    Step(5);
    EXPECT_GT(traffic->transform().position().y, 0.5f);
    // Three more seconds: the flight has to end by hiding the car, not by returning it to the
    // road.
    Step(150);
    EXPECT_FALSE(traffic->gameObject()->activeSelf());
}

TEST_F(Contact, CarsTouchingThroughThePhysicsStepBothReact) {
    CarMove* a = AddCar("a", Type::OpponentCar, 50.0f, -0.5f);
    CarMove* b = AddCar("b", Type::OpponentCar, 50.0f, 0.5f);
    // Standing still keeps the two overlapping for the physics step, which here delivers the
    // contact to both sides without Touch. Each is pushed 2 outward, from 0.5 to about 2.5.
    a->speed = a->maxSpeed = b->speed = b->maxSpeed = 0.0f;
    Step(1);
    EXPECT_TRUE(a->isLockChange);
    EXPECT_TRUE(b->isLockChange);
    EXPECT_LT(a->targetOffset, -2.0f);
    EXPECT_GT(b->targetOffset, 2.0f);
}

}  // namespace
