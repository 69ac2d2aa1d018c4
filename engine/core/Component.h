#pragma once
// Behaviour attached to a scene object. The main loop calls the overridden hooks in a stable order:
// by ExecutionOrder, then creation order.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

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

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
};

}  // namespace engine

// Components almost always need their object too.
#include "engine/core/GameObject.h"
