#pragma once
// How the hero's and the mecha's animator managers take hold of their model's animator: they find
// it below their object and route its state changes through their callback struct.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace zk {

// Returns the animator, or null (with a warning naming the manager and `missing`) when there is none.
template <typename Manager, typename CallBack>
engine::Animator* BindAnimator(Manager& manager, const char* managerName, const char* missing) {
    engine::Animator* animator = manager.gameObject()->template GetComponentInChildren<engine::Animator>(true);
    if (!animator) {
        engine::Log::Warning(std::string(managerName) + " on \"" + manager.gameObject()->name() + "\": " + missing);
        return nullptr;
    }
    const CallBack callBack{engine::Handle<Manager>(&manager)};
    // Init can run again; the animator keeps one set of listeners.
    animator->ClearStateListeners();
    animator->AddStateListener([callBack](engine::Animator&, std::int32_t h) { callBack.OnStateEnter(h); },
                               [callBack](engine::Animator&, std::int32_t h) { callBack.OnStateExit(h); });
    return animator;
}

}  // namespace zk
