/*
 * Serves the rows of Data/PlayerSkillData by id, loaded in the constructor, as unparsed text
 * except for the cost, which is read as a number.
 */
#pragma once
// Purchasable player skills as data; read by its screens, no race behaviour depends on it.
#include <string>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class PlayerSkillData : public IData, public TableSingleton<PlayerSkillData> {
public:
    PlayerSkillData() { InitData("Data/PlayerSkillData"); }

    const std::string& GetTitle(int id) const { return GetProperty("Title", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    // A cost that cannot be read comes out as 0, the same value as a cell that says 0.
    int GetCostCount(int id) const { return ReadInt("CostCount", id).value_or(0); }
    // This and ItemType stay plain text: unlike StrengthData::GetItemType, nothing here notices a
    // name that matches no ItemType.
    const std::string& GetCostType(int id) const { return GetProperty("CostType", id); }
    const std::string& GetItemType(int id) const { return GetProperty("ItemType", id); }
    const std::string& GetTypeName(int id) const { return GetProperty("TypeName", id); }
};

}  // namespace zk
