#pragma once
// A car's power-up controller: the prop it holds, its protective and boost states, and the props
// it uses. The car movement reads the states through PropState.
#include "race/PropState.h"

namespace zk {

class CarMove;

class PropControl : public PropState {
public:
    void Init() override;
    // Uses a prop directly; the prop's effect is not applied yet, the use is remembered.
    void UsePropByType(PropType type) override { lastUsedProp = ToId(type); }

    int lastUsedProp = 0;

private:
    engine::Handle<CarMove> carMove_;
};

}  // namespace zk
