#include "race_screens/RegisterRaceScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "race_screens/GamePauseControllor.h"
#include "race_screens/GamePlayerUIControllor.h"

namespace zk {

void RegisterRaceScreens(engine::ComponentRegistry& r) { GamePauseControllor::Register(r); }

void AddRaceScreensToRaceManager(engine::GameObject& manager) { manager.AddComponent<GamePlayerUIControllor>(); }

}  // namespace zk
