// Cost of the tween pass in a frame: many UI moves at once, sequences, and start/kill churn.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenManager.h"
#include "engine/core/TweenSequence.h"

namespace {

// Times the update pass alone: the objects and their tweens are made before the loop, one tween
// per object.
void BM_TweenPassWithManyMoves(benchmark::State& state) {
    engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(engine::GameObject::Create("o"));
        // Each leg lasts 1 s, or about 30 updates of 1/30 s, and then runs back. Endless loops
        // keep all the tweens live however many iterations the library chooses; finite ones would
        // run out and leave later passes with less to do.
        engine::Tween::LocalMove(objects.back(), engine::Vec3(float(i), 1, 0), 1.0f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo);
    }
    auto& tweens = engine::TweenManager::Current();
    for (auto _ : state) tweens.Update(1.0f / 30.0f);
    // Counting tweens rather than passes makes the 100 and 1000 runs comparable per tween.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPassWithManyMoves)->Arg(100)->Arg(1000);

void BM_TweenPassWithSequences(benchmark::State& state) {
    engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* icon = engine::GameObject::Create("icon");
        // One cycle is 0.6 + 0.6 = 1.2 s, about 36 updates, with the callback at its end. The
        // empty lambda leaves only the cost of reaching and calling it.
        engine::Sequence::Create()
            .Append(engine::Tween::LocalMove(icon, engine::Vec3(40, 40, 0), 0.6f).SetEase(engine::Ease::OutExpo))
            .Append(engine::Tween::LocalMove(icon, engine::Vec3(186, 213, 0), 0.6f))
            .AppendCallback([] {})
            .SetLoops(engine::kEndlessLoops);
    }
    auto& tweens = engine::TweenManager::Current();
    for (auto _ : state) tweens.Update(1.0f / 30.0f);
    // An item here is a whole sequence, not each of the two moves inside it.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPassWithSequences)->Arg(100);

// A pool despawning and respawning icons every frame: start, kill by target, sweep.
void BM_TweenStartAndKillChurn(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<engine::GameObject*> icons;
    for (int i = 0; i < 50; ++i) icons.push_back(engine::GameObject::Create("icon"));
    auto& tweens = engine::TweenManager::Current();
    for (auto _ : state) {
        // The tween would need about 9 updates to finish 0.3 s but is killed after one, so each
        // iteration pays for 50 fresh starts.
        for (auto* icon : icons) engine::Tween::Scale(icon, 2.0f, 0.3f).SetId("pop");
        tweens.Update(1.0f / 30.0f);
        // The kill goes by object; the "pop" id set above plays no part in it and only adds its
        // own cost to the start.
        for (auto* icon : icons) tweens.KillTarget(icon);
    }
    // The 50 is the icon count from the set-up loop; change both together.
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_TweenStartAndKillChurn);

}  // namespace
