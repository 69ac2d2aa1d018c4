/*
 * Turns calls such as Attack or LeftMove into triggers on the mecha's animator, and hears back
 * which state the animator entered. Init binds the animator and its callback; until then the
 * trigger calls do nothing, because the handle is empty. State changes come back through the
 * callback, which holds a handle to the manager.
 */
#include "race/MechaAnimatorManager.h"

#include "engine/anim/Animator.h"
#include "engine/resources/ComponentRegistry.h"
#include "race/AnimatorBinding.h"

namespace zk {

// The handle is looked up on each event, so an event that arrives after the manager is gone is
// dropped.
void MechaAnimStateCallBack::OnStateEnter(std::int32_t shortNameHash) const {
    if (MechaAnimatorManager* m = manager.Get()) m->MotionEnterHandler(shortNameHash);
}

void MechaAnimStateCallBack::OnStateExit(std::int32_t shortNameHash) const {
    if (MechaAnimatorManager* m = manager.Get()) m->MotionExitHandler(shortNameHash);
}

void MechaAnimatorManager::Init() {
    // Every change into the mecha calls this; an animator bound already keeps its listeners.
    if (engine::Animator* bound = mechaAnim.Get();
        bound && bound == gameObject()->GetComponentInChildren<engine::Animator>(true))
        return;
    // Reached on the first call, or when the animator found under the object is no longer the one
    // bound.
    mechaAnim = engine::Handle<engine::Animator>(BindAnimator<MechaAnimatorManager, MechaAnimStateCallBack>(
        *this, "MechaAnimatorManager", "the mecha has no animator"));
}

void MechaAnimatorManager::Fire(const char* trigger) {
    if (engine::Animator* a = mechaAnim.Get()) a->SetTrigger(trigger);
}

void MechaAnimatorManager::ResetTrigger(const char* trigger) {
    if (engine::Animator* a = mechaAnim.Get()) a->ResetTrigger(trigger);
}

void MechaAnimatorManager::Idle() { Fire("IdleTrigger"); }
void MechaAnimatorManager::Show() { Fire("ShowTrigger"); }
void MechaAnimatorManager::Open() { Fire("OpenTrigger"); }
// A return trigger still waiting would pull the mecha straight back out of the new move, so it is
// cleared first.
void MechaAnimatorManager::LeftMove() {
    ResetTrigger("LeftMoveBackTrigger");
    Fire("LeftMoveTrigger");
}
void MechaAnimatorManager::LeftMoveBack() { Fire("LeftMoveBackTrigger"); }
void MechaAnimatorManager::RightMove() {
    ResetTrigger("RightMoveBackTrigger");
    Fire("RightMoveTrigger");
}
void MechaAnimatorManager::RightMoveBack() { Fire("RightMoveBackTrigger"); }
void MechaAnimatorManager::Attack() { Fire("AttackTrigger"); }
void MechaAnimatorManager::BeAttack() { Fire("BeAttackTrigger"); }
void MechaAnimatorManager::Fail() { Fire("FailTrigger"); }

// Keeps the latest entered state; leaving a state does not clear it.
void MechaAnimatorManager::MotionEnterHandler(std::int32_t shortNameHash) { lastEnteredState = shortNameHash; }
void MechaAnimatorManager::MotionExitHandler(std::int32_t /*shortNameHash*/) {}

void MechaAnimatorManager::Register(engine::ComponentRegistry& r) { r.Add<MechaAnimatorManager>("MechaAnimatorManager"); }

}  // namespace zk
