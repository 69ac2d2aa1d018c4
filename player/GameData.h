#pragma once
// Everything one race counts and needs that is not saved (one per game scene): counters, the win and pause flags, the
// drop rewards prepared for the results, and the power-up and stun times of this race.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "player/DataChangeHandle.h"
#include "foundation/ItemType.h"

namespace zk {

class GameData : public engine::SingleInstance<GameData> {
public:
    // Prepares the race for the selected hero and level (RaceSelection::Current()).
    void Init();
    void Init(int selectedModel, int selectedLevel);
    void InitDropProps(int selectedLevel);
    void InitPlayerSelfSkill();

    // Counters with change events: the setter stores, then raises the event with the new value.
    int curCoin() const { return curCoin_; }
    void SetcurCoin(int value);
    int crashCount() const { return crashCount_; }
    void SetcrashCount(int value);
    int crashCarCount() const { return crashCarCount_; }
    void SetcrashCarCount(int value);
    int beHitCount() const { return beHitCount_; }
    void SetbeHitCount(int value);
    int itemUseCount() const { return itemUseCount_; }
    void SetitemUseCount(int value);
    int speeedUpCount() const { return speeedUpCount_; }
    void SetspeeedUpCount(int value);
    int rank() const { return rank_; }
    // Ignored, with no event, once the race is won: the finishing rank stays.
    void Setrank(int value);
    bool IsPause() const { return IsPause_; }
    void SetIsPause(bool value);

    // The amount prepared for an item, 0 when it has none.
    int GetReward(ItemType type) const;

    void OnDisable() override;

    DataChangeHandle<int> CoinChangeEvnet;
    DataChangeHandle<int> CrashChangeEvent;
    DataChangeHandle<int> CrashCarChangeEvent;
    DataChangeHandle<int> BeHitChangeEvent;
    DataChangeHandle<int> ItemUseChangeEvent;
    DataChangeHandle<int> SpeedUpChangeEvent;
    DataChangeHandle<int> RankChangeEvent;
    DataChangeHandle<bool> IsPauseChangeEvent;

    int StarCount = 0;
    std::vector<int> completeMissionIds;
    int curEggCount = 0;
    int curMulti = 1;
    bool IsWin = false;

    int selectedModelId = 0;
    int selectedModelLevel = 0;
    int selectedModelType = 0;

    // Items the results credit after a level race, in the order they were first put in
    // (the results screen numbers its slots in this order).
    std::vector<std::pair<ItemType, int>> RewardDic;

    float AddCoinPecent = 1.0f;
    float SpeedUpTime = 0.0f;
    float SpeedAddTime = 0.0f;
    float ShieldTime = 0.0f;
    float ShapeTime = 0.0f;
    float MushroomTime = 0.0f;
    float FireBallTime = 0.0f;
    float GloveTime = 0.0f;
    float CuttleFishTime = 0.0f;
    float MissileVertigoTime = 0.0f;
    float MushroomVertigoTime = 0.0f;
    float GlovesVertigoTime = 0.0f;
    float LightingVertigoTime = 0.0f;
    float SpeedUpLightingVertigoTime = 0.0f;
    float TurtleShellVertigoTime = 0.0f;
    float MineVertigoTime = 0.0f;

private:
    void SetReward(ItemType type, int amount);

    int curCoin_ = 0;
    int crashCount_ = 0;
    int crashCarCount_ = 0;
    int beHitCount_ = 0;
    int itemUseCount_ = 0;
    int speeedUpCount_ = 0;
    int rank_ = 1;
    bool IsPause_ = true;
};

}  // namespace zk
