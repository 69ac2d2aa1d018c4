// The settings screen in the real game, booted headless: opened from the main menu, its bars
// dragged, tapped and moved by keys, its buttons shown as the host bridge says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "boot/GameBoot.h"
#include "boot/LoadingPage.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITouch.h"
#include "meta/SettingControllor.h"
#include "online/PlatformSetting.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIManager.h"

namespace {

using engine::audio::Category;
using zk::UISceneModuleType;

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
        zk::GameBoot::Start(*runtime_);
    }
    ~Game() {
        driver_.reset();
        runtime_.reset();
        engine::Clock::UseSystem();
    }

    const std::filesystem::path& DataDir() const { return world_.DataDir(); }
    zk::test::GameReportRecorder& Report() { return world_.Report(); }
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

engine::GameObject* Node(const std::string& path) { return engine::FindUIObject(path); }
engine::UISlider& Bar(const std::string& name) { return *Node("Setting/" + name)->GetComponent<engine::UISlider>(); }
bool Shown(const std::string& path) { return Node(path) && Node(path)->activeInHierarchy(); }

TEST(SettingScreen, DraggingEitherBarSetsItsVolumeAtOnceAndKeepsIt) {
    struct Case { const char* bar; Category category; float atZero; };
    for (auto [bar, category, atZero] : {Case{"MusicValueBar", Category::Music, zk::SettingControllor::kMinMusicVolume},
                                         Case{"SoundValueBar", Category::Sound, 0.0f}}) {
        Game game;
        game.OpenSettings();
        ASSERT_EQ(game.Drag(std::string("Setting/") + bar, 0.9f, 0.25f), "") << bar;
        EXPECT_NEAR(game.Audio().Volume(category), 0.25f, 0.01f) << bar;
        ASSERT_EQ(game.Drag(std::string("Setting/") + bar, 0.5f, -0.2f), "") << bar;
        EXPECT_FLOAT_EQ(game.Audio().Volume(category), atZero) << bar << " dragged past its left end";
        zk::PlayerData& player = zk::PlayerData::Instance();
        EXPECT_FLOAT_EQ(category == Category::Music ? player.GetMusicVolume() : player.GetSoundVolume(), atZero) << bar;
        // The other bar is untouched.
        EXPECT_FLOAT_EQ(game.Audio().Volume(category == Category::Music ? Category::Sound : Category::Music), 1.0f) << bar;
    }
}

TEST(SettingScreen, ATapOnABarTakesTheValueWhereItLands) {
    Game game;
    game.OpenSettings();
    ASSERT_EQ(game.Tap("Setting/SoundValueBar"), "");   // the bar's centre
    EXPECT_NEAR(game.Audio().Volume(Category::Sound), 0.5f, 0.01f);
    EXPECT_NEAR(zk::PlayerData::Instance().GetSoundVolume(), 0.5f, 0.01f);
}

TEST(SettingScreen, LeftAndRightMoveTheFocusedBarAndTheFocusStaysOnIt) {
    Game game;
    game.OpenSettings();
    zk::PublicSceneObject& navigator = zk::PublicSceneObject::Instance();
    const engine::UIButton* musicBar = Node("Setting/MusicValueBar")->GetComponent<engine::UIButton>();
    // Reach the bar by keys, as a gamepad player would: down to the button row, then up the bars.
    for (int i = 0; i < 6 && navigator.focusPoint.curFocusItem() != musicBar; ++i)
        game.PressKey(i == 0 ? engine::Key::Down : engine::Key::Up);
    ASSERT_EQ(navigator.focusPoint.curFocusItem(), musicBar) << "the music bar is reachable by the arrow keys";
    for (int i = 0; i < 3; ++i) game.PressKey(engine::Key::Left);
    EXPECT_NEAR(game.Audio().Volume(Category::Music), 0.7f, 1e-4f);
    EXPECT_NEAR(Bar("MusicValueBar").Value(), 0.7f, 1e-4f);
    EXPECT_EQ(navigator.focusPoint.curFocusItem(), musicBar);
    game.PressKey(engine::Key::Right);
    EXPECT_NEAR(zk::PlayerData::Instance().GetMusicVolume(), 0.8f, 1e-4f);
    for (int i = 0; i < 12; ++i) game.PressKey(engine::Key::Left);
    EXPECT_FLOAT_EQ(game.Audio().Volume(Category::Music), zk::SettingControllor::kMinMusicVolume);
    EXPECT_FLOAT_EQ(game.Audio().Volume(Category::Sound), 1.0f);
    // Up and down walk the rows in order and stop at either end.
    auto focused = [&] { return navigator.focusPoint.curFocusItem()->gameObject()->name(); };
    game.PressKey(engine::Key::Up);
    EXPECT_EQ(focused(), "CloseButton");
    game.PressKey(engine::Key::Up);
    EXPECT_EQ(focused(), "CloseButton");
    for (const char* expected : {"MusicValueBar", "SoundValueBar", "About", "About"}) {
        game.PressKey(engine::Key::Down);
        EXPECT_EQ(focused(), expected);
    }
    game.PressKey(engine::Key::Right);
    EXPECT_EQ(focused(), "Back") << "along the button row the arrows move as on every screen";
    game.PressKey(engine::Key::Up);
    EXPECT_EQ(focused(), "SoundValueBar");
}

TEST(SettingScreen, VolumesSetOnTheScreenAreThereAfterARestart) {
    zk::test::TempDir keep;
    {
        Game game(keep.Path());
        game.OpenSettings();
        ASSERT_EQ(game.Drag("Setting/MusicValueBar", 0.9f, 0.3f), "");
        ASSERT_EQ(game.Drag("Setting/SoundValueBar", 0.9f, 0.6f), "");
        ASSERT_EQ(game.Tap("Setting/CloseButton"), "");
        ASSERT_TRUE(zk::PlayerData::Instance().SaveData());
    }
    Game again(keep.Path());
    ASSERT_TRUE(again.RunUntil(Game::MenuShown));
    EXPECT_NEAR(again.Audio().Volume(Category::Music), 0.3f, 0.01f) << "the mixer starts at the stored volume";
    EXPECT_NEAR(again.Audio().Volume(Category::Sound), 0.6f, 0.01f);
    ASSERT_EQ(again.Tap("MainInterface/Buttons/Setting"), "");
    again.RunFrames(15);
    EXPECT_NEAR(Bar("MusicValueBar").Value(), 0.3f, 0.01f);
    EXPECT_NEAR(Bar("SoundValueBar").Value(), 0.6f, 0.01f);
}

TEST(SettingScreen, AboutAndMoreGamesFollowTheBridgeFlagsAndTheRestCloseUp) {
    struct Case { const char* about; const char* more; bool aboutShown, moreShown; int buttons; };
    for (auto c : {Case{nullptr, nullptr, true, false, 2}, Case{"false", "true", false, true, 2},
                   Case{"true", "true", true, true, 3}, Case{"False", "false", false, false, 1}}) {
        Game game;
        ASSERT_TRUE(game.RunUntil(Game::MenuShown));
        zk::PlatformSetting* bridge = zk::PlatformSetting::Instance();
        ASSERT_NE(bridge, nullptr) << "the bridge is placed at start-up";
        if (c.about) bridge->SetShowAboutInfo(c.about);
        if (c.more) bridge->SetShowMoreGame(c.more);
        game.OpenSettings();
        EXPECT_EQ(Shown("Setting/ButtonRow/About"), c.aboutShown) << c.buttons;
        EXPECT_EQ(Shown("Setting/ButtonRow/MoreGame"), c.moreShown) << c.buttons;
        EXPECT_EQ(engine::CanTouch("Setting/ButtonRow/Back").ok, true);
        // The buttons left showing sit on one row, centred.
        float sum = 0.0f;
        int shown = 0;
        for (const char* name : {"About", "MoreGame", "Back"}) {
            engine::GameObject* b = Node(std::string("Setting/ButtonRow/") + name);
            if (!b->activeInHierarchy()) continue;
            sum += b->transform().localPosition().x;
            ++shown;
        }
        EXPECT_EQ(shown, c.buttons);
        EXPECT_NEAR(sum, 0.0f, 0.5f) << c.buttons;
    }
}

TEST(SettingScreen, AboutShowsTheGameInItsOwnBoxOnTheDesktop) {
    Game game;
    game.OpenSettings();
    EXPECT_FALSE(Shown("Setting/AboutBox"));
    ASSERT_EQ(game.Tap("Setting/ButtonRow/About"), "");
    ASSERT_TRUE(Shown("Setting/AboutBox"));
    EXPECT_EQ(Node("Setting/AboutBox/Name")->GetComponent<engine::UILabel>()->GetText(), "Zephon Kart");
    EXPECT_NE(Node("Setting/AboutBox/Version")->GetComponent<engine::UILabel>()->GetText().find("Version "),
              std::string::npos);
    EXPECT_FALSE(Node("Setting/AboutBox/Licence")->GetComponent<engine::UILabel>()->GetText().empty());
    EXPECT_NE(engine::CanTouch("Setting/MusicValueBar").reason.find("covered by"), std::string::npos)
        << "the box keeps touches off the bars behind it";
    // The back key closes the box first, then the screen.
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(Shown("Setting/AboutBox"));
    EXPECT_TRUE(Game::SettingOpen());
    game.PressKey(engine::Key::Escape);
    EXPECT_FALSE(Game::SettingOpen());
}

TEST(SettingScreen, CloseAndBackButtonsCloseWithTheCloseSound) {
    for (const char* button : {"Setting/CloseButton", "Setting/ButtonRow/Back"}) {
        Game game;
        game.OpenSettings();
        game.Report().sounds.clear();
        ASSERT_EQ(game.Tap(button), "") << button;
        EXPECT_FALSE(Game::SettingOpen()) << button;
        EXPECT_EQ(game.Report().sounds, std::vector<std::string>{"CloseBtClick"}) << button;
        game.RunFrames(15);
        EXPECT_TRUE(game.RunUntil(Game::MenuShown)) << button;
    }
}

}  // namespace
