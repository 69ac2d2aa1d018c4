#pragma once
// The race's drop service: coin bursts and floating labels. Only the calls the race core makes
// exist so far; they are counted so a race can be checked without a screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zk {

class DropItemManage : public engine::Component {
public:
    static DropItemManage* Instance() { return Slot().Get(); }
    void Awake() override { Slot() = engine::Handle<DropItemManage>(this); }

    void DropCoin(const engine::Vec3& /*worldPos*/, int count) { droppedCoins += count; }
    void ShowWeedOut(int heroId) { lastWeedOutId = heroId; ++weedOutShown; }
    void ShowCircleCount(int circle) { lastCircleShown = circle; }

    int droppedCoins = 0;
    int lastWeedOutId = 0;
    int weedOutShown = 0;
    int lastCircleShown = 0;

private:
    static engine::Handle<DropItemManage>& Slot() {
        static engine::Handle<DropItemManage> slot;
        return slot;
    }
};

}  // namespace zk
