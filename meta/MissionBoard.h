#pragma once
// The level's star missions: the ranking target, which it hands to the race director to decide a
// rank race, and at the finish which of the three missions were met.
#include <vector>

#include "engine/core/SingleInstance.h"

namespace zk {

class MissionBoard : public engine::SingleInstance<MissionBoard> {
public:
    int iCurLevel = 0;
    int minRank = 0;

    void Awake() override;
    void OnDestroy() override;

    // Reads the level's ranking target and gives it to the scene's race director. A level without
    // a Ranking mission is won by finishing first.
    void InitRankTarget(int level);
    // The finish: each mission met goes into the race session (completeMissionIds, StarCount).
    void CheckMission();

    // Whether each of the level's missions was met, in the level's order; read by the tools.
    const std::vector<bool>& missionsMet() const { return met_; }

private:
    std::vector<bool> met_;
    int finishToken_ = -1;
};

}  // namespace zk
