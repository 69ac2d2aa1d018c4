/*
 * Prepares the numbers of one race and tells listeners when its counters change. Init records the
 * chosen hero, then fills the drop rewards from the level's tables and the effect times from the
 * prop and hero tables, with a bonus if the hero's level allows it. It sets curMulti but no other
 * counter; those start from the values of a new object. During the race the setters store a value
 * and then raise the matching event.
 */
#include "player/GameData.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/IDTool.h"
#include "player/PlayerData.h"
#include "player/RaceSelection.h"
#include "tables/LevelData.h"
#include "tables/ModelData.h"
#include "tables/PropConfigData.h"
#include "tables/RewardData.h"

namespace zk {
void GameData::Init() {
    const RaceSelection selection = RaceSelection::Current();
    Init(selection.modelId, selection.level);
}

void GameData::Init(int selectedModel, int selectedLevel) {
    // The hero fields must be set first, because InitPlayerSelfSkill reads all three.
    selectedModelId = selectedModel;
    selectedModelLevel = IDTool::GetModelLevel(selectedModel);
    selectedModelType = IDTool::GetModelType(selectedModel);
    curMulti = 1;
    // A level has three missions; room for them now, not when one completes mid-race.
    completeMissionIds.reserve(3);
    InitDropProps(selectedLevel);
    InitPlayerSelfSkill();
}

// Replaces the amount of an item already listed, which keeps its place; a new item goes to the
// end.
void GameData::SetReward(ItemType type, int amount) {
    for (auto& [item, count] : RewardDic) {
        if (item == type) {
            count = amount;
            return;
        }
    }
    RewardDic.emplace_back(type, amount);
}

int GameData::GetReward(ItemType type) const {
    for (const auto& [item, count] : RewardDic) {
        if (item == type) return count;
    }
    return 0;
}

void GameData::InitDropProps(int selectedLevel) {
    // Listing the six fruits first, with 0, fixes their places even when the level drops none of
    // them; other items follow after them.
    for (ItemType fruit : {ItemType::Apple, ItemType::Banana, ItemType::Ganoderma, ItemType::Ginseng,
                           ItemType::Pear, ItemType::Grape}) {
        SetReward(fruit, 0);
    }
    const LevelData& level = LevelData::Instance();
    const std::vector<int> ids = level.GetDropItemRewardIdList(selectedLevel);
    const std::vector<int> counts = level.GetDropItemRewardIdListCount(selectedLevel);
    if (counts.size() < ids.size()) {
        engine::Log::Error("Table Data/LevelData, row " + std::to_string(selectedLevel) + ": " +
                           std::to_string(ids.size()) + " drop rewards but " + std::to_string(counts.size()) +
                           " drop counts; the rewards without a count are skipped");
    }
    const RewardData& rewards = RewardData::Instance();
    // The loop stops at the shorter list: 3 ids with 2 counts give two rewards at most. Rows that
    // name the same item do not add up; the later amount stays.
    for (size_t i = 0; i < ids.size() && i < counts.size(); ++i) {
        std::optional<ItemType> item = rewards.GetItemType(ids[i]);  // logs a bad row
        if (!item) continue;
        // An amount in [1, count); a count of 1 or less gives 1 without drawing from an empty range.
        const int amount = counts[i] <= 1 ? 1 : engine::Random::Range(1, counts[i]);
        // With a count of 4 the amount stored here is 1, 2 or 3.
        SetReward(*item, amount);
    }
}

void GameData::InitPlayerSelfSkill() {
    // Each value is set afresh before the bonus is applied, so a second call does not stack
    // bonuses.
    const PropConfigData& props = PropConfigData::Instance();
    SpeedUpTime = props.GetSkillTime(PropType::SpeedUp);
    SpeedAddTime = props.GetSkillTime(PropType::SpeedAdd);
    AddCoinPecent = 1.0f;
    ShieldTime = props.GetSkillTime(PropType::Shield);
    const ModelData& heroes = ModelData::Instance();
    ShapeTime = heroes.GetShapeTime(selectedModelId);
    MissileVertigoTime = props.GetVertigoTime(PropType::Missile);
    MushroomVertigoTime = props.GetVertigoTime(PropType::Mushroom);
    GlovesVertigoTime = props.GetVertigoTime(PropType::Gloves);
    LightingVertigoTime = props.GetVertigoTime(PropType::Lighting);
    SpeedUpLightingVertigoTime = props.GetVertigoTime(PropType::SpeedUp);
    TurtleShellVertigoTime = props.GetVertigoTime(PropType::GreenTurtleShell);
    MineVertigoTime = props.GetVertigoTime(PropType::Mine);
    MushroomTime = props.GetSkillTime(PropType::Mushroom);
    FireBallTime = props.GetSkillTime(PropType::FireBall);
    GloveTime = props.GetSkillTime(PropType::Gloves);
    CuttleFishTime = props.GetSkillTime(PropType::CuttleFish);

    // The bonus starts at the skill level itself, as only a lower level returns here; the values
    // above apply either way.
    if (selectedModelLevel < heroes.GetSkillLevel(selectedModelId)) return;
    // Each type from 1 to 5 improves one value: with type 1 a SpeedUpTime of 10 becomes 11, with
    // type 3 a ShieldTime of 5 becomes 6.
    switch (selectedModelType) {
        case 1: SpeedUpTime *= 1.1f; break;
        case 2: AddCoinPecent *= 1.1f; break;
        case 3: ShieldTime += 1.0f; break;
        case 4: ShapeTime *= 1.2f; break;
        case 5: MissileVertigoTime += 1.0f; break;
        default: break;
    }
}

// The event is raised even when the value is the same, and a listener that reads curCoin() already
// sees the new one.
void GameData::SetcurCoin(int value) {
    curCoin_ = value;
    CoinChangeEvnet.Invoke(value);
}

void GameData::SetcrashCount(int value) {
    crashCount_ = value;
    CrashChangeEvent.Invoke(value);
}

void GameData::SetcrashCarCount(int value) {
    crashCarCount_ = value;
    CrashCarChangeEvent.Invoke(value);
}

void GameData::SetbeHitCount(int value) {
    beHitCount_ = value;
    BeHitChangeEvent.Invoke(value);
}

void GameData::SetitemUseCount(int value) {
    itemUseCount_ = value;
    ItemUseChangeEvent.Invoke(value);
}

void GameData::SetspeeedUpCount(int value) {
    speeedUpCount_ = value;
    SpeedUpChangeEvent.Invoke(value);
}

void GameData::Setrank(int value) {
    // The final rank must be stored before IsWin is set, because later calls are dropped here.
    if (IsWin) return;
    rank_ = value;
    RankChangeEvent.Invoke(value);
}

void GameData::SetIsPause(bool value) {
    IsPause_ = value;
    IsPauseChangeEvent.Invoke(value);
}

// A listener that needs coin or pause changes after this must add itself again.
void GameData::OnDisable() {
    CoinChangeEvnet.Clear();
    IsPauseChangeEvent.Clear();
}

}  // namespace zk
