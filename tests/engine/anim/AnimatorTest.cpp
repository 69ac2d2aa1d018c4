#include <algorithm>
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

// Set and reset in any order: the set ones stay in order and a reset one can be set again,
// also after its room was reused by another name.
TEST(Animator, PendingTriggersSurviveResetsInAnyOrder) {
    engine::Runtime runtime;
    auto* anim = engine::GameObject::Create("Model")->AddComponent<engine::Animator>();
    anim->SetTrigger("LeftMoveBackTrigger");
    anim->SetTrigger("RightMoveTrigger");
    anim->SetTrigger("AttackTrigger");
    anim->ResetTrigger("LeftMoveBackTrigger");
    EXPECT_FALSE(anim->IsTriggerSet("LeftMoveBackTrigger"));
    EXPECT_TRUE(anim->IsTriggerSet("RightMoveTrigger"));
    EXPECT_TRUE(anim->IsTriggerSet("AttackTrigger"));
    anim->SetTrigger("Jump");
    anim->ResetTrigger("AttackTrigger");
    anim->SetTrigger("LeftMoveBackTrigger");
    struct Case { const char* name; bool set; };
    const Case cases[] = {{"RightMoveTrigger", true}, {"Jump", true}, {"LeftMoveBackTrigger", true},
                          {"AttackTrigger", false}, {"Never", false}};
    for (const Case& c : cases) EXPECT_EQ(anim->IsTriggerSet(c.name), c.set) << c.name;
    anim->ResetTrigger("RightMoveTrigger");
    anim->ResetTrigger("Jump");
    anim->ResetTrigger("LeftMoveBackTrigger");
    for (const Case& c : cases) EXPECT_FALSE(anim->IsTriggerSet(c.name)) << c.name;
}

// A long race fires thousands of triggers: the history keeps the latest ones in order while the
// count goes on.
TEST(Animator, TheHistoryKeepsTheLatestTriggersAndCountsThemAll) {
    engine::Runtime runtime;
    auto* anim = engine::GameObject::Create("Model")->AddComponent<engine::Animator>();
    const std::size_t kept = engine::Animator::kFiredKept;
    struct Case { std::size_t fired; };
    std::size_t total = 0;
    for (const Case c : {Case{1}, Case{kept - 1}, Case{1}, Case{1}, Case{3 * kept + 5}}) {
        for (std::size_t i = 0; i < c.fired; ++i, ++total) anim->SetTrigger("Trigger number " + std::to_string(total));
        EXPECT_EQ(anim->firedCount(), total);
        const std::size_t size = std::min(total, kept);
        ASSERT_EQ(anim->firedTriggers().size(), size) << total;
        for (std::size_t i = 0; i < size; ++i)
            EXPECT_EQ(anim->firedTriggers()[i], "Trigger number " + std::to_string(total - size + i)) << total;
        ASSERT_NE(anim->LastTrigger(), nullptr);
        EXPECT_EQ(*anim->LastTrigger(), "Trigger number " + std::to_string(total - 1));
    }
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

// Listeners are those there when the change began: one added or cleared by a callback counts
// from the next change on, and a change made from inside a callback runs whole in between.
TEST(Animator, CallbacksThatChangeListenersOrStateSeeTheChangeAsItBegan) {
    engine::Runtime runtime;
    auto* anim = engine::GameObject::Create("Model")->AddComponent<engine::Animator>();
    std::vector<std::string> calls;
    auto log = [&](const std::string& what) { calls.push_back(what + " in " + anim->currentState()); };
    anim->AddStateListener(
        [&](engine::Animator& a, std::int32_t h) {
            log("first enters");
            if (h == engine::NameHash("Hit")) a.Play("Fall");
        },
        [&](engine::Animator& a, std::int32_t h) {
            log("first leaves");
            if (h == engine::NameHash("Idle"))
                a.AddStateListener([&](engine::Animator&, std::int32_t) { log("late enters"); }, {});
        });
    anim->AddStateListener([&](engine::Animator&, std::int32_t) { log("second enters"); },
                           [&](engine::Animator& a, std::int32_t h) {
                               log("second leaves");
                               if (h == engine::NameHash("Fall")) a.ClearStateListeners();
                           });
    const std::string longName = "AStateNameLongerThanAnyShortString";
    anim->Play(longName);
    anim->Play("Run");
    anim->Play("Hit");
    anim->Play("Jump");
    anim->Play("Land");
    EXPECT_EQ(anim->currentState(), "Land");
    const std::vector<std::string> expected = {
        // The late listener joins while Idle is left: it hears the next change only.
        "first leaves in Idle", "second leaves in Idle", "first enters in " + longName,
        "second enters in " + longName,
        "first leaves in " + longName, "second leaves in " + longName, "first enters in Run", "second enters in Run",
        "late enters in Run",
        // Entering Hit, the first listener plays Fall, which runs whole before the others hear of Hit.
        "first leaves in Run", "second leaves in Run", "first enters in Hit", "first leaves in Hit",
        "second leaves in Hit", "first enters in Fall", "second enters in Fall", "late enters in Fall",
        "second enters in Fall", "late enters in Fall",
        // Cleared while Fall is left, yet this change still reaches all three; Land reaches none.
        "first leaves in Fall", "second leaves in Fall", "first enters in Jump", "second enters in Jump",
        "late enters in Jump",
    };
    EXPECT_EQ(calls, expected);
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
