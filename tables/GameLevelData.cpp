/*
 * Filters a level's list of item groups down to those the item-group table really has, keeping
 * their order and reporting the rejected ones together in one log line.
 */
#include "tables/GameLevelData.h"

#include "engine/resources/Parse.h"
#include "tables/ItemGroupData.h"

namespace zk {

std::vector<std::string> GameLevelColumns::GetGroupIDList(int id) const {
    const ItemGroupData& groups = ItemGroupData::Instance();
    std::vector<std::string> known;
    std::string unknown;
    for (const std::string& listed : ReadList<std::string>("Content", id, '|')) {
        const std::string group(engine::TrimBlanks(listed));
        // The id must be an integer and also a row key; the trimmed text, not the number, is
        // looked up and returned.
        if (engine::ParseInt(group) && groups.HasProperty("Content", group)) {
            known.push_back(group);
        } else {
            unknown += (unknown.empty() ? "\"" : ", \"") + group + "\"";
        }
    }
    if (!unknown.empty()) LogMalformedText("Content", id, "item groups " + unknown + " are not in " + groups.GetFileName());
    return known;
}

}  // namespace zk
