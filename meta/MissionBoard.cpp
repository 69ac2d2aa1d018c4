#include "meta/MissionBoard.h"

#include <cstddef>

#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/CarManager.h"
#include "race/RaceEvents.h"
#include "tables/GameLevelData.h"
#include "tables/LevelData.h"
#include "tables/MissionData.h"

namespace zk {

void MissionBoard::Awake() {
    engine::Handle<MissionBoard> self(this);
    finishToken_ = RaceEvents::raceFinished.Add([self](bool) {
        if (MissionBoard* board = self.Get()) board->CheckMission();
    });
}

void MissionBoard::OnDestroy() {
    if (finishToken_ >= 0) RaceEvents::raceFinished.Remove(finishToken_);
    finishToken_ = -1;
}

void MissionBoard::InitRankTarget(int level) {
    iCurLevel = level;
    minRank = 1;
    const std::vector<int> ids = LevelData::Instance().GetMissionIdList(level);
    const std::vector<int> targets = LevelData::Instance().GetMissionNumList(level);
    for (std::size_t i = 0; i < ids.size() && i < targets.size(); ++i) {
        if (MissionData::Instance().GetMissionType(ids[i]) == MissionType::Ranking) {
            minRank = targets[i] >= 1 ? targets[i] : 1;
            break;
        }
    }
    if (CarManager* director = CarManager::Instance()) director->minRank = minRank;
}

void MissionBoard::CheckMission() {
    met_.clear();
    GameData* session = GameData::Instance();
    const CarManager* director = CarManager::Instance();
    if (!session || iCurLevel < 1 || PlayerData::Instance().IsWuJinGameMode()) return;
    const std::vector<int> ids = LevelData::Instance().GetMissionIdList(iCurLevel);
    const std::vector<int> targets = LevelData::Instance().GetMissionNumList(iCurLevel);
    float timeAllowed = director ? director->totalUseTime : 0.0f;
    if (!(timeAllowed > 0.0f)) timeAllowed = static_cast<float>(GameLevelData::Instance().GetUseTime(iCurLevel));
    const float timeUsed = director ? director->playerUseTime : 0.0f;
    const int rank = director && director->finalRank >= 1 ? director->finalRank : session->rank();
    for (std::size_t i = 0; i < ids.size() && i < targets.size(); ++i) {
        const std::optional<MissionType> type = MissionData::Instance().GetMissionType(ids[i]);
        const int target = targets[i];
        bool done = false;
        switch (type.value_or(MissionType::Coin)) {
            case MissionType::LimitTime: done = timeAllowed - timeUsed >= 0.0f; break;
            case MissionType::Ranking: done = rank <= target; break;
            case MissionType::Coin: done = session->curCoin() >= target; break;
            case MissionType::Crash: done = session->crashCount() < target; break;
            case MissionType::Item: done = session->itemUseCount() >= target; break;
            case MissionType::BeHitByItem: done = session->beHitCount() < target; break;
            case MissionType::SpeedUp: done = session->speeedUpCount() >= target; break;
            case MissionType::CrashCar: done = session->crashCarCount() >= target; break;
        }
        done = done && type.has_value();
        met_.push_back(done);
        if (!done) continue;
        session->completeMissionIds.push_back(ids[i]);
        session->StarCount += 1;
    }
}

}  // namespace zk
