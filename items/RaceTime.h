#pragma once
// Waiting on race time inside a routine: frames while the race is paused do not count.
//   for (RaceClock t; t.elapsed < 0.5f; co_await engine::NextFrame{}) t.Tick();
#include "engine/core/Time.h"
#include "race/CarMove.h"

namespace zk {

struct RaceClock {
    float elapsed = 0.0f;
    // Adds this frame's time unless the race is paused; true when it counted.
    bool Tick() {
        if (CarMove::RacePaused()) return false;
        elapsed += engine::Time::deltaTime();
        return true;
    }
};

// Counts `left` down by the race's unpaused frame time; false once it reaches zero.
inline bool CountDown(float& left) {
    if (!CarMove::RacePaused()) left -= engine::Time::deltaTime();
    return left > 0.0f;
}

}  // namespace zk
