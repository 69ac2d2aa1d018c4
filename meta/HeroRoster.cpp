/*
 * Keeps one state id per hero type in step with the player record and works out what the next
 * level costs. Build fills the list that the turning, lookup and purchase methods read, so it has
 * to run first. modelIndex picks the shown entry and stays inside the list through SetModelIndex
 * and the wrapping turns. A purchase goes from NextCost through ToolController::Balance to the
 * player record, and changes the list entry along with it.
 */
#include "meta/HeroRoster.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "player/PlayerData.h"
#include "tables/ModelData.h"

namespace zk {
namespace {

constexpr int kTypesScanned = 99;

// Every hero type the table marks in use, in order: the types need not be contiguous.
std::vector<int> TypesInUse() {
    // The level-1 row stands for the whole type: type 7 is looked up as id 701. A type whose row
    // has no IsUse property is skipped before its value is read.
    std::vector<int> types;
    const ModelData& table = ModelData::Instance();
    for (int type = 1; type <= kTypesScanned; ++type) {
        const int id = type * 100 + 1;
        if (table.HasProperty("IsUse", std::to_string(id)) && table.GetIsUse(id)) types.push_back(type);
    }
    return types;
}

}  // namespace

void HeroRoster::Build() {
    // A player with no model state counts as owning nothing. With types 1, 2 and 3 in use and 103
    // and 205 owned, the list becomes 103, 205, 300.
    const std::vector<int> owned = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
    modelAllStateIds.clear();
    for (const int type : TypesInUse()) {
        int id = type * 100;
        for (const int state : owned)
            if (state / 100 == type) {
                id = state;
                break;
            }
        modelAllStateIds.push_back(id);
    }
    // The new list may be shorter than the last one, so the old index is clamped again.
    SetModelIndex(modelIndex);
}

int HeroRoster::CurrentId() const {
    if (modelAllStateIds.empty()) return 0;
    return modelAllStateIds[static_cast<std::size_t>(modelIndex)];
}

void HeroRoster::SetModelIndex(int index) {
    const int count = modelCount();
    modelIndex = count == 0 ? 0 : std::max(0, std::min(index, count - 1));
}

int HeroRoster::IndexOfType(int type) const {
    for (int i = 0; i < modelCount(); ++i)
        if (modelAllStateIds[static_cast<std::size_t>(i)] / 100 == type) return i;
    return -1;
}

void HeroRoster::TurnLeft() {
    if (modelCount() == 0) return;
    modelIndex = modelIndex - 1 < 0 ? modelCount() - 1 : modelIndex - 1;
}

void HeroRoster::TurnRight() {
    if (modelCount() == 0) return;
    modelIndex = modelIndex + 1 >= modelCount() ? 0 : modelIndex + 1;
}

void HeroRoster::UpgradeModel(int modelId) {
    // A type outside the list gives -1 and the call changes nothing.
    const int at = IndexOfType(modelId / 100);
    if (at >= 0) modelAllStateIds[static_cast<std::size_t>(at)] = modelId;
}

HeroRoster::Cost HeroRoster::NextCost() const {
    const ModelData& table = ModelData::Instance();
    const int id = CurrentId();
    // The price of level L+1 sits on the row of L+1, so a hero not owned is priced on its level-1 row.
    return {table.GetUpgradeCostType(id + 1), table.GetUpgradeCost(id + 1)};
}

bool HeroRoster::UpgradeModelEvent() {
    const int id = CurrentId();
    if (id == 0) return false;
    const ModelData& table = ModelData::Instance();
    // The top level is checked only for an owned hero; one at level 0 can still be summoned.
    if (CurrentOwned() && CurrentLevel() >= table.GetMaxLevel(id)) return false;
    const Cost cost = NextCost();
    const int balance = ToolController::Balance(cost.type);
    if (balance < 0 || cost.count > balance) return false;
    PlayerData& player = PlayerData::Instance();
    player.ReduceItemNum(cost.type, cost.count);
    // Adding one covers both cases: 300 becomes 301 on a summon, 103 becomes 104 on an upgrade.
    modelAllStateIds[static_cast<std::size_t>(modelIndex)] = id + 1;
    player.UpdateModelState(id + 1);
    return true;
}

int ToolController::Balance(const std::string& currency) {
    PlayerData& player = PlayerData::Instance();
    if (currency == "Coin") return player.GetItemNum(ItemType::Coin);
    if (currency == "Jewel") return player.GetItemNum(ItemType::Jewel);
    // A price in a currency the record does not keep cannot be paid; said once per name.
    static std::set<std::string> told;
    if (told.insert(currency).second)
        engine::Log::Warning("Data/ModelData: cost type \"" + currency + "\" is no currency the player holds");
    return -1;
}

int ToolController::GetTipCounnt(int modelStateId) {
    const ModelData& table = ModelData::Instance();
    const int level = modelStateId % 100;
    if (level == 0) {
        const int balance = Balance(table.GetZhaohuanCostType(modelStateId + 1));
        return balance >= 0 && table.GetZhaohuanCost(modelStateId + 1) <= balance ? 1 : 0;
    }
    PlayerData& player = PlayerData::Instance();
    int coins = player.GetItemNum(ItemType::Coin);
    int jewels = player.GetItemNum(ItemType::Jewel);
    int count = 0;
    // Spends from local copies, level by level, until one cannot be paid. With 500 coins and three
    // further levels at 200 each, the copy goes 300, 100, -100 and the count is 2.
    for (int next = level + 1; next <= table.GetMaxLevel(modelStateId); ++next) {
        const int row = modelStateId - level + next;
        const std::string& type = table.GetUpgradeCostType(row);
        int* balance = type == "Coin" ? &coins : type == "Jewel" ? &jewels : nullptr;
        if (!balance) continue;
        *balance -= table.GetUpgradeCost(row);
        if (*balance < 0) break;
        ++count;
    }
    return count;
}

}  // namespace zk
