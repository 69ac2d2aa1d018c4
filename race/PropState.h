#pragma once
// What the race core reads of a car's power-up controller and asks of it: the protective and
// boost states, the held prop, the two model forms. The controller itself (PropControl) derives
// from this in the items folder, above the race.
#include "engine/core/Component.h"
#include "foundation/PropType.h"

namespace zk {

class PropState : public engine::Component {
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

    // The car's movement is in place: the controller binds to it.
    virtual void Init() {}
    virtual void GetProp(int propId) { curHavePropId = propId; }
    virtual void UsePropByType(PropType /*type*/) {}
    // Fires the held prop, if any.
    virtual void UseCurProp() {}
};

}  // namespace zk
