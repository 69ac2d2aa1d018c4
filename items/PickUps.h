#pragma once
// The pick-ups on the track: coins, random boxes, fixed prop boxes, speed pads and colour eggs.
// Each decides in GetItem what the touching car receives.
#include <utility>

#include "items/PropsBase.h"
#include "tables/ItemOtherInfo.h"

namespace zk {

class CoinProp : public PropsBase {
public:
    enum class CoinType { Big = 0, Small = 1 };
    CoinType coinType = CoinType::Small;

    void GetItem(PropState* propCon) override;
    static void Register(engine::ComponentRegistry& r);
};

// Grants one prop (drawn, or fixed by the group's extra field) and comes back after 3 s of race.
class RandomProp : public PropsBase, public OtherInfoReceiver {
public:
    static constexpr float kReappearSeconds = 3.0f;
    int propId = 0;  // 0 draws at random

    void Awake() override;
    void Init() override;
    void GetItem(PropState* propCon) override;
    void Reset() override;
    // Counts race time toward the box coming back.
    void Update() override;
    void ApplyOtherInfo(int first, int second) override;
    std::pair<int, int> GetOtherInfo() const override { return {id, propId}; }
    static void Register(engine::ComponentRegistry& r);

private:
    float hiddenFor_ = -1.0f;  // race seconds since taken; below 0 while the box shows
    int templateId_ = 0;
    int templatePropId_ = 0;
};

// Grants the prop whose id is the box's own id.
class CommonProp : public PropsBase {
public:
    void GetItem(PropState* propCon) override;
    static void Register(engine::ComponentRegistry& r);
};

// A speed pad: stays on the track for every car that drives over it.
class SpeedUpProp : public PropsBase {
public:
    static constexpr float kBoostSeconds = 1.0f;
    void GetItem(PropState* propCon) override;
    static void Register(engine::ComponentRegistry& r);
};

// A colour egg for the exchange activity, laid only while the activity is on and by its chance.
class ColorEggProp : public PropsBase {
public:
    void Init() override;
    void GetItem(PropState* propCon) override;
    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
