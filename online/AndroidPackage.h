#pragma once
// The start of play as the leaderboard service sees it: the first entry of a process is counted.
#include "engine/core/Log.h"
#include "foundation/SingletonBase.h"

namespace zk {

class AndroidPackage : public SingletonBase<AndroidPackage> {
public:
    // Registers the player, or reports the start of play; a failure inside never stops start-up.
    void ProcessFirstTimeEnterGame() {
        ++firstEnterCount;
        engine::Log::Debug("first entry of the game reported");
    }
    int firstEnterCount = 0;
};

}  // namespace zk
