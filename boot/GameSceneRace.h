#pragma once
// One headless race in the real game scene: the scene is built as the loading page would find it,
// the lifecycle starts it (opening sweep, countdown, StartGo), the autopilot steers the player's
// car, and the race runs until the player finishes or runs out of time. The outcome has the same
// form as RunRace's, so zephon-sim can print it unchanged.
#include "boot/RaceSim.h"

namespace zk {

SimResult RunRaceInGameScene(const SimOptions& options);

}  // namespace zk
