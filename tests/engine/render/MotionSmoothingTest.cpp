// What the fixed steps move is drawn evenly spaced from frame to frame, though frames show one
// step and then two; what moves otherwise, jumps or turns sharply is drawn where it is.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MotionSmoothing.h"

namespace engine {
namespace {

constexpr float kSpeed = 10.0f;  // units a second along x

// Moved by the fixed steps, as the race moves its cars and camera.
class StepMover : public Component {
public:
    void FixedUpdate() override { transform().SetPosition(transform().position() + Vec3(kSpeed * Runtime::kFixedDelta, 0, 0)); }
};

// Moved once a frame, by the frame's time.
class FrameMover : public Component {
public:
    void Update() override { transform().SetPosition(transform().position() + Vec3(0, 0, 3.0f * Runtime::Current().frameDelta())); }
};

class Smoothing : public ::testing::Test {
protected:
    Runtime runtime;
    MotionSmoothing& smoothing = MotionSmoothing::Of(runtime);

    // One frame and the drawn x of each object; NaN for one drawn where it is.
    std::vector<float> Frame(float seconds, const std::vector<GameObject*>& objects) {
        runtime.Step(seconds);
        smoothing.BeginFrame(runtime.FixedStepBlend());
        std::vector<float> xs;
        for (GameObject* o : objects) {
            Mat4 drawn;
            xs.push_back(smoothing.Drawn(o->transform(), drawn) ? drawn[3].x : std::numeric_limits<float>::quiet_NaN());
        }
        return xs;
    }
};

TEST_F(Smoothing, StepMotionIsDrawnEvenlyAtThirtyAndSixtyFrames) {
    for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f}) {
        SCOPED_TRACE(frame);
        GameObject* car = GameObject::Create("Car");
        car->AddComponent<StepMover>();
        std::vector<float> drawn, actual;
        for (int i = 0; i < 40; ++i) {
            const float x = Frame(frame, {car})[0];
            if (i < 4) continue;  // two steps' poses are needed first
            ASSERT_FALSE(std::isnan(x)) << "frame " << i;
            drawn.push_back(x);
            actual.push_back(car->transform().position().x);
            // Never ahead of the simulation, and never more than a step behind it.
            EXPECT_LE(x, actual.back() + 1e-4f);
            EXPECT_GE(x, actual.back() - kSpeed * Runtime::kFixedDelta - 1e-4f);
        }
        bool unevenWhereItIs = false;
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i] - drawn[i - 1], kSpeed * frame, 1e-3f) << "frame " << i;
            if (std::abs((actual[i] - actual[i - 1]) - kSpeed * frame) > 0.05f) unevenWhereItIs = true;
        }
        EXPECT_TRUE(unevenWhereItIs) << "the steps line up with the frames: nothing to show";
        GameObject::Destroy(car);
        runtime.Step(0.0f);
    }
}

// Whatever the car carries is drawn with it, even a part posed each frame on its own.
TEST_F(Smoothing, WhatAMovingNodeCarriesIsDrawnWithIt) {
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<StepMover>();
    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform().SetParent(&car->transform(), false);
    wheel->transform().SetLocalPosition({1.5f, 0, 0});
    GameObject* flag = GameObject::Create("Flag");
    flag->transform().SetParent(&car->transform(), false);
    flag->AddComponent<FrameMover>();
    for (int i = 0; i < 12; ++i) {
        const std::vector<float> xs = Frame(1.0f / 30.0f, {car, wheel, flag});
        if (i < 4) continue;
        ASSERT_FALSE(std::isnan(xs[0]));
        EXPECT_NEAR(xs[1], xs[0] + 1.5f, 1e-4f);
        EXPECT_NEAR(xs[2], xs[0], 1e-4f) << "the posed part left its car";
    }
}

// Each of these is drawn where it is: smoothing it would draw somewhere it never was.
TEST_F(Smoothing, DrawsAsItIsWhatTheStepsDidNotMoveSmoothly) {
    struct Case {
        const char* what;
        void (*step)(Transform&, std::int64_t step);
    };
    const Case cases[] = {
        {"standing still", [](Transform&, std::int64_t) {}},
        {"moved by the frame, not the step", nullptr},
        {"jumping far in one step (a respawn)",
         [](Transform& t, std::int64_t step) { t.SetPosition({step % 2 ? 100.0f : 0.0f, 0, 0}); }},
        {"turning sharply in one step (a spin)",
         [](Transform& t, std::int64_t step) { t.SetEulerAngles({0, step % 2 ? 90.0f : 0.0f, 0}); }},
    };
    class Scripted : public Component {
    public:
        void (*step)(Transform&, std::int64_t) = nullptr;
        void FixedUpdate() override {
            if (step) step(transform(), Runtime::Current().fixedStepCount());
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = GameObject::Create(c.what);
        if (c.step) o->AddComponent<Scripted>()->step = c.step;
        else o->AddComponent<FrameMover>();
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(std::isnan(Frame(1.0f / 30.0f, {o})[0])) << "frame " << i;
        GameObject::Destroy(o);
        runtime.Step(0.0f);
    }
}

TEST_F(Smoothing, ADestroyedObjectIsForgottenAndItsSlotStartsAfresh) {
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<StepMover>();
    for (int i = 0; i < 6; ++i) Frame(1.0f / 30.0f, {car});
    GameObject::Destroy(car);
    Frame(1.0f / 30.0f, {});
    // A new object, perhaps in the freed slot, has no poses of the old one.
    GameObject* next = GameObject::Create("Next");
    next->transform().SetPosition({50, 0, 0});
    next->AddComponent<StepMover>();
    EXPECT_TRUE(std::isnan(Frame(1.0f / 30.0f, {next})[0]));
}

}  // namespace
}  // namespace engine
