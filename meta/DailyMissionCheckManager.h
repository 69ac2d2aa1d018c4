#pragma once
// Today's daily missions for the whole process: the three chains of the mission table, counted
// from what the race reports, collected once each, and started again on every new calendar day.
// Kept across scene loads; the day is checked when it starts, on every report and once a minute.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "foundation/MonoSingletonBase.h"
#include "player/PlayerData.h"
#include "tables/DailyMissionData.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

struct DailyMissionDataStruct {
    int id = 0;
    std::string missionName;
    std::string missionDes;
    DailyMissionType missionType = DailyMissionType::UseProp;
    int missionCurCount = 0;
    int missionTarget = 0;
    int missionRewardCount = 0;
    int missionRewardType = 0;
    bool isGetReward = false;
    std::string icon;
};

class DailyMissionCheckManager : public MonoSingletonBase<DailyMissionCheckManager> {
public:
    static constexpr int dailyMissionTypeCount = 3;
    static constexpr int dailyMissionCount = 3;

    // Row states as a mission row shows them.
    enum class MissionState : int { Unfinished = 1, CanGet = 2, HasGot = 3 };

    std::vector<DailyMissionDataStruct> missionList;
    std::vector<int> CurNum;
    std::vector<int> GetState;
    std::vector<int> CurMissionId;

    void Awake() override;
    // Builds the mission list (once per process) and checks the day.
    void Init() override;
    void Update() override;

    // num more events of a type, counted on every mission of that type, shown today or not.
    void Check(DailyMissionType type, int num);
    // Starts a new day when the clock has reached a later calendar date than the stored one.
    // Returns whether it did.
    bool CheckDay();
    void LoadNum();
    void SaveState();
    void RreshNum();
    std::vector<int> GetRandomId() const { return {1, 3, 5}; }
    bool ChangeToNextLevelMission(int missionId);

    const DailyMissionDataStruct* Mission(int missionId) const;
    MissionState StateOf(int missionId) const;
    // Pays a mission that is ready (once) and moves its chain on; false when nothing was paid.
    // chainMoved tells whether the row now shows the chain's next mission.
    bool Collect(int missionId, bool* chainMoved = nullptr);
    // How many of today's missions have a reward ready to collect: the main menu's task badge.
    int RewardsReadyCount() const;

    static void Register(engine::ComponentRegistry& r);

private:
    void BuildList();
    void StartNewDay();
    // Whether the record still holds the texts the last load read: then a load would give the
    // same lists again, and they are taken from what that load kept instead of parsed anew.
    bool RecordUnchanged(PlayerData& player) const;
    void RememberRecord(PlayerData& player);
    void ApplyLoaded();

    bool built_ = false;
    std::int64_t lastMinute_ = -1;

    // What the last read of the record found, text for text, and what it made of it.
    struct Loaded {
        bool valid = false;
        std::string dateText, curNumText, stateText, idsText;
        engine::DateTime date;
        std::vector<int> curNum, state, ids;
    };
    Loaded loaded_;
    bool idsRepaired_ = false;  // the last load started a chain again over a stored id
    PlayerData::IntList pendingCurNum_;  // the list handed to the record, kept to reuse its room
};

}  // namespace zk
