#pragma once
// Optional interface for components of pooled objects: told when their object is handed out and
// when it is taken back. Derive a component from it as well as from Component.
namespace engine {

class Poolable {
public:
    virtual ~Poolable() = default;
    // After the object is placed under its new parent and activated.
    virtual void OnSpawned() {}
    // Before the object is deactivated and its routines and tweens are stopped.
    virtual void OnDespawned() {}
};

}  // namespace engine
