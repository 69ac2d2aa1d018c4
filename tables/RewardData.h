#pragma once
// The reward table: what each reward id is called, which inventory item it grants, its icon.
#include <optional>
#include <string>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"
#include "foundation/ItemType.h"

namespace zk {

class RewardData : public IData, public TableSingleton<RewardData> {
public:
    RewardData() { InitData("Data/RewardData"); }

    const std::string& GetName(int id) const { return GetProperty("Name", id); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }
    // The "ItemType" cell as written (an ItemType member name).
    const std::string& GetItemTypeName(int id) const { return GetProperty("ItemType", id); }
    // The granted item; nothing (logged) when the cell names no ItemType member.
    std::optional<ItemType> GetItemType(int id) const;
};

}  // namespace zk
