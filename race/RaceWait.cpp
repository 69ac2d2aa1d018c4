/*
 * A coroutine countdown that wakes once per frame and leaves paused frames out.
 */
#include "race/RaceWait.h"

#include "engine/core/Time.h"

namespace zk {

engine::Routine WaitRaceSeconds(float seconds) {
    float left = seconds;
    do {
        co_await engine::NextFrame{};
        if (!IsRacePaused()) left -= engine::Time::deltaTime();
    } while (left > 0.0f);
}

}  // namespace zk
