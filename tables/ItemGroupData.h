#pragma once
// The item-group table: each row lists the objects of one stretch of track content.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"
#include "tables/ItemContentStru.h"

namespace zk {

class ItemGroupData : public IData, public TableSingleton<ItemGroupData> {
public:
    // The group laid ahead of the player after a speed-up from the HUD button.
    static constexpr int kSpeedUpGroupId = 5000;

    ItemGroupData() { InitData("Data/ItemGroupData"); }

    const std::string& GetContent(int id) const { return GetProperty("Content", id); }
    const std::string& GetNode(int id) const { return GetProperty("Note", id); }

    // A fresh list of the group's objects in authored order. A group without content logs
    // "no content"; a malformed entry fails the whole group with one line naming the group.
    // Either way the list is empty.
    std::vector<ItemContentStru> GetContentList(std::string_view id) const;
    std::vector<ItemContentStru> GetContentList(int id) const { return GetContentList(std::to_string(id)); }

    // The z of the list's last entry (entries are authored in increasing z); 0 for an empty list.
    static float GetGroupLen(const std::vector<ItemContentStru>& list);
    float GetGroupLen(std::string_view id) const { return GetGroupLen(GetContentList(id)); }
    float GetGroupLen(int id) const { return GetGroupLen(GetContentList(id)); }

    // Parses a content text; on failure `error` says why and nothing is returned.
    static std::optional<std::vector<ItemContentStru>> ParseContent(std::string_view content, std::string* error);
};

}  // namespace zk
