#pragma once
// The level's star missions on the race panel. So far only the ranking target the race
// director needs to decide a rank race.
#include "engine/core/Component.h"

namespace zk {

class MissionBoard : public engine::Component {
public:
    static MissionBoard* Instance() { return Slot().Get(); }
    void Awake() override { Slot() = engine::Handle<MissionBoard>(this); }

    int iCurLevel = 0;
    int minRank = 0;

    // Reads the level's ranking target (its Ranking mission); 0 when it has none.
    void InitRankTarget(int level);

private:
    static engine::Handle<MissionBoard>& Slot() {
        static engine::Handle<MissionBoard> slot;
        return slot;
    }
};

}  // namespace zk
