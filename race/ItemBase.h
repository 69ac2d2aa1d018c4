#pragma once
// Base of every track item: its id (also the prop-table row for coins and traffic cars) and the
// hooks the item placement and the cars' power-up controllers call.
#include "engine/core/Component.h"
#include "engine/resources/Poolable.h"

namespace zk {

class PropState;

class ItemBase : public engine::Component, public engine::Poolable {
public:
    int id = 0;
    bool isUseAbsorbing = false;
    bool IsHertPlayer = false;

    // The car that touched the item, or none when a magnet flight ends without one.
    virtual void GetItem(PropState* /*propCon*/) {}
    // Right after spawning: the object is active from here on.
    virtual void Init() { gameObject()->SetActive(true); }
    // Puts back what a race changed, so the next spawn starts as a fresh template would.
    virtual void Reset() {}
    virtual void UseAbsorbAnim(engine::GameObject* /*target*/, float /*delay*/, float /*offsetZ*/) {}

    void OnDespawned() override { Reset(); }
};

}  // namespace zk
