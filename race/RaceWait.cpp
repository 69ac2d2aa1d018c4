#include "race/RaceWait.h"

#include "engine/core/Time.h"
#include "player/GameData.h"

namespace zk {

bool IsRacePaused() {
    const GameData* session = GameData::Instance();
    return session && session->IsPause();
}

engine::Routine WaitRaceSeconds(float seconds) {
    float left = seconds;
    do {
        co_await engine::NextFrame{};
        if (!IsRacePaused()) left -= engine::Time::deltaTime();
    } while (left > 0.0f);
}

}  // namespace zk
