#pragma once
// The prop table: coin values, effect and stun durations, icons and random-box weights, keyed by
// PropType id (or by the ids of coin and traffic-car templates).
#include <string>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"
#include "foundation/PropType.h"

namespace zk {

class PropConfigData : public IData, public TableSingleton<PropConfigData> {
public:
    PropConfigData() { InitData("Data/PropConfigData"); }

    // Missing or malformed numbers read as 0 (logged).
    int GetAddCoin(int id) const { return ReadInt("AddCoin", id).value_or(0); }
    float GetSkillTime(int id) const { return ReadFloat("SkillTime", id).value_or(0.0f); }
    float GetVertigoTime(int id) const { return ReadFloat("VertigoTime", id).value_or(0.0f); }
    float GetPropRate(int id) const { return ReadFloat("PropRate", id).value_or(0.0f); }
    float GetNPCPropRate(int id) const { return ReadFloat("NPCPropRate", id).value_or(0.0f); }
    const std::string& GetIconName(int id) const { return GetProperty("IconName", id); }

    float GetSkillTime(PropType type) const { return GetSkillTime(ToId(type)); }
    float GetVertigoTime(PropType type) const { return GetVertigoTime(ToId(type)); }
    const std::string& GetIconName(PropType type) const { return GetIconName(ToId(type)); }
};

}  // namespace zk
