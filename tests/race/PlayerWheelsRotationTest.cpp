#include <cmath>

#include <gtest/gtest.h>

#include "race/PlayerWheelsRotation.h"
#include "tests/race/RaceTestScene.h"

namespace {

class Wheels : public race_test::RaceWorld {
protected:
    void SetUp() override {
        race_test::RaceWorld::SetUp();
        car = AddCar("Car", zk::CarMove::CarType::OpponentCar, 0.0f, 0.0f);
        engine::GameObject* node = engine::GameObject::Create("WheelFL");
        node->transform().SetParent(&car->transform(), false);
        wheel = node->AddComponent<zk::PlayerWheelsRotation>();
        Step();  // Start finds the car
    }
    zk::CarMove* car = nullptr;
    zk::PlayerWheelsRotation* wheel = nullptr;
};

TEST_F(Wheels, SpinWithSpeedWrapOnceAndSteerWithTheLean) {
    EXPECT_EQ(wheel->runCar.Get(), car);
    car->isRunning = false;  // hold the car's own values still
    car->speed = 100.0f;
    car->yMaxRotate = 20.0f;
    wheel->rotateX = 300.0f;
    Step();
    // 100 x 100 x 0.02 = 200 degrees on top of 300, minus one turn.
    EXPECT_FLOAT_EQ(wheel->rotateX, 140.0f);
    EXPECT_FLOAT_EQ(wheel->rotateY, 20.0f * 0.2f);
    const engine::Quat expected = engine::EulerToQuat(engine::Vec3(140.0f, 4.0f, 0.0f));
    EXPECT_NEAR(std::abs(glm::dot(wheel->Turn(), expected)), 1.0f, 1e-5f);
    // Nothing draws here, so the node keeps its pose: only drawing reads it.
    EXPECT_EQ(wheel->transform().localRotation(), engine::Quat(1, 0, 0, 0));
}

// Wheels that spin alike but steer differently (a front and a rear wheel), and wheels of another
// car spinning otherwise, each end on their own turn.
TEST_F(Wheels, EachWheelGetsItsOwnSpinAndSteer) {
    auto addWheel = [](zk::CarMove* owner, float steerShare) {
        engine::GameObject* node = engine::GameObject::Create("Wheel");
        node->transform().SetParent(&owner->transform(), false);
        auto* w = node->AddComponent<zk::PlayerWheelsRotation>();
        w->rotateYPercent = steerShare;
        return w;
    };
    zk::CarMove* other = AddCar("Other", zk::CarMove::CarType::OpponentCar, 50.0f, 0.0f);
    zk::PlayerWheelsRotation* rear = addWheel(car, 0.0f);
    zk::PlayerWheelsRotation* front = addWheel(car, 1.0f);
    zk::PlayerWheelsRotation* far = addWheel(other, 1.0f);
    Step();  // Start finds the cars
    for (zk::CarMove* c : {car, other}) c->isRunning = false;
    car->speed = 100.0f;
    other->speed = 40.0f;
    car->yMaxRotate = 20.0f;
    other->yMaxRotate = 20.0f;
    for (int i = 0; i < 5; ++i) {
        Step();
        for (zk::PlayerWheelsRotation* w : {wheel, rear, front, far}) {
            const engine::Quat expected =
                glm::angleAxis(w->rotateY * engine::kDegToRad, engine::Vec3(0, 1, 0)) *
                glm::angleAxis(w->rotateX * engine::kDegToRad, engine::Vec3(1, 0, 0));
            EXPECT_EQ(w->Turn(), expected) << w->gameObject()->name() << " step " << i;
        }
    }
    EXPECT_EQ(rear->rotateX, front->rotateX);
    EXPECT_EQ(rear->rotateY, 0.0f);
    EXPECT_NE(front->rotateY, 0.0f);
    EXPECT_NE(far->rotateX, front->rotateX);
}

TEST_F(Wheels, StandStillWhilePaused) {
    car->isRunning = false;
    car->speed = 50.0f;
    session->SetIsPause(true);
    const float before = wheel->rotateX;
    Step(20);
    EXPECT_FLOAT_EQ(wheel->rotateX, before);
}

}  // namespace
