#pragma once
// The hero table: one row per hero kind and upgrade level (ids kind × 100 + level, level ≥ 1).
// Every getter maps an unowned hero (level 0) onto its level-1 row.
#include <string>

#include "foundation/IData.h"
#include "foundation/TableSingleton.h"

namespace zk {

class ModelData : public IData, public TableSingleton<ModelData> {
public:
    ModelData() { InitData("Data/ModelData"); }

    using IData::GetProperty;
    const std::string& GetProperty(std::string_view name, int id) const override;
    static int GetValidId(int id);

    const std::string& GetName(int id) const { return GetProperty("Name", id); }
    const std::string& GetDesc(int id) const { return GetProperty("Desc", id); }
    const std::string& GetPrefabName(int id) const { return GetProperty("PrefabName", id); }
    const std::string& GetMechaPrefabName(int id) const { return GetProperty("MechaPrefabName", id); }
    const std::string& GetZephonSound(int id) const { return GetProperty("ZephonSound", id); }
    const std::string& GetZephonShowSound(int id) const { return GetProperty("ZephonShowSound", id); }
    const std::string& GetSkillSound(int id) const { return GetProperty("SkillSound", id); }
    const std::string& GetChangeSound(int id) const { return GetProperty("ChangeSound", id); }
    const std::string& GetPlayerIcon(int id) const { return GetProperty("PlayerIcon", id); }
    const std::string& GetRoleIcon(int id) const { return GetProperty("RoleIcon", id); }
    const std::string& GetUpgradeCostType(int id) const { return GetProperty("UpgradeCostType", id); }
    const std::string& GetLevelSkill(int id) const { return GetProperty("LevelSkill", id); }
    const std::string& GetLevelSkillIcon(int id) const { return GetProperty("LevelSkillIcon", id); }
    const std::string& GetLevelSkillDesc(int id) const { return GetProperty("LevelSkillDesc", id); }

    // Malformed or missing numbers read as 0 (logged); a malformed flag reads as false.
    int GetUpgradeCost(int id) const { return ReadInt("UpgradeCost", id).value_or(0); }
    int GetMaxLevel(int id) const { return ReadInt("MaxLevel", id).value_or(0); }
    int GetSkillLevel(int id) const { return ReadInt("SkillLevel", id).value_or(0); }
    float GetRunSpeed(int id) const { return ReadFloat("RunSpeed", id).value_or(0.0f); }
    float GetAcceleration(int id) const { return ReadFloat("Acceleration", id).value_or(0.0f); }
    float GetOppRunSpeed(int id) const { return ReadFloat("OppRunSpeed", id).value_or(0.0f); }
    float GetOppAcceleration(int id) const { return ReadFloat("OppAccleration", id).value_or(0.0f); }
    float GetShapeTime(int id) const { return ReadFloat("ShapeTime", id).value_or(0.0f); }
    bool GetIsUse(int id) const { return ReadBool("IsUse", id).value_or(false); }

    // The summon price of a hero: the level-1 row's cost for an unowned one.
    const std::string& GetZhaohuanCostType(int id) const { return GetUpgradeCostType(id); }
    int GetZhaohuanCost(int id) const { return GetUpgradeCost(id); }

    // One level up, never past the hero's maximum level.
    float GetNextRunSpeed(int id) const { return GetRunSpeed(NextLevelId(id)); }
    float GetNextAcceleration(int id) const { return GetAcceleration(NextLevelId(id)); }
    float GetNextShapeTime(int id) const { return GetShapeTime(NextLevelId(id)); }
    // At the hero's maximum level.
    float GetMaxRunSpeed(int id) const { return GetRunSpeed(MaxLevelId(id)); }
    float GetMaxAcceleration(int id) const { return GetAcceleration(MaxLevelId(id)); }
    float GetMaxShapeTime(int id) const { return GetShapeTime(MaxLevelId(id)); }

    // Hero kinds in use: five rows per kind, kinds 1, 2, 3 … counted by their level-1 row.
    int GetUseModelDataCount() const;

    // The row the next-level getters read, and the row of the maximum level.
    int NextLevelId(int id) const;
    int MaxLevelId(int id) const;
};

}  // namespace zk
