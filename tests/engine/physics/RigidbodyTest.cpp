/*
 * Checks how a Rigidbody moves its node: gravity, the force modes, explosions, spin, and what
 * being kinematic, paused or disabled does to its velocity. MakeBody() creates the body, the test
 * sets its public fields or adds forces, and fixed steps of 0.02 s carry the result into the
 * transform. Impulses and velocity changes show in the velocity at once, while forces and
 * accelerations wait for the next step, so several tests look both before and after stepping.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace physics_test;
using engine::ForceMode;
using engine::Rigidbody;
using engine::Vec3;

class Body : public PhysicsScene {
protected:
    Rigidbody* MakeBody(Vec3 at, bool withBox = false) {
        auto* go = engine::GameObject::Create("body");
        go->transform().SetPosition(at);
        // The box reaches 1, 0.5 and 2 from the centre; the explosion tests depend on its long
        // side lying along z, the forward axis.
        if (withBox) go->AddComponent<engine::BoxCollider>()->size = Vec3(2, 1, 4);
        return go->AddComponent<Rigidbody>();
    }
};

void ExpectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(Body, GravityIsIntegratedOncePerFixedStep) {
    auto* body = MakeBody({0, 100, 0});
    const float dt = engine::Runtime::kFixedDelta;
    const float g = engine::PhysicsWorld::Current().gravity.y;
    // 3 frames of 1/30 s run 5 fixed steps; each adds g dt to the velocity, then moves by it.
    for (int i = 0; i < 3; ++i) runtime.Step(1.0f / 30.0f);
    EXPECT_EQ(runtime.fixedStepCount(), 5);
    EXPECT_NEAR(body->velocity.y, 5 * g * dt, 1e-5f);
    // Velocity is updated before position, so step n moves by n * g * dt * dt and five steps sum
    // to 15 of these; moving first would give only 10.
    EXPECT_NEAR(body->transform().position().y, 100 + g * dt * dt * (1 + 2 + 3 + 4 + 5), 1e-4f);
}

TEST_F(Body, KinematicOrGravityFreeBodies) {
    auto* kinematic = MakeBody({0, 0, 0});
    kinematic->isKinematic = true;
    kinematic->velocity = Vec3(5, 0, 0);
    // Both the velocity set above and this push must be dropped by the step, not saved up until
    // the body becomes dynamic.
    kinematic->AddForce({0, 10, 0}, ForceMode::VelocityChange);
    auto* floating = MakeBody({0, 0, 0});
    floating->useGravity = false;
    floating->velocity = Vec3(0, 0, 10);
    FixedStep();
    ExpectNear(kinematic->transform().position(), Vec3(0.0f));
    ExpectNear(kinematic->velocity, Vec3(0.0f));  // a later launch starts from rest
    ExpectNear(floating->transform().position(), Vec3(0, 0, 0.2f));
    ExpectNear(floating->velocity, Vec3(0, 0, 10));
}

TEST_F(Body, ForceModes) {
    struct Case {
        ForceMode mode;
        float velocityAtOnce;    // right after AddForce
        float velocityAfterStep; // after one step, gravity off
    };
    const float dt = engine::Runtime::kFixedDelta;
    // Mass 4, push 8.
    const Case cases[] = {
        {ForceMode::Force, 0, 2 * dt},
        {ForceMode::Acceleration, 0, 8 * dt},
        {ForceMode::Impulse, 2, 2},
        {ForceMode::VelocityChange, 8, 8},
    };
    for (const Case& c : cases) {
        auto* body = MakeBody({0, 0, 0});
        body->useGravity = false;
        body->mass = 4;
        body->AddForce({8, 0, 0}, c.mode);
        EXPECT_NEAR(body->velocity.x, c.velocityAtOnce, 1e-5f) << static_cast<int>(c.mode);
        FixedStep();
        EXPECT_NEAR(body->velocity.x, c.velocityAfterStep, 1e-5f) << static_cast<int>(c.mode);
        // With no new push, a second step shows that the stored force was cleared after being
        // used.
        FixedStep();
        EXPECT_NEAR(body->velocity.x, c.velocityAfterStep, 1e-5f) << "a force lasts one step";
        engine::GameObject::Destroy(body->gameObject());
    }
}

TEST_F(Body, ZeroMassDoesNotBlowUp) {
    auto* body = MakeBody({0, 0, 0});
    body->mass = 0;
    body->AddForce({1, 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(std::isfinite(body->velocity.x));
}

TEST_F(Body, ExplosionPushesAwayWithLinearFalloff) {
    struct Case {
        const char* what;
        Vec3 bodyAt;
        float radius;
        Vec3 expected;
    };
    // Strength 10 at the origin, no lift.
    const Case cases[] = {
        {"half way out", {0, 0, 2}, 4, {0, 0, 5}},
        {"a quarter out, diagonal", {0.70710678f, 0.70710678f, 0}, 4, Vec3(0.70710678f, 0.70710678f, 0) * 7.5f},
        {"on the rim", {4, 0, 0}, 4, {0, 0, 0}},
        {"outside", {0, 0, 5}, 4, {0, 0, 0}},
        {"no radius: no falloff", {0, 0, 50}, 0, {0, 0, 10}},
        {"at the centre: straight up", {0, 0, 0}, 4, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        auto* body = MakeBody(c.bodyAt);
        body->AddExplosionForce(10, {0, 0, 0}, c.radius, 0);
        ExpectNear(body->velocity, c.expected);
        // ExpectNear does not know the case, so this names the failing one and stops there.
        if (HasFailure()) FAIL() << c.what;
        engine::GameObject::Destroy(body->gameObject());
    }
}

TEST_F(Body, UpwardsModifierLiftsAndModeScalesByMass) {
    auto* body = MakeBody({0, 0, 2});
    // In the default mode the mass of 100 changes nothing and the speed is 10 * (1 - 2 / 4) = 5;
    // as an impulse the same blast gives 5 / 100 = 0.05.
    body->mass = 100;
    // Direction from (0, -2, 0) to (0, 0, 2); size from the true distance 2 of radius 4.
    body->AddExplosionForce(10, {0, 0, 0}, 4, 2);
    ExpectNear(body->velocity, glm::normalize(Vec3(0, 1, 1)) * 5.0f);
    // Explosions add to the velocity, so the first result has to be cleared before the second is
    // measured.
    body->velocity = Vec3(0.0f);
    body->AddExplosionForce(10, {0, 0, 0}, 4, 2, ForceMode::Impulse);
    ExpectNear(body->velocity, glm::normalize(Vec3(0, 1, 1)) * 0.05f);
}

TEST_F(Body, ExplosionDistanceIsMeasuredToTheBodysBox) {
    // A centre inside the body's 2 x 1 x 4 box is at distance 0: the full strength.
    auto* body = MakeBody({0, 0, 0}, true);
    // Measured to the body's centre, the blast would be 1 of 2 away and give only 5. The direction
    // still comes from the centre, hence the push towards -z.
    body->AddExplosionForce(10, {0, 0, 1}, 2, 0);
    ExpectNear(body->velocity, {0, 0, -10});
}

TEST_F(Body, FlungTrafficCarScenario) {
    // A traffic car facing +x is made dynamic and flung: a blast 1 ahead with lift, then a push on.
    auto* car = MakeBody({10, 0, 0}, true);
    car->transform().SetEulerAngles({0, 90, 0});
    car->isKinematic = true;
    car->useGravity = false;
    FixedStep();
    car->useGravity = true;
    car->mass = 100;
    car->isKinematic = false;
    const Vec3 forward = car->transform().forward();
    ExpectNear(forward, {1, 0, 0});
    // The blast lies inside the car's box, so it has its full strength of 30. The lift lowers its
    // origin by 3, giving the direction (-1, 3, 0) and a velocity of about (-9.5, 28.5, 0); the
    // push of 70 then turns x to about 60.
    car->AddExplosionForce(30, car->transform().position() + forward, 2, 3, ForceMode::VelocityChange);
    EXPECT_LT(car->velocity.x, 0) << "pushed back from a blast ahead";
    EXPECT_GT(car->velocity.y, 0) << "lifted";
    car->AddForce(forward * 70.0f, ForceMode::VelocityChange);
    const float y0 = car->transform().position().y;
    for (int i = 0; i < 10; ++i) FixedStep();
    EXPECT_GT(car->transform().position().x, 10 + 5) << "flying forward";
    EXPECT_GT(car->transform().position().y, y0) << "still rising after 0.2 s";
}

TEST_F(Body, AngularVelocityTurnsTheNode) {
    auto* body = MakeBody({0, 0, 0});
    body->useGravity = false;
    body->angularVelocity = Vec3(0, 3.14159265f / 2, 0);  // a quarter turn a second about y
    // Fifty steps of 0.02 s make one second, so forward turns from +z to +x; the wider tolerance
    // allows for rounding over that many small turns.
    for (int i = 0; i < 50; ++i) FixedStep();
    ExpectNear(body->transform().forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(Body, PausedBodiesKeepTheirPlaceAndFlight) {
    auto* body = MakeBody({0, 0, 0});
    body->velocity = Vec3(1, 0, 0);
    auto& world = engine::PhysicsWorld::Current();
    world.bodiesPaused = true;
    for (int i = 0; i < 10; ++i) FixedStep();
    ExpectNear(body->transform().position(), Vec3(0.0f));
    // Gravity is on for this body, so the unchanged velocity also shows that no fall builds up
    // during the pause.
    ExpectNear(body->velocity, Vec3(1, 0, 0));
    world.bodiesPaused = false;
    FixedStep();
    // Only x is compared, because gravity acts again in this step and moves y.
    EXPECT_NEAR(body->transform().position().x, 0.02f, 1e-5f);
}

TEST_F(Body, ADisabledBodyStopsMoving) {
    auto* body = MakeBody({0, 0, 0});
    body->useGravity = false;
    body->velocity = Vec3(1, 0, 0);
    body->SetEnabled(false);
    FixedStep();
    ExpectNear(body->transform().position(), Vec3(0.0f));
    body->SetEnabled(true);
    FixedStep();
    // The velocity survived being disabled: one step at speed 1 moves the body 0.02, with nothing
    // made up for the missed step.
    ExpectNear(body->transform().position(), Vec3(0.02f, 0, 0));
}

}  // namespace
