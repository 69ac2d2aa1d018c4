#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/NameHash.h"
#include "engine/core/Runtime.h"

namespace {

TEST(Animator, TriggersStayPendingUntilResetAndEveryFiringIsKept) {
    engine::Runtime runtime;
    auto* anim = engine::GameObject::Create("Model")->AddComponent<engine::Animator>();
    anim->SetTrigger("Jump");
    anim->SetTrigger("Jump");
    EXPECT_TRUE(anim->IsTriggerSet("Jump"));
    anim->ResetTrigger("Jump");
    EXPECT_FALSE(anim->IsTriggerSet("Jump"));
    anim->ResetTrigger("Never");  // harmless
    EXPECT_EQ(anim->firedTriggers(), (std::vector<std::string>{"Jump", "Jump"}));
}

TEST(Animator, StateChangesCallExitOfTheOldStateThenEnterOfTheNew) {
    engine::Runtime runtime;
    auto* anim = engine::GameObject::Create("Model")->AddComponent<engine::Animator>();
    std::vector<std::pair<char, std::int32_t>> calls;
    anim->AddStateListener([&](engine::Animator&, std::int32_t h) { calls.push_back({'+', h}); },
                           [&](engine::Animator&, std::int32_t h) { calls.push_back({'-', h}); });
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->Play("Run");
    EXPECT_EQ(anim->currentState(), "Run");
    using C = std::pair<char, std::int32_t>;
    EXPECT_EQ(calls, (std::vector<C>{{'-', engine::NameHash("Idle")}, {'+', engine::NameHash("Run")}}));
}

TEST(ParticleEmitter, AFiniteEffectStopsByItselfAnEndlessOneOnlyWhenStopped) {
    engine::Runtime runtime;
    auto* finite = engine::GameObject::Create("Spark")->AddComponent<engine::ParticleEmitter>();
    auto* endless = engine::GameObject::Create("Trail")->AddComponent<engine::ParticleEmitter>();
    finite->duration = 0.5f;
    finite->Play();
    endless->Play();
    for (int i = 0; i < 9; ++i) runtime.Step(0.05f);
    EXPECT_TRUE(finite->IsPlaying());
    for (int i = 0; i < 2; ++i) runtime.Step(0.05f);
    EXPECT_FALSE(finite->IsPlaying());
    EXPECT_TRUE(endless->IsPlaying());
    endless->gameObject()->SetActive(false);
    EXPECT_FALSE(endless->IsPlaying());
    EXPECT_EQ(endless->PlayCount(), 1);
}

}  // namespace
