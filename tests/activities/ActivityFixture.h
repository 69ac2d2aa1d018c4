#pragma once
// A clean world for the activity tests (fixed clock and seed, the shipped tables), a fake
// activity server that answers as told, and the whole game booted headless for the screens.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "online/privacyPolicy.h"
#include "activities/ActivityServer.h"
#include "activities/ActivitySwitches.h"
#include "boot/GameBoot.h"
#include "boot/LoadingPage.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UITouch.h"
#include "online/ConsentGate.h"
#include "player/PlayerData.h"
#include "tests/support/game/CleanWorld.h"
#include "ui/UIManager.h"

namespace zk::test {

// Records every request and answers it from a script: an answer per kind, or none (the request
// then hangs until the game's timeout). Bodies are kept only inside the test.
class FakeActivityServer : public ActivityServer {
public:
    struct Sent {
        UrlType type;
        engine::json::Value body;
    };
    bool available = true;
    // Answers by kind; a kind with no entry never answers.
    std::map<UrlType, engine::json::Value> answers;
    // When set, answers wait until Flush().
    bool deferred = false;
    std::vector<Sent> sent;

    bool IsAvailable() const override { return available; }
    void Send(UrlType type, const engine::json::Value& body, ActivityCallback done) override {
        sent.push_back({type, body});
        auto it = answers.find(type);
        if (it == answers.end()) {
            hanging_.push_back(std::move(done));
            return;
        }
        ActivityReply reply = ActivityReply::Of(it->second);
        if (deferred) waiting_.push_back([done, reply] { done(reply); });
        else done(reply);
    }
    void Flush() {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& answer : waiting) answer();
    }
    int Count(UrlType type) const {
        int n = 0;
        for (const Sent& s : sent) n += s.type == type ? 1 : 0;
        return n;
    }

private:
    std::vector<ActivityCallback> hanging_;
    std::vector<std::function<void()>> waiting_;
};

inline void ResetActivityState() {
    ActivityRequests::Get().Bind(nullptr);
    ActivityRequests::Get().deviceInfo = nullptr;
    ConsentGate::SetAllowed(false);
    ActivitySwitches::isOpenActivity = ActivitySwitches::isOpenExchangeActivity = true;
    ActivitySwitches::isOpenLuckyNumbersActivity = ActivitySwitches::isOpenGamePlayingActivity = true;
    ActivitySwitches::isOpenClearanceRedPaper = ActivitySwitches::isOpenSmashEgg = true;
}

// The tables and the player record in a clean world, with no screen.
class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        engine::Clock::SetFixed(engine::DateTime{2026, 12, 22, 10, 0, 0, 0});
        engine::Random::Seed(7);
        ResetActivityState();
    }
    void TearDown() override {
        ResetActivityState();
        engine::Clock::UseSystem();
    }
    std::shared_ptr<FakeActivityServer> BindServer() {
        auto server = std::make_shared<FakeActivityServer>();
        ConsentGate::SetAllowed(true);
        ActivityRequests::Get().Bind(server);
        return server;
    }
    PlayerData& Player() { return PlayerData::Instance(); }

    CleanWorld world;
};

// The whole game booted headless, as a player starts it.
class ActivityGame {
public:
    explicit ActivityGame(std::filesystem::path dataDir = {}) : world_(std::move(dataDir)) {
        engine::Clock::SetFixed(engine::DateTime{2026, 12, 22, 10, 0, 0, 0});
        engine::Random::Seed(7);
        engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
        ResetActivityState();
        runtime_ = std::make_unique<engine::Runtime>();
        driver_ = std::make_unique<engine::HeadlessDriver>(*runtime_);
        // A player who accepted the privacy terms earlier: no consent panel over the menu.
        engine::Settings::Instance().SetInt(zk::privacyPolicy::kConsentKey, zk::privacyPolicy::kAccepted);
        // One who has raced before, too: no tutorial step holds the menu.
        PlayerData::Instance().SetNewPlayerToFalse();
        zk::GameBoot::Start(*runtime_);
    }
    ~ActivityGame() {
        driver_.reset();
        runtime_.reset();
        ResetActivityState();
        engine::Clock::UseSystem();
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::HeadlessDriver& driver() { return *driver_; }
    const std::filesystem::path& DataDir() const { return world_.DataDir(); }
    void RunFrames(int n) { driver_->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& condition, int frames = 3000) { return driver_->RunUntil(condition, frames); }

    static bool MenuShown() {
        zk::UIManager* ui = zk::UIManager::Instance();
        zk::LoadingPage* page = zk::LoadingPage::Instance();
        return ui && page && !page->IsShown() && ui->IsOpen(UISceneModuleType::MainInterface);
    }
    static bool IsOpen(UISceneModuleType module) {
        zk::UIManager* ui = zk::UIManager::Instance();
        return ui && ui->IsOpen(module);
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
    // From the main menu's button of that name until the box has come in.
    void OpenFromMenu(const std::string& button, UISceneModuleType module) {
        ASSERT_TRUE(RunUntil(MenuShown));
        ASSERT_EQ(Tap("MainInterface/Buttons/" + button), "");
        ASSERT_TRUE(IsOpen(module)) << button;
        RunFrames(15);
    }
    static engine::GameObject* Node(const std::string& path) { return engine::FindUIObject(path); }
    static bool Shown(const std::string& path) {
        engine::GameObject* node = Node(path);
        return node && node->activeInHierarchy();
    }
    static std::string Text(const std::string& path);

private:
    CleanWorld world_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace zk::test
