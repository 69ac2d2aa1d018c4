#pragma once
// The race's drop service: coin bursts and the floating labels of a knocked-out car and a lap
// begun. It answers the race's own reports of them.
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"

namespace zk {

class DropItemManage : public engine::SingleInstance<DropItemManage> {
public:
    void Awake() override;
    void OnDestroy() override;

    void DropCoin(const engine::Vec3& worldPos, int count);
    void ShowWeedOut(int heroId);
    void ShowCircleCount(int circle);

private:
    int coinsToken_ = 0, weedOutToken_ = 0, lapToken_ = 0;
};

}  // namespace zk
