#pragma once
// The race HUD. Only the chasing-opponent warning the race director drives exists so far.
#include "engine/core/Component.h"

namespace zk {

class GamePlayerUIControllor : public engine::Component {
public:
    static GamePlayerUIControllor* Instance() { return Slot().Get(); }
    void Awake() override { Slot() = engine::Handle<GamePlayerUIControllor>(this); }

    void ShowOpponentTips(int carId, float xPercent, float distance) {
        isOpponentTipsShown = true;
        tipsCarId = carId;
        tipsXPercent = xPercent;
        tipsDistance = distance;
    }
    void HideOpponentTips() { isOpponentTipsShown = false; }

    bool isOpponentTipsShown = false;
    int tipsCarId = 0;
    float tipsXPercent = 0.0f;
    float tipsDistance = 0.0f;

private:
    static engine::Handle<GamePlayerUIControllor>& Slot() {
        static engine::Handle<GamePlayerUIControllor> slot;
        return slot;
    }
};

}  // namespace zk
