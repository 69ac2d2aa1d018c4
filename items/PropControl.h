#pragma once
// A car's power-up controller: hands each track item the car touches to that item, holds the
// prop the car was given, and keeps the car's protective and boost states, which the car
// movement reads through PropState.
#include "race/PropState.h"

namespace zk {

class CarMove;
class ItemBase;

class PropControl : public PropState {
public:
    engine::Handle<ItemBase> item;  // the last track item touched

    void Init() override;
    // Uses a prop directly; the prop's effect is not applied yet, the use is remembered.
    void UsePropByType(PropType type) override { lastUsedProp = ToId(type); }

    void OnTriggerEnter(engine::Collider& other) override;

    int lastUsedProp = 0;

private:
    engine::Handle<CarMove> carMove_;
};

}  // namespace zk
