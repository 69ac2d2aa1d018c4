#include "foundation/TimeManager.h"

#include "engine/core/Time.h"
#include "player/GameData.h"

namespace zk {
namespace {

engine::Handle<TimeManager>& InstanceSlot() {
    static engine::Handle<TimeManager> instance;
    return instance;
}

}  // namespace

TimeManager::TimeManager() { InstanceSlot() = engine::Handle<TimeManager>(this); }

TimeManager* TimeManager::Instance() { return InstanceSlot().Get(); }

void TimeManager::Update() {
    // Without a race state there is no race to time.
    const GameData* race = GameData::Instance();
    if (race && !race->IsPause()) _realTotaleTime += engine::Time::deltaTime();
}

}  // namespace zk
