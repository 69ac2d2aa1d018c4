#pragma once
// Effects attached to a car: wheel sparks and tyre traces, and one effect per CarParticleType.
// The effect objects come with the art; until then the state is kept so the race can be checked.
#include <set>

#include "engine/core/Component.h"

namespace zk {

enum class CarParticleType {
    SpeedUp = 0, Shield = 1, Magnet = 2, Lighting = 3, Vertigo = 4, Mushroom = 5,
    ShapeSpeedUp = 6, RandomProp = 7, Attack = 8, AttackBoBi = 9, AttackExplode = 10,
};

class CarParticleControl : public engine::Component {
public:
    bool isShowRunEffect = false;
    bool isShowSpark = false;

    void Init() { playing_.clear(); }
    void ShowTrace() { isShowRunEffect = true; }
    void HideTrace() { isShowRunEffect = false; }
    void ShowSpark() { isShowSpark = true; }
    void HideSpark() { isShowSpark = false; }
    void PlayParticle(CarParticleType type, bool /*autoStop*/ = false, float /*waitTime*/ = 0.0f) {
        playing_.insert(type);
    }
    void StopParticle(CarParticleType type) { playing_.erase(type); }
    bool IsPlaying(CarParticleType type) const { return playing_.count(type) != 0; }

private:
    std::set<CarParticleType> playing_;
};

}  // namespace zk
