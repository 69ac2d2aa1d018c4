// The UI's per-frame reads: the draw list and a touch's hit test over a menu-sized tree
// (several screens of buttons with labels, most of them hidden, as the module manager keeps them).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

// `screens` screens of 40 buttons, each with a sprite, a collider and a child label; one screen shown.
void Build(int screens) {
    auto* root = GameObject::Create("UIRoot");
    root->AddComponent<UICamera>();
    for (int s = 0; s < screens; ++s) {
        auto* screen = GameObject::Create("Screen" + std::to_string(s));
        screen->transform().SetParent(&root->transform(), false);
        for (int i = 0; i < 40; ++i) {
            auto* b = GameObject::Create("Button" + std::to_string(i));
            b->transform().SetParent(&screen->transform(), false);
            b->transform().SetLocalPosition({-600.0f + 30.0f * i, -300.0f + 15.0f * i, 0});
            auto* sprite = b->AddComponent<UISprite>();
            sprite->size = {120, 60};
            sprite->sortingOrder = i % 4;
            b->AddComponent<UIBoxCollider>()->size = {120, 60};
            b->AddComponent<UIButton>();
            auto* l = GameObject::Create("Label");
            l->transform().SetParent(&b->transform(), false);
            l->AddComponent<UILabel>()->text = "Button";
        }
        screen->SetActive(s == 0);
    }
}

void BM_UIDrawList(benchmark::State& state) {
    Runtime rt;
    Build(static_cast<int>(state.range(0)));
    std::size_t n = 0;
    for (auto _ : state) {
        auto list = UISystem::CollectDrawList();
        n = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["widgets_drawn"] = static_cast<double>(n);
}
BENCHMARK(BM_UIDrawList)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_UIHitTest(benchmark::State& state) {
    Runtime rt;
    Build(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(UISystem::HitTest({0, 0}));
}
BENCHMARK(BM_UIHitTest)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
