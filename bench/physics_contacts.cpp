// Cost of one fixed step's trigger contact detection in a race-sized scene: 300 box colliders,
// 280 standing along a looped track (items, boxes, scenery volumes) and 20 cars driving round it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float kTrackRadius = 300.0f;
constexpr float kTwoPi = 6.2831853f;

// The angle is in radians and lateral is added to the radius, so positive values lie outside the
// centre line: angle 0 with lateral 9 gives (309, 0.5, 0).
engine::Vec3 TrackPoint(float angle, float lateral) {
    const float r = kTrackRadius + lateral;
    return {std::cos(angle) * r, 0.5f, std::sin(angle) * r};
}

// The runtime is the first member, so it exists before the constructor creates any game object and
// is destroyed after the vectors. cars, carAngle and carSpeed are parallel: index i means the same
// car in all three.
struct RaceScene {
    engine::Runtime runtime;
    std::vector<engine::GameObject*> cars;
    std::vector<float> carAngle, carSpeed;

    RaceScene(int statics, int moving) {
        for (int i = 0; i < statics; ++i) {
            auto* go = engine::GameObject::Create("item");
            const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(statics);
            // Five lanes 9 apart: i % 5 - 2 runs from -2 to 2, so the offsets are -18, -9, 0, 9
            // and 18.
            go->transform().SetPosition(TrackPoint(angle, static_cast<float>(i % 5 - 2) * 9.0f));
            // The yaw is the negated track angle in degrees, which keeps each box turned with the
            // circle, its Z side along the track.
            go->transform().SetEulerAngles({0, -angle * engine::kRadToDeg, 0});
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {2, 2, 2};
        }
        for (int i = 0; i < moving; ++i) {
            auto* go = engine::GameObject::Create("car");
            go->SetTag("ItemCar");
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = {2, 1.5f, 4};
            cars.push_back(go);
            // The factor 0.25 packs the cars into the first quarter of the loop: with 20 cars, the
            // last one starts at 0.95 * 0.25 of a turn, about 1.49 radians.
            carAngle.push_back(kTwoPi * static_cast<float>(i) / static_cast<float>(moving) * 0.25f);
            // Each car is 1 faster than the one before, so the gaps between them keep changing as
            // the scene runs.
            carSpeed.push_back(30.0f + static_cast<float>(i));
        }
        // The cars have no position until this call, which also moves them on by one step.
        Drive();
    }

    void Drive() {
        for (std::size_t i = 0; i < cars.size(); ++i) {
            // Distance over radius gives the angle in radians, measured on the centre line
            // whatever the car's lane. The angle is not wrapped; sine and cosine repeat by
            // themselves.
            carAngle[i] += carSpeed[i] * engine::Runtime::kFixedDelta / kTrackRadius;
            cars[i]->transform().SetPosition(TrackPoint(carAngle[i], static_cast<float>(i % 5 - 2) * 9.0f));
            cars[i]->transform().SetEulerAngles({0, -carAngle[i] * engine::kRadToDeg, 0});
        }
    }
};

void BM_ContactDetectionPerFixedStep(benchmark::State& state) {
    // The argument counts all the colliders, cars included: 300 means 280 standing boxes and 20
    // cars.
    RaceScene scene(static_cast<int>(state.range(0)) - 20, 20);
    auto& world = engine::PhysicsWorld::Current();
    for (auto _ : state) {
        // Moving the 20 cars is inside the timed loop, so the result covers their new transforms
        // as well as the contact pass.
        scene.Drive();
        world.UpdateContacts();
        benchmark::DoNotOptimize(world.contactCount());
    }
    state.counters["colliders"] = static_cast<double>(world.colliders().size());
}
BENCHMARK(BM_ContactDetectionPerFixedStep)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BlastOverlapSphere(benchmark::State& state) {
    RaceScene scene(280, 20);
    for (auto _ : state) {
        // Nothing moves here, so every iteration asks the same question around car 0. The result
        // is built and destroyed inside the timed loop.
        auto hits = engine::Physics::OverlapSphereWithTag(scene.cars[0]->transform().position(), 20.0f, "ItemCar");
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_BlastOverlapSphere)->Unit(benchmark::kMicrosecond);

void BM_RaycastDown(benchmark::State& state) {
    RaceScene scene(280, 20);
    engine::RaycastHit hit;
    for (auto _ : state) {
        // The ray starts 10 above car 3, at height 10.5, and its 50 of reach carries it well past
        // the car's height.
        const engine::Vec3 from = scene.cars[3]->transform().position() + engine::Vec3(0, 10, 0);
        benchmark::DoNotOptimize(engine::Physics::Raycast(from, {0, -1, 0}, 50.0f, engine::Physics::kAllLayers, hit));
    }
}
BENCHMARK(BM_RaycastDown)->Unit(benchmark::kMicrosecond);

}  // namespace
