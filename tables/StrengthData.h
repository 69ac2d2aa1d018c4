#pragma once
// The stamina shop table: how much stamina each of the three offers sells, for what and in which
// currency.
#include <optional>
#include <string>

#include "foundation/IData.h"
#include "foundation/ItemType.h"
#include "foundation/TableSingleton.h"

namespace zk {

class StrengthData : public IData, public TableSingleton<StrengthData> {
public:
    static constexpr int kOffers = 3;

    StrengthData() { InitData("Data/StrengthData"); }

    int GetCount(int id) const { return ReadInt("Count", id).value_or(0); }
    int GetCostCount(int id) const { return ReadInt("CostCount", id).value_or(0); }
    // The currency; nothing (logged) when the cell names no ItemType member.
    std::optional<ItemType> GetItemType(int id) const;
    const std::string& GetTypeName(int id) const { return GetProperty("TypeName", id); }
};

}  // namespace zk
