#pragma once
// Behaviour attached to a scene object. The main loop calls the overridden hooks in a stable order:
// by ExecutionOrder, then creation order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

// The per-frame hooks the main loop calls; a component is only visited for those it overrides.
enum LoopHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryLoopHook = 7 };

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lower runs earlier; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Starts a routine owned by this component; a non-empty key replaces a running routine of that key.
    RoutineId StartRoutine(Routine routine, std::string key = {});
    void StopRoutine(std::string_view key);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view key) const;
    bool IsRoutineRunning(RoutineId id) const;

    template <typename T>
    T* GetComponent() const;

    std::uint64_t CreationIndex() const { return sequence_; }
    bool started() const { return started_; }
    bool HasLoopHook(LoopHook hook) const { return (loopHooks_ & hook) != 0; }

private:
    friend class GameObject;
    friend class Runtime;
    template <typename T, typename... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);
    std::uint8_t loopHooks_ = kEveryLoopHook;  // made some other way: every hook, to be safe
    bool merged_ = false;  // placed in the loop's hook lists (or parked)
    bool parked_ = false;  // out of the hook lists while its object is known to be inactive
    int order_ = 0;        // ExecutionOrder as it was when merged: the key of its place in the lists
    GameObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    // started_ && enabled_ && !destroyed_, kept with them: the walks read one flag, not three.
    bool runnable_ = false;
    void KeepRunnable() { runnable_ = started_ && enabled_ && !destroyed_; }
};

// A new component of type T that knows which per-frame hooks T overrides (an inherited override
// counts), so the loop skips the rest without calling them.
template <typename T, typename... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    using Empty = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Empty>) hooks |= kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::Update), Empty>) hooks |= kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Empty>) hooks |= kLateUpdateHook;
    component->loopHooks_ = hooks;
    return component;
}

}  // namespace engine

// Components almost always need their object too.
#include "engine/core/GameObject.h"
