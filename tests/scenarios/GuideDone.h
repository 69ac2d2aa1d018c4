#pragma once
// A player who has been through the tutorial: no step of it shows again.
#include "player/PlayerData.h"

namespace zk::test {

inline void FinishTutorial() {
    PlayerData& player = PlayerData::Instance();
    for (int step = 1; step <= 14; ++step) player.SetUIGuideToFalse(static_cast<UIGuideType>(step));
    player.SetIsUIGuideEndToTrue();
}

}  // namespace zk::test

namespace zk::test {

// A player past the first races' lessons on the track; the other steps are still to come.
inline void FinishRaceTutorial() {
    PlayerData& player = PlayerData::Instance();
    for (int step = static_cast<int>(UIGuideType::GamePlayerUILeftGuide);
         step <= static_cast<int>(UIGuideType::GamePlayerUIShowTextGuide); ++step)
        player.SetUIGuideToFalse(static_cast<UIGuideType>(step));
}

}  // namespace zk::test
