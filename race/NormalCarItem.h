#pragma once
// A traffic car as a track item: placed on the track by the item placement, it drives itself
// and pays its coins once when a car or a weapon flings it off the road.
#include "race/ItemBase.h"

namespace zk {

class CarMove;

class NormalCarItem : public ItemBase {
public:
    engine::Handle<CarMove> carMove;
    int addCoin = 0;

    void Init() override;
    void InitNormalCarPos(float moveLen, float xOffset);
    // Credits the coins of this car to the race, once per placement.
    void AddCoinByID();
    void GetItem(PropState* /*propCon*/) override {}

    bool coinPaid() const { return coinPaid_; }

private:
    bool coinPaid_ = false;
};

// Looks up the traffic car's movement when the car is enabled.
class NormalCarControl : public engine::Component {
public:
    engine::Handle<CarMove> carMove;
    void OnEnable() override;
};

}  // namespace zk
