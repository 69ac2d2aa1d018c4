/*
 * Adds each frame's duration while isRaceRunning is set and returns true.
 */
#include "foundation/TimeManager.h"

#include "engine/core/Time.h"

namespace zk {

void TimeManager::Update() {
    if (isRaceRunning && isRaceRunning()) _realTotaleTime += engine::Time::deltaTime();
}

}  // namespace zk
