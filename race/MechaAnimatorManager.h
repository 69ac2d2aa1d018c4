#pragma once
// Drives the mecha model's animator during the shape-shift power-up.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

namespace zk {

class MechaAnimatorManager;

// Passes the mecha animator's state changes to its manager.
struct MechaAnimStateCallBack {
    engine::Handle<MechaAnimatorManager> manager;
    void OnStateEnter(std::int32_t shortNameHash) const;
    void OnStateExit(std::int32_t shortNameHash) const;
};

class MechaAnimatorManager : public engine::Component {
public:
    engine::Handle<engine::Animator> mechaAnim;

    void Init();
    void Idle();
    void Show();
    void Open();
    void LeftMove();
    void LeftMoveBack();
    void RightMove();
    void RightMoveBack();
    void Attack();
    void BeAttack();
    void Fail();

    void MotionEnterHandler(std::int32_t shortNameHash);
    void MotionExitHandler(std::int32_t shortNameHash);
    std::int32_t lastEnteredState = 0;

    static void Register(engine::ComponentRegistry& r);

private:
    void Fire(const char* trigger);
    void ResetTrigger(const char* trigger);
};

}  // namespace zk
