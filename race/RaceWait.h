#pragma once
// Waits that count race time: frame time that passes while the race is not paused. Timed effects
// of a race use these so that a pause freezes them; screens and the lifecycle wait game time.
#include "engine/core/Routine.h"
#include "player/GameData.h"

namespace zk {

// True when a race session exists and is paused. Inline: a few dozen things ask every step.
inline bool IsRacePaused() {
    const GameData* session = GameData::Instance();
    return session && session->IsPause();
}

// Completes once `seconds` of unpaused frame time have passed (at the earliest the next frame).
engine::Routine WaitRaceSeconds(float seconds);

}  // namespace zk
