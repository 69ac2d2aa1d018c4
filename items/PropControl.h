#pragma once
// A car's power-up controller: the prop it holds and its protective and boost states. The car
// movement reads the flags; the prop logic itself fills this class in later.
#include "engine/core/Component.h"
#include "foundation/PropType.h"

namespace zk {

class CarMove;

class PropControl : public engine::Component {
public:
    bool isPlayer = false;
    bool isSpeedUp = false;
    bool isSpeedAdd = false;
    bool isMagnet = false;
    bool isShield = false;
    bool isFireBall = false;
    bool isGlove = false;
    bool isMushroom = false;
    bool isInvincible = false;
    bool isShapeShift = false;
    int curHavePropId = 0;

    engine::Handle<engine::GameObject> carTrans;        // the normal car model
    engine::Handle<engine::GameObject> shapeShiftTrans; // the mecha model

    void Init() { carMove_ = GetComponent<CarMove>(); }
    void GetProp(int propId) { curHavePropId = propId; }
    // Uses a prop directly; only remembered until the prop effects exist.
    void UsePropByType(PropType type) {
        lastUsedProp = ToId(type);
        ++usedPropCount;
    }

    int lastUsedProp = 0;
    int usedPropCount = 0;

private:
    engine::Handle<CarMove> carMove_;
};

}  // namespace zk
