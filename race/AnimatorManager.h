#pragma once
// Drives the hero model's animator on the car, in the menus' hero screens and at the end of a
// race: each operation fires the animator's named triggers.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

namespace zk {

class AnimatorManager;

// Passes the animator's state changes to its manager.
struct AnimatorStateCallBack {
    engine::Handle<AnimatorManager> manager;
    void OnStateEnter(std::int32_t shortNameHash) const;
    void OnStateExit(std::int32_t shortNameHash) const;
};

class AnimatorManager : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;
    int showCount = 1;
    int attackState = 0;

    // Finds the model's animator and hands it the state callbacks.
    void Init();

    void Setting();
    void Show();
    void Show1();
    void Show2();
    void LeftMove();
    void LeftMoveBack();
    void RightMove();
    void RightMoveBack();
    void SpeedUp();
    void SpeedUpBack();
    void PettyAction();
    void Crash();
    void Win();
    void Fail();
    void Attack();
    void ResetAttackState();
    // Resets the attack state after a delay of game time unless an attack comes first.
    void ResetAttackStateAfter(float seconds);
    void SetSpeed(float speed);

    // The state callbacks land here; the game takes no action on them.
    void MotionEnterHandler(std::int32_t shortNameHash);
    void MotionExitHandler(std::int32_t shortNameHash);
    std::int32_t lastEnteredState = 0;

    static void Register(engine::ComponentRegistry& r);

private:
    void Fire(const char* trigger);
    void ResetTrigger(const char* trigger);
    engine::Routine IEResetAttackState(float seconds);
};

}  // namespace zk
