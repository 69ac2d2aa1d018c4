#pragma once
// The level's star missions on the race panel: the ranking target, which it hands to the race
// director to decide a rank race.
#include "engine/core/SingleInstance.h"

namespace zk {

class MissionBoard : public engine::SingleInstance<MissionBoard> {
public:
    int iCurLevel = 0;
    int minRank = 0;

    // Reads the level's ranking target (its Ranking mission; 0 when it has none) and gives it to
    // the scene's race director.
    void InitRankTarget(int level);
};

}  // namespace zk
