/*
 * Reads the currency of a stamina offer as an ItemType.
 */
#include "tables/StrengthData.h"

namespace zk {

std::optional<ItemType> StrengthData::GetItemType(int id) const {
    const std::string& cell = GetProperty("ItemType", id);
    std::optional<ItemType> type = ParseItemType(cell);
    // The address test keeps a missing cell out of this log line; a present but empty cell is
    // still logged.
    if (!type && &cell != &MissingText()) LogMalformed("ItemType", id, cell, "an item type name");
    return type;
}

}  // namespace zk
