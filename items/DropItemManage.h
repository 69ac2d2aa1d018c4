#pragma once
// The race's drop service: coin bursts and floating labels. Only the calls the race core makes
// exist so far; they are counted so a race can be checked without a screen.
#include "engine/core/SingleInstance.h"
#include "engine/core/Math.h"

namespace zk {

class DropItemManage : public engine::SingleInstance<DropItemManage> {
public:
    void DropCoin(const engine::Vec3& /*worldPos*/, int count) { droppedCoins += count; }
    void ShowWeedOut(int heroId) { lastWeedOutId = heroId; ++weedOutShown; }
    void ShowCircleCount(int circle) { lastCircleShown = circle; }

    int droppedCoins = 0;
    int lastWeedOutId = 0;
    int weedOutShown = 0;
    int lastCircleShown = 0;
};

}  // namespace zk
