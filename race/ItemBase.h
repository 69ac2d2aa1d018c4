#pragma once
// Base of every track item: its id (also the prop-table row for coins and traffic cars) and the
// hooks the item placement and the cars' power-up controllers call.
#include "engine/core/Component.h"

namespace zk {

class PropState;

class ItemBase : public engine::Component {
public:
    int id = 0;
    bool isUseAbsorbing = false;
    bool IsHertPlayer = false;

    virtual void GetItem(PropState& /*propCon*/) {}
    virtual void Init() { gameObject()->SetActive(true); }
    virtual void Reset() {}
};

}  // namespace zk
