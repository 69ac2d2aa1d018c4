#include "foundation/TimeManager.h"

#include "engine/core/Time.h"
#include "player/GameData.h"

namespace zk {
void TimeManager::Update() {
    // Without a race state there is no race to time.
    const GameData* race = GameData::Instance();
    if (race && !race->IsPause()) _realTotaleTime += engine::Time::deltaTime();
}

}  // namespace zk
