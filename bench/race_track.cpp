// Cost of the track query every car and weapon makes several times a physics step, and a check
// that it allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Runtime.h"
#include "player/RaceSelection.h"
#include "race/RoadPathManager.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc and free stay paired).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void BM_GetPointByLen(benchmark::State& state) {
    engine::Runtime runtime;
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{101, 1, false}; });
    engine::GameObject* go = engine::GameObject::Create("RoadPath");
    go->SetActive(false);
    auto* road = go->AddComponent<zk::RoadPathManager>();
    road->loadModels = false;
    if (!road->Init()) {
        state.SkipWithError("level 1 has no track");
        return;
    }
    // Distances spread over three laps, visited out of order as many cars would.
    float len = 0.0f;
    const float stride = road->pathLen * 0.3719f;
    const long before = g_allocations.load();
    for (auto _ : state) {
        len += stride;
        if (len > 3.0f * road->pathLen) len -= 3.0f * road->pathLen;
        benchmark::DoNotOptimize(road->GetPointByLen(len, 4.5f));
    }
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["samples"] = static_cast<double>(road->smoothPointList.size());
    zk::RaceSelection::SetSource({});
}
BENCHMARK(BM_GetPointByLen);

}  // namespace
