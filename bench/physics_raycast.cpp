// Cost of the rays the opponents cast each fixed step: every car looks 10 m ahead from both of
// its sides for cars on its own layer, in a race-sized scene of 280 standing boxes and 20 cars.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr float kTrackRadius = 300.0f;
constexpr float kTwoPi = 6.2831853f;
constexpr int kCarLayer = 9;

engine::Vec3 TrackPoint(float angle, float lateral) {
    const float r = kTrackRadius + lateral;
    return {std::cos(angle) * r, 0.5f, std::sin(angle) * r};
}

engine::GameObject* PlaceBox(const char* name, float angle, float lateral, engine::Vec3 size, int layer) {
    auto* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(TrackPoint(angle, lateral));
    go->transform().SetEulerAngles({0, -angle * engine::kRadToDeg, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return go;
}

void BM_OpponentLookAheadRaysPerFixedStep(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 280; ++i)
        PlaceBox("item", kTwoPi * static_cast<float>(i) / 280.0f, static_cast<float>(i % 5 - 2) * 9.0f, {2, 2, 2}, 0);
    std::vector<engine::GameObject*> cars;
    // Bunched up as at the start, so the rays have neighbours to find.
    for (int i = 0; i < 20; ++i)
        cars.push_back(PlaceBox("car", 0.002f * static_cast<float>(i * 7 % 20), static_cast<float>(i % 5 - 2) * 3.0f,
                                {2.4f, 1.6f, 4.4f}, kCarLayer));
    const std::uint32_t mask = engine::Physics::LayerBit(kCarLayer);
    int hits = 0;
    for (auto _ : state) {
        for (engine::GameObject* car : cars) {
            const engine::Transform& t = car->transform();
            const engine::Vec3 origin = t.position() + engine::Vec3(0, 0.5f, 0);
            const engine::Vec3 side = t.right() * 0.7f;
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(origin - side, t.forward(), 10.0f, mask, hit);
            hits += engine::Physics::Raycast(origin + side, t.forward(), 10.0f, mask, hit);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays"] = benchmark::Counter(40.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpponentLookAheadRaysPerFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
