/*
 * Checks the race camera in its two phases: the opening half circle around the car, then the chase
 * behind it. ShowStartAnim begins the sweep, isStartRun marks its end, and the chase moves once
 * the session is unpaused, so the chase tests go through these in that order. Expected positions
 * are rebuilt from the car's position and heading and the camera's authored constants. The rest
 * covers the shake, the speed and view tweens and the two overlays.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "race/CarCameraFollow.h"
#include "race/CarMove.h"
#include "tests/race/RaceTestScene.h"

namespace {

using zk::CarCameraFollow;

// Yaws of 180, -170 and -90 start 90 degrees above the yaw, while 10 and 90 start 90 below it. A
// yaw of 5 gets the same start as 0, so small yaws are not followed exactly.
TEST(CarCameraFollowSweep, StartAngleFollowsTheCarsYaw) {
    struct Case { float yaw, start; };
    for (auto [yaw, start] : {Case{0, 90}, Case{10, -80}, Case{5, 90}, Case{90, 0}, Case{-90, 0}, Case{180, 270},
                              Case{-170, -80}}) {
        EXPECT_FLOAT_EQ(CarCameraFollow::SweepStartAngle(yaw), start) << "yaw " << yaw;
    }
}

// A camera and a car standing on a track raised far above the ground.
class CameraWorld : public race_test::RaceWorld {
protected:
    void SetUp() override {
        race_test::RaceWorld::SetUp();
        session->SetIsPause(true);  // the sweep runs before the race does
        car = AddCar("PlayerCar", zk::CarMove::CarType::PlayerCar, 0.0f, 0.0f);
        camera = engine::GameObject::Create("MainCamera")->AddComponent<CarCameraFollow>();
        camera->SetTarget(car);
    }
    // Call ShowStartAnim first. The limit of 400 frames, 8 s against a sweep of about 3.8 s, turns
    // a sweep that does not end into a failure instead of a hang. The assertion leaves only this
    // helper; the calling test carries on.
    void RunSweep() {
        for (int i = 0; i < 400 && !camera->isStartRun; ++i) Step();
        ASSERT_TRUE(camera->isStartRun);
    }
    engine::Vec3 CarPos() const { return car->transform().position(); }
    engine::Vec3 CamPos() const { return camera->transform().position(); }

    zk::CarMove* car = nullptr;
    CarCameraFollow* camera = nullptr;
};

TEST_F(CameraWorld, SweepWaitsAFifthOfASecondThenTurnsHalfACircleInThreePointSixSeconds) {
    camera->ShowStartAnim();
    int waited = 0;
    while (!camera->isStartAnim && waited < 20) Step(), ++waited;
    // The wait is game time, rounded to the frame (0.02 s frames here).
    EXPECT_GE(waited, 10);
    // 0.2 s at 0.02 s a frame is 10 frames; the eleventh allows for rounding in the summed time.
    EXPECT_LE(waited, 11);
    int turned = 0;
    while (!camera->isStartRun && turned < 400) Step(), ++turned;
    // 3.6 s at 0.02 s a frame is 180 frames, one degree each.
    EXPECT_EQ(turned, 180);
    EXPECT_FALSE(camera->isStartAnim);
    EXPECT_FLOAT_EQ(camera->turnAngle, 180.0f);
    EXPECT_FLOAT_EQ(camera->curAngle, camera->endAngle);
    EXPECT_FLOAT_EQ(camera->endAngle, camera->startAngle + 180.0f);
}

TEST_F(CameraWorld, SweepHeightsAreTakenFromTheCarNotFromZero) {
    // Raised by 80 so that a height measured from the world's zero would miss by far.
    car->transform().SetPosition(CarPos() + engine::Vec3(0, 80, 0));
    camera->ShowStartAnim();
    EXPECT_NEAR(CamPos().y, CarPos().y + 10.0f, 1e-3f);
    RunSweep();
    EXPECT_NEAR(CamPos().y, CarPos().y + CarCameraFollow::kHeight, 1e-3f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, CarCameraFollow::kAngle, 1e-2f);
    // Half way round the circle, r away from the point above the car.
    const engine::Vec3 flat = CamPos() - camera->center;
    EXPECT_NEAR(std::hypot(flat.x, flat.z), std::abs(CarCameraFollow::kDistance), 1e-2f);
}

TEST_F(CameraWorld, ChaseSitsBehindTheCarAtTheChaseValues) {
    camera->ShowStartAnim();
    RunSweep();
    session->SetIsPause(false);
    Step(150);
    engine::Vec3 dir = car->curCenterMoveDir;
    // Distance is measured along the ground and height is added apart, so the slope of the road
    // must not enter the direction.
    dir.y = 0;
    dir = glm::normalize(dir);
    const engine::Vec3 expected = CarPos() + dir * CarCameraFollow::kDistance + engine::Vec3(0, CarCameraFollow::kHeight, 0);
    // The car keeps moving; the lag at 20/s behind a 30-unit/s car stays under two units.
    EXPECT_LT(glm::length(CamPos() - expected), 2.0f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, CarCameraFollow::kAngle, 0.5f);
    EXPECT_GT(glm::dot(camera->transform().forward(), dir), 0.9f);
}

// The chase aims with the authored pitch and the yaw and roll of the road's heading exactly as
// QuatToEuler reads them, steep headings (where the reading changes formula) and wrapped yaws too.
TEST_F(CameraWorld, ChaseAimIsTheHeadingsYawAndRollWithTheAuthoredPitch) {
    camera->ShowStartAnim();
    RunSweep();
    session->SetIsPause(false);
    car->isRunning = false;  // the heading set below stays as it is
    const engine::Vec3 headings[] = {{0, 0, 1}, {1, 0, -1}, {-3, 0.5f, -0.2f}, {-0.7f, -0.1f, 2}, {0.001f, 1, 0},
                                     {0, -1, 0.002f}, {0.3f, 40, -0.2f}};
    for (const engine::Vec3& heading : headings) {
        car->curCenterMoveDir = heading;
        Step();
        const engine::Vec3 euler = engine::QuatToEuler(camera->playerQua);
        // Exact comparison on purpose: the aim has to agree with QuatToEuler to the last bit, not
        // just closely.
        EXPECT_EQ(camera->rotateCamera.x, camera->angle);
        EXPECT_EQ(camera->rotateCamera.y, euler.y) << heading.x << " " << heading.y << " " << heading.z;
        EXPECT_EQ(camera->rotateCamera.z, euler.z) << heading.x << " " << heading.y << " " << heading.z;
    }
}

TEST_F(CameraWorld, ChaseStandsStillWhileTheCarIsThrownSlippingOrStunnedThenCatchesUp) {
    camera->ShowStartAnim();
    RunSweep();
    session->SetIsPause(false);
    Step(30);
    // One flag is raised at a time, so each must hold the camera by itself. A single frame after
    // it clears is enough to see movement again.
    for (bool zk::CarMove::*flag : {&zk::CarMove::isLighting, &zk::CarMove::isSliping, &zk::CarMove::isCarExplode}) {
        car->*flag = true;
        const engine::Vec3 frozen = CamPos();
        Step(20);
        EXPECT_EQ(CamPos(), frozen);
        car->*flag = false;
        Step(1);
        EXPECT_NE(CamPos(), frozen);
    }
}

TEST_F(CameraWorld, PauseFreezesTheChaseAndTheShake) {
    camera->ShowStartAnim();
    RunSweep();
    session->SetIsPause(false);
    Step(10);
    camera->ActiveShake(0.2f, 1.0f);
    session->SetIsPause(true);
    const engine::Vec3 frozen = CamPos();
    // Fifty frames are 1 s, five times the shake's length, so a shake that ran on during a pause
    // would be over. The 11 frames after resuming make 0.22 s, just past its 0.2 s.
    Step(50);
    EXPECT_EQ(CamPos(), frozen);
    EXPECT_TRUE(camera->shakeFlag);
    session->SetIsPause(false);
    Step(11);
    EXPECT_FALSE(camera->shakeFlag);
}

TEST_F(CameraWorld, BoostAndBigViewTweenAwayAndBackToTheAuthoredValues) {
    // The session is still paused from SetUp and is not resumed here, so these tweens have to
    // advance during a pause.
    camera->SetSpeedUp(true);
    Step(10);
    EXPECT_FLOAT_EQ(camera->followSpeed, 10.0f);
    camera->SetSpeedUp(false);
    // The way back is slower than the way in: after 25 frames (0.5 s) it is still short of the
    // authored speed, and after 51 (1.02 s) it has arrived.
    Step(25);
    EXPECT_LT(camera->followSpeed, CarCameraFollow::kFollowSpeed);
    Step(26);
    EXPECT_FLOAT_EQ(camera->followSpeed, CarCameraFollow::kFollowSpeed);

    camera->SetChangeBig(true);
    Step(15);
    EXPECT_FLOAT_EQ(camera->angle, 15.0f);
    EXPECT_FLOAT_EQ(camera->distance, -15.1f);
    EXPECT_FLOAT_EQ(camera->height, 10.55f);
    // Back half way through: the return tween replaces the first.
    camera->SetChangeBig(false);
    Step(15);
    EXPECT_FLOAT_EQ(camera->angle, CarCameraFollow::kAngle);
    EXPECT_FLOAT_EQ(camera->distance, CarCameraFollow::kDistance);
    EXPECT_FLOAT_EQ(camera->height, CarCameraFollow::kHeight);
}

TEST_F(CameraWorld, OverlaysShowExactlyWhenAsked) {
    engine::GameObject* speed = engine::GameObject::Create("SpeedUpEffect");
    engine::GameObject* light = engine::GameObject::Create("LightingEffect");
    // Both start hidden, so what shows later comes from the setters; each setter must leave the
    // other overlay alone.
    speed->SetActive(false);
    light->SetActive(false);
    camera->SpeedUpEffectGO = engine::Handle<engine::GameObject>(speed);
    camera->LightingEffectGO = engine::Handle<engine::GameObject>(light);
    camera->SetSpeedUpEffect(true);
    EXPECT_TRUE(speed->activeSelf());
    EXPECT_FALSE(light->activeSelf());
    camera->SetLightingEffect(true);
    camera->SetSpeedUpEffect(false);
    EXPECT_FALSE(speed->activeSelf());
    EXPECT_TRUE(light->activeSelf());
}

}  // namespace
