#pragma once
// A fresh runtime with the game's components and scene builders registered, a temporary data
// folder, fixed clock and seed: the menu or race scene can be built and stepped frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/app/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "tests/support/game/CleanWorld.h"
#include "ui/QualitySetting.h"
#include "ui/UIManager.h"

namespace zk::test {

class UISceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.emplace();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::High;
        engine::Clock::SetFixed(engine::DateTime{2026, 12, 22, 10, 0, 0, 0});
        engine::Random::Seed(7);
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        runtime_ = std::make_unique<engine::Runtime>();
        driver_ = std::make_unique<engine::HeadlessDriver>(*runtime_);
        // A player who has raced before: the new player's menu step belongs to the tutorial's tests.
        PlayerData::Instance().SetNewPlayerToFalse();
    }
    void TearDown() override {
        driver_.reset();
        runtime_.reset();
        world_.reset();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::High;
        engine::Clock::UseSystem();
    }

    void RunFrames(int n) { driver_->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        return driver_->RunUntil(condition, maxFrames);
    }
    // The menu scene with every box created; without the first-start path unless asked.
    UIManager& OpenMenuScene(bool firstStart = false) {
        GlobalConst::FirstIn = firstStart;
        runtime_->scenes().LoadScene("UIScene");
        EXPECT_TRUE(RunUntil([] { return UIManager::Instance() && UIManager::Instance()->AllBoxesCreated(); }));
        return *UIManager::Instance();
    }

    std::optional<CleanWorld> world_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace zk::test
