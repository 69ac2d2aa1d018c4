/*
 * Drives the two animator managers of a race model and reads back, from a real Animator, which
 * triggers were fired and which are still set. The animator sits on a child object while the
 * managers sit on the parent, so Init has to come first in each test to connect them.
 * firedTriggers is a lasting log in firing order, whereas IsTriggerSet tells whether a trigger is
 * still pending, so a reset shows only in the second. The last test runs without an animator.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/NameHash.h"
#include "engine/core/Runtime.h"
#include "race/AnimatorManager.h"
#include "race/MechaAnimatorManager.h"

namespace {

using Triggers = std::vector<std::string>;

class HeroModel : public ::testing::Test {
protected:
    HeroModel() {
        engine::GameObject* model = engine::GameObject::Create("Hero_Test");
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->transform().SetParent(&model->transform(), false);
        animator = rig->AddComponent<engine::Animator>();
        hero = model->AddComponent<zk::AnimatorManager>();
        mecha = model->AddComponent<zk::MechaAnimatorManager>();
    }
    // As a member it is constructed before the fixture's constructor body, so a runtime already
    // exists when the objects are created there.
    engine::Runtime runtime;
    engine::Animator* animator = nullptr;
    zk::AnimatorManager* hero = nullptr;
    zk::MechaAnimatorManager* mecha = nullptr;
};

TEST_F(HeroModel, ShowAlternatesStartingWithTheFirst) {
    hero->Init();
    hero->Show();
    hero->Show();
    hero->Show();
    EXPECT_EQ(animator->firedTriggers(), (Triggers{"ShowTrigger1", "ShowTrigger2", "ShowTrigger1"}));
}

TEST_F(HeroModel, MovesResetTheirPendingWayBack) {
    hero->Init();
    struct Case { void (zk::AnimatorManager::*go)(); void (zk::AnimatorManager::*back)(); const char* backTrigger; };
    for (auto c : {Case{&zk::AnimatorManager::LeftMove, &zk::AnimatorManager::LeftMoveBack, "LeftMoveBackTrigger"},
                   Case{&zk::AnimatorManager::RightMove, &zk::AnimatorManager::RightMoveBack, "RightMoveBackTrigger"},
                   Case{&zk::AnimatorManager::SpeedUp, &zk::AnimatorManager::SpeedUpBack, "SpeedUpBackTrigger"}}) {
        (hero->*c.back)();
        // The way back is fired first so that it is pending; the move must then clear it, or the
        // model would swing back after moving.
        EXPECT_TRUE(animator->IsTriggerSet(c.backTrigger));
        (hero->*c.go)();
        EXPECT_FALSE(animator->IsTriggerSet(c.backTrigger)) << c.backTrigger;
    }
}

TEST_F(HeroModel, AttackFiresByStateAndCancelsAPendingReset) {
    hero->Init();
    hero->attackState = 2;
    hero->ResetAttackStateAfter(0.5f);
    hero->Attack();
    // Forty steps make 2 s, well past the 0.5 s reset, so a state still at 2 shows that Attack
    // cancelled it.
    for (int i = 0; i < 40; ++i) runtime.Step(0.05f);
    EXPECT_EQ(hero->attackState, 2);
    hero->ResetAttackStateAfter(0.5f);
    // Eleven steps make 0.55 s, one step of slack over the 0.5 s delay.
    for (int i = 0; i < 11; ++i) runtime.Step(0.05f);
    EXPECT_EQ(hero->attackState, 0);
    hero->Attack();
    EXPECT_EQ(animator->firedTriggers(), (Triggers{"Attack3Trigger", "Attack1Trigger"}));
}

TEST_F(HeroModel, SingleTriggersSpeedAndStateCallbacks) {
    hero->Init();
    hero->Setting();
    hero->Win();
    hero->Fail();
    hero->Crash();
    hero->PettyAction();
    hero->SetSpeed(1.5f);
    EXPECT_EQ(animator->firedTriggers(),
              (Triggers{"SittingTrigger", "WinTrigger", "FailTrigger", "CrashTrigger", "PettyActionTrigger"}));
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    animator->Play("Run");
    EXPECT_EQ(hero->lastEnteredState, engine::NameHash("Run"));
}

TEST_F(HeroModel, MechaTriggers) {
    mecha->Init();
    mecha->Idle();
    mecha->Open();
    mecha->Show();
    mecha->Attack();
    mecha->BeAttack();
    mecha->Fail();
    mecha->RightMoveBack();
    mecha->RightMove();
    EXPECT_EQ(animator->firedTriggers(), (Triggers{"IdleTrigger", "OpenTrigger", "ShowTrigger", "AttackTrigger",
                                                   "BeAttackTrigger", "FailTrigger", "RightMoveBackTrigger",
                                                   "RightMoveTrigger"}));
    // The log above still lists this trigger, since a reset clears the pending flag and not the
    // record.
    EXPECT_FALSE(animator->IsTriggerSet("RightMoveBackTrigger"));
}

TEST(HeroModelWithoutAnimator, OperationsAreHarmless) {
    engine::Runtime runtime;
    auto* hero = engine::GameObject::Create("Bare")->AddComponent<zk::AnimatorManager>();
    hero->Init();
    hero->Show();
    hero->Attack();
    // ~1 is -2: Show flips its counter even when there is no animator to fire on.
    EXPECT_EQ(hero->showCount, ~1);
}

}  // namespace
