#pragma once
// The level's three star missions during a level race: each is fed by the race's counters as they
// change, shown on a panel beside the HUD, and judged at the finish; met missions go into the race
// session (completeMissionIds, StarCount). It also hands the ranking target to the race director.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "tables/MissionData.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace zk {

class GameData;

class MissionBoard : public engine::SingleInstance<MissionBoard> {
public:
    struct MissionStruct {
        int id = 0;
        MissionType type = MissionType::Coin;
        std::string icon;
        float curNum = 0.0f;
        float maxNum = 0.0f;
        bool isComplete = false;
        engine::Handle<engine::GameObject> showTrans;  // the panel row; unset without a panel
        engine::Handle<engine::UILabel> countText;
        engine::Handle<engine::UILabel> desText;
        bool known = true;  // false when the mission table names no MissionType for the id
    };

    static constexpr const char* kPanelTemplate = "UIScene/MissionPanel";
    static constexpr const char* kPanelName = "MissionPanel";
    static constexpr int kRowCount = 3;

    std::vector<engine::Handle<engine::GameObject>> tranMissionList;
    std::vector<MissionStruct> missionList;
    int iCurLevel = 0;
    int minRank = 0;
    bool isFailMission = false;
    MissionType curMissionType = MissionType::LimitTime;
    bool isUpdateLimitTimeCheck = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the level's missions and hands the ranking target to the scene's race director. A
    // level without a Ranking mission is won by finishing first.
    void InitRankTarget(int level);
    // The selected level's missions (nothing in the endless mode); building again starts afresh.
    void InitMission();
    void InitMission(int level);

    void CoinChange(int value);
    void CrashChange(int value);
    void ItemUseChange(int value);
    void BeHitChange(int value);
    void SpeedUpChange(int value);
    void CrashCarChange(int value);
    void RankChange(int value);

    // The time-limit mission's time left, refreshed while the race runs.
    void UpdateLimitTimeCheck();
    // Shows the mission on its row; with isWithComplete a count that reached its target completes it.
    void SetMissionItemData(MissionStruct& mission, bool isWithComplete);
    // The first mission of the type, or nullptr.
    MissionStruct* GetMissionByType(MissionType type);
    // The finish: judges the missions decided only then; those met during the race stay met.
    void CheckMission();

    // Whether each of the level's missions was met, in the level's order, after the finish; read by the tools.
    const std::vector<bool>& missionsMet() const { return met_; }

    // The row's count: "seconds:hundredths" for the time limit, else "current" + "I" + "target".
    static std::string CountText(MissionType type, float curNum, float maxNum);
    // The count as the panel draws it: its number font shows 'I' as the separator '/'.
    static std::string NumberFontText(const std::string& text);

private:
    static bool IsEndless();
    void Unbind();
    void Bind(GameData& session, MissionType type);
    void Feed(MissionType type, int value, bool isWithComplete);
    void Complete(MissionStruct& mission);
    float TimeLeft() const;
    void TryBuildPanel();
    void BindRow(MissionStruct& mission, engine::GameObject& row);
    void ShowCompleteMark(const MissionStruct& mission, bool animate);

    std::vector<bool> met_;
    std::vector<int> tokens_;
    std::vector<MissionType> tokenTypes_;
    engine::Handle<GameData> session_;
    engine::Handle<engine::GameObject> panel_;
    bool panelTried_ = false;
    bool initialised_ = false;
    int finishToken_ = -1;
};

}  // namespace zk
