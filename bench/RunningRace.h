#pragma once
// A race of the real game scene, past its opening sweep and countdown, with the autopilot driving
// the player's car: what the frame and step benchmarks measure. The race selection must be set.
#include <memory>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "race/CarManager.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "ui/GameUIManager.h"

namespace bench {

struct RunningRace {
    explicit RunningRace(float frameTime = engine::HeadlessDriver::kDefaultFrameTime) {
        engine::Random::Seed(5);
        runtime = std::make_unique<engine::Runtime>();
        driver = std::make_unique<engine::HeadlessDriver>(*runtime, frameTime);
        runtime->scenes().LoadScene("GameScene");
        driver->RunUntil([] { return zk::CarManager::Instance() && zk::CarManager::Instance()->isStart; }, 600);
        zk::PlayerCarControl::Instance()->gameObject()->AddComponent<zk::RaceAutopilot>();
        // What the loading page does as it hands over: the race screen first, then the start.
        zk::GameUIManager::Instance()->ShowModule(zk::UISceneModuleType::GamePlayerUI);
        zk::GameController::Instance()->StartFromLoading();
        driver->RunUntil([] { return zk::GameController::Instance()->isStarted(); }, 600);
    }
    bool Over() const {
        const zk::GameController* controller = zk::GameController::Instance();
        return controller->isFinished() || controller->isDead();
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace bench
