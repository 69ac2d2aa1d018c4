#pragma once
// The colour-egg exchange: four offers from the exchange record. An ordinary offer pays at once
// and shows the award box; a true gift asks for the phone number and is claimed through the
// activity server, and only a saved claim takes the eggs and marks the offer taken.
#include <string>

#include "activities/ActivityBox.h"
#include "player/ExchangeActivityData.h"

namespace zk {

class ExchangeActivityControllor : public ActivityBox {
public:
    static ExchangeActivityControllor* Instance();

    void Init() override;
    void Show() override;
    void Update() override;
    void InitData();
    void SetTipsCount();
    void UpdateEggCount(int count);
    void ExchangeOnClick(int row);
    // What the claim line of the box says now ("" when no claim has run).
    const std::string& ClaimText() const { return claimText_; }

    static void Register(engine::ComponentRegistry& r);

private:
    void SetRow(int row, const ExchangeActivityData::DataStruct& offer);
    void InPutCallBack(ExchangeActivityData::DataStruct offer);
    void SetClaimText(const std::string& text);

    std::string claimText_;
    bool claiming_ = false;
    int eggsShown_ = -1;
};

}  // namespace zk
