#pragma once
// Prices of the race items a player may buy mid-race when out of them, keyed by inventory item
// type (5 FlyBomb, 6 ProtectShield, 7 SpeedUp).
#include <string>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class BuySkillData : public IData, public TableSingleton<BuySkillData> {
public:
    BuySkillData() { InitData("Data/BuySkillData"); }

    // "Jewel" or "Coin".
    const std::string& GetBuyType(int itemType) const { return GetProperty("BuyType", itemType); }
    // The price as decimal text; callers parse it.
    const std::string& GetCost(int itemType) const { return GetProperty("Cost", itemType); }
};

}  // namespace zk
