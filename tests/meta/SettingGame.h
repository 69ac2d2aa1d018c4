#pragma once
// The whole game booted headless on a data folder, as a player starts it, with the few moves the
// settings screen's tests need: taps, key presses and a finger dragged along a bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "boot/GameBoot.h"
#include "boot/LoadingPage.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITouch.h"
#include "online/privacyPolicy.h"
#include "player/PlayerData.h"
#include "tests/support/game/CleanWorld.h"
#include "ui/UIManager.h"

namespace zk::test {


constexpr int kFinger = 41;

// The whole game on a data folder, started as a player starts it.
class Game {
public:
    explicit Game(std::filesystem::path dataDir = {}) : world_(std::move(dataDir)) {
        engine::Clock::SetFixed(engine::DateTime{2026, 12, 22, 10, 0, 0, 0});
        engine::Random::Seed(7);
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        runtime_ = std::make_unique<engine::Runtime>();
        driver_ = std::make_unique<engine::HeadlessDriver>(*runtime_);
        // A player who accepted the privacy terms earlier: no consent panel over the menu.
        engine::Settings::Instance().SetInt(zk::privacyPolicy::kConsentKey, zk::privacyPolicy::kAccepted);
        // One who has raced before, too: no tutorial step holds the menu.
        zk::PlayerData::Instance().SetNewPlayerToFalse();
        zk::GameBoot::Start(*runtime_);
    }
    ~Game() {
        driver_.reset();
        runtime_.reset();
        engine::Clock::UseSystem();
    }

    const std::filesystem::path& DataDir() const { return world_.DataDir(); }
    zk::test::GameReportRecorder& Report() { return world_.Report(); }
    engine::Runtime& runtime() { return *runtime_; }
    engine::audio::AudioSystem& Audio() { return engine::audio::AudioSystem::Of(*runtime_); }
    void RunFrames(int n) { driver_->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& condition) { return driver_->RunUntil(condition, 3000); }

    static bool MenuShown() {
        zk::UIManager* ui = zk::UIManager::Instance();
        zk::LoadingPage* page = zk::LoadingPage::Instance();
        return ui && page && !page->IsShown() && ui->IsOpen(UISceneModuleType::MainInterface);
    }
    static bool SettingOpen() {
        zk::UIManager* ui = zk::UIManager::Instance();
        return ui && ui->IsOpen(UISceneModuleType::Setting);
    }

    std::string Tap(const std::string& path) {
        const engine::TapResult result = engine::Tap(path);
        RunFrames(1);
        return result ? std::string() : path + ": " + result.reason;
    }
    void PressKey(engine::Key key) {
        runtime_->input().SetKey(key, true);
        RunFrames(1);
        runtime_->input().SetKey(key, false);
        RunFrames(1);
    }
    // A finger put down on the bar at one share of its length, slid to another over a few frames
    // and lifted there.
    std::string Drag(const std::string& path, float from, float to) {
        const engine::TapResult reach = engine::CanTouch(path);
        if (!reach) return path + ": " + reach.reason;
        const engine::UIRect rect = engine::FindUIObject(path)->GetComponent<engine::UIBoxCollider>()->WorldRect();
        auto at = [&](float share) { return engine::Vec2(rect.xMin + share * rect.Width(), reach.point.y); };
        engine::UIEventSystem& events = engine::UIEventSystem::Install(*runtime_);
        events.HandleTouch(kFinger, at(from), engine::TouchPhase::Began);
        RunFrames(1);
        for (int step = 1; step <= 4; ++step) {
            events.HandleTouch(kFinger, at(from + (to - from) * step / 4.0f), engine::TouchPhase::Moved);
            RunFrames(1);
        }
        events.HandleTouch(kFinger, at(to), engine::TouchPhase::Ended);
        RunFrames(1);
        return "";
    }

    // From the main menu's settings button, until the box has come in.
    void OpenSettings() {
        ASSERT_TRUE(RunUntil(MenuShown));
        ASSERT_EQ(Tap("MainInterface/Buttons/Setting"), "");
        ASSERT_TRUE(SettingOpen());
        RunFrames(15);
    }

private:
    zk::test::CleanWorld world_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace zk::test
