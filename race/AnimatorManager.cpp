/*
 * Turns the hero's actions into triggers on the model's animator. Init must find the animator
 * first; until then, or when the model has none, triggers and speed changes are dropped without an
 * error. State changes come back through AnimatorStateCallBack, which holds a handle to the
 * manager and does nothing once that handle is empty.
 */
#include "race/AnimatorManager.h"

#include "engine/anim/Animator.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/AnimatorBinding.h"

namespace zk {

void AnimatorStateCallBack::OnStateEnter(std::int32_t shortNameHash) const {
    if (AnimatorManager* m = manager.Get()) m->MotionEnterHandler(shortNameHash);
}

void AnimatorStateCallBack::OnStateExit(std::int32_t shortNameHash) const {
    if (AnimatorManager* m = manager.Get()) m->MotionExitHandler(shortNameHash);
}

void AnimatorManager::Init() {
    anim = engine::Handle<engine::Animator>(
        BindAnimator<AnimatorManager, AnimatorStateCallBack>(*this, "AnimatorManager", "the model has no animator"));
}

void AnimatorManager::Fire(const char* trigger) {
    if (engine::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void AnimatorManager::ResetTrigger(const char* trigger) {
    if (engine::Animator* a = anim.Get()) a->ResetTrigger(trigger);
}

void AnimatorManager::Setting() { Fire("SittingTrigger"); }

// Any count other than 1 picks the second trigger. The flip alternates only from 1 or -2: a count
// of 2 would go to -3 and back and never reach ShowTrigger1.
void AnimatorManager::Show() {
    Fire(showCount == 1 ? "ShowTrigger1" : "ShowTrigger2");
    // The complement flips 1 to -2 and back, so calls alternate.
    showCount = ~showCount;
}

void AnimatorManager::Show1() { Fire("ShowTrigger1"); }
void AnimatorManager::Show2() { Fire("ShowTrigger2"); }

void AnimatorManager::LeftMove() {
    // Clears a return still pending from an earlier move, so it cannot pull the model straight
    // back out of the new one.
    ResetTrigger("LeftMoveBackTrigger");
    Fire("LeftMoveTrigger");
}
void AnimatorManager::LeftMoveBack() { Fire("LeftMoveBackTrigger"); }

void AnimatorManager::RightMove() {
    ResetTrigger("RightMoveBackTrigger");
    Fire("RightMoveTrigger");
}
void AnimatorManager::RightMoveBack() { Fire("RightMoveBackTrigger"); }

void AnimatorManager::SpeedUp() {
    ResetTrigger("SpeedUpBackTrigger");
    Fire("SpeedUpTrigger");
}
void AnimatorManager::SpeedUpBack() { Fire("SpeedUpBackTrigger"); }

void AnimatorManager::PettyAction() { Fire("PettyActionTrigger"); }
void AnimatorManager::Crash() { Fire("CrashTrigger"); }
void AnimatorManager::Win() { Fire("WinTrigger"); }
void AnimatorManager::Fail() { Fire("FailTrigger"); }

// Cancels the pending reset, then fires by attackState: 0 gives Attack1Trigger, 2 gives
// Attack3Trigger, and a value outside 0 to 2 fires nothing. The state is not advanced here, so a
// caller that wants a combo must change it.
void AnimatorManager::Attack() {
    StopRoutine("IEResetAttackState");
    static const char* const kAttacks[] = {"Attack1Trigger", "Attack2Trigger", "Attack3Trigger"};
    if (attackState >= 0 && attackState <= 2) Fire(kAttacks[attackState]);
}

void AnimatorManager::ResetAttackState() { attackState = 0; }

void AnimatorManager::ResetAttackStateAfter(float seconds) {
    // The name must match the one Attack stops, or a late reset would interrupt a combo.
    StartRoutine(IEResetAttackState(seconds), "IEResetAttackState");
}

engine::Routine AnimatorManager::IEResetAttackState(float seconds) {
    co_await engine::Seconds(seconds);
    ResetAttackState();
}

void AnimatorManager::SetSpeed(float speed) {
    if (engine::Animator* a = anim.Get()) a->speed = speed;
}

void AnimatorManager::MotionEnterHandler(std::int32_t shortNameHash) { lastEnteredState = shortNameHash; }
void AnimatorManager::MotionExitHandler(std::int32_t /*shortNameHash*/) {}

void AnimatorManager::Register(engine::ComponentRegistry& r) { r.Add<AnimatorManager>("AnimatorManager"); }

}  // namespace zk
