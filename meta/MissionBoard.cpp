#include "meta/MissionBoard.h"

#include <cstddef>

#include "race/CarManager.h"
#include "tables/LevelData.h"
#include "tables/MissionData.h"

namespace zk {

void MissionBoard::InitRankTarget(int level) {
    iCurLevel = level;
    minRank = 0;
    const std::vector<int> ids = LevelData::Instance().GetMissionIdList(level);
    const std::vector<int> targets = LevelData::Instance().GetMissionNumList(level);
    for (std::size_t i = 0; i < ids.size() && i < targets.size(); ++i) {
        if (MissionData::Instance().GetMissionType(ids[i]) == MissionType::Ranking) {
            minRank = targets[i];
            break;
        }
    }
    if (CarManager* director = CarManager::Instance()) director->minRank = minRank;
}

}  // namespace zk
