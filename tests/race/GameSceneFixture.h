#pragma once
// The real game scene (race UI, track, cars, director, camera, lifecycle) built headless from the
// shipped templates and tables for level 1 with hero 101, stepped one fixed step per frame, with a
// recorder of what the game reports.
#include <vector>

#include "player/GameData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "player/RaceSelection.h"
#include "tests/ui/UISceneFixture.h"
#include "ui/GameUIManager.h"

namespace race_test {

class GameSceneTest : public zk::test::UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        zk::RaceSelection::SetSource([this] { return selection; });
        driver_->SetFrameTime(engine::Runtime::kFixedDelta);
    }
    void TearDown() override {
        zk::RaceSelection::SetSource({});
        UISceneTest::TearDown();
    }

    // Builds the race scene and runs until its boxes exist and the cars are placed.
    void OpenRace() {
        zk::GlobalConst::FirstIn = false;
        runtime_->scenes().LoadScene("GameScene");
        ASSERT_TRUE(RunUntil([] {
            return zk::GameUIManager::Instance() && zk::GameUIManager::Instance()->AllBoxesCreated() &&
                   zk::CarManager::Instance() && zk::CarManager::Instance()->isStart;
        }));
    }
    // Runs until the countdown has called StartGo.
    void RunToStart() {
        Controller().StartFromLoading();
        ASSERT_TRUE(RunUntil([this] { return Controller().isStarted(); }, 400));
    }

    zk::GameController& Controller() { return *zk::GameController::Instance(); }
    // What the race has reported since the test began.
    zk::test::GameReportRecorder& Report() { return world_->Report(); }
    zk::CarManager& Director() { return *zk::CarManager::Instance(); }
    zk::GameData& Session() { return *zk::GameData::Instance(); }
    zk::GameUIManager& UI() { return *zk::GameUIManager::Instance(); }
    std::vector<float> Distances() {
        std::vector<float> out;
        for (auto& car : Director().carMoveList) out.push_back(car->moveLen);
        return out;
    }

    zk::RaceSelection selection{101, 1, false};
};

}  // namespace race_test
