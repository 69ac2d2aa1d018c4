// The settings screen in the real game, booted headless: opened from the main menu, its bars
// dragged, tapped and moved by keys, its buttons shown as the host bridge says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UITouch.h"
#include "meta/SettingControllor.h"
#include "online/PlatformSetting.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tests/meta/SettingGame.h"
#include "tests/support/TempDir.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIManager.h"

namespace {

using engine::audio::Category;
using zk::test::Game;

engine::GameObject* Node(const std::string& path) { return engine::FindUIObject(path); }
// Dereferences both the node and its slider, so the settings screen must have been created first.
engine::UISlider& Bar(const std::string& name) { return *Node("Setting/" + name)->GetComponent<engine::UISlider>(); }
// False for a node that does not exist as well as for a hidden one, so a false result alone does
// not prove the node is there.
bool Shown(const std::string& path) { return Node(path) && Node(path)->activeInHierarchy(); }

// Runs each bar in its own freshly booted game, so the other bar is still at full volume when it
// is checked at the end. The lower limits differ: music stops at its own minimum, sound goes down
// to zero.
TEST(SettingScreen, DraggingEitherBarSetsItsVolumeAtOnceAndKeepsIt) {
    struct Case { const char* bar; Category category; float atZero; };
    for (auto [bar, category, atZero] : {Case{"MusicValueBar", Category::Music, zk::SettingControllor::kMinMusicVolume},
                                         Case{"SoundValueBar", Category::Sound, 0.0f}}) {
        Game game;
        game.OpenSettings();
        ASSERT_EQ(game.Drag(std::string("Setting/") + bar, 0.9f, 0.25f), "") << bar;
        EXPECT_NEAR(game.Audio().Volume(category), 0.25f, 0.01f) << bar;
        // The finger passes 0.325, 0.15 and -0.025 before it ends at -0.2, left of the bar. The
        // bar has to keep following a finger that has left it and hold the value at its lower
        // limit.
        ASSERT_EQ(game.Drag(std::string("Setting/") + bar, 0.5f, -0.2f), "") << bar;
        EXPECT_FLOAT_EQ(game.Audio().Volume(category), atZero) << bar << " dragged past its left end";
        zk::PlayerData& player = zk::PlayerData::Instance();
        // The stored player value is compared as well as the mixer's, since the two could drift
        // apart.
        EXPECT_FLOAT_EQ(category == Category::Music ? player.GetMusicVolume() : player.GetSoundVolume(), atZero) << bar;
        // The other bar is untouched.
        EXPECT_FLOAT_EQ(game.Audio().Volume(category == Category::Music ? Category::Sound : Category::Music), 1.0f) << bar;
    }
}

TEST(SettingScreen, ATapOnABarTakesTheValueWhereItLands) {
    Game game;
    game.OpenSettings();
    ASSERT_EQ(game.Tap("Setting/SoundValueBar"), "");   // the bar's centre
    // The tap lands halfway along the bar, so the volume jumps from 1 to 0.5 without any drag.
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
    // Each press moves the bar by 0.1, so three presses take it from 1.0 to 0.7, and one press to
    // the right brings it to 0.8.
    for (int i = 0; i < 3; ++i) game.PressKey(engine::Key::Left);
    EXPECT_NEAR(game.Audio().Volume(Category::Music), 0.7f, 1e-4f);
    EXPECT_NEAR(Bar("MusicValueBar").Value(), 0.7f, 1e-4f);
    EXPECT_EQ(navigator.focusPoint.curFocusItem(), musicBar);
    game.PressKey(engine::Key::Right);
    EXPECT_NEAR(zk::PlayerData::Instance().GetMusicVolume(), 0.8f, 1e-4f);
    // Twelve steps are more than the 0.8 that remains, so the last presses push against the
    // minimum. The sound volume must not move with them.
    for (int i = 0; i < 12; ++i) game.PressKey(engine::Key::Left);
    EXPECT_FLOAT_EQ(game.Audio().Volume(Category::Music), zk::SettingControllor::kMinMusicVolume);
    EXPECT_FLOAT_EQ(game.Audio().Volume(Category::Sound), 1.0f);
    // Up and down walk the rows in order and stop at either end.
    auto focused = [&] { return navigator.focusPoint.curFocusItem()->gameObject()->name(); };
    game.PressKey(engine::Key::Up);
    EXPECT_EQ(focused(), "CloseButton");
    // A second press at the top has to leave the focus where it is instead of wrapping round to
    // the bottom row.
    game.PressKey(engine::Key::Up);
    EXPECT_EQ(focused(), "CloseButton");
    // The last name appears twice on purpose: the fourth press down is made at the bottom row and
    // must change nothing.
    for (const char* expected : {"MusicValueBar", "SoundValueBar", "About", "About"}) {
        game.PressKey(engine::Key::Down);
        EXPECT_EQ(focused(), expected);
    }
    game.PressKey(engine::Key::Right);
    EXPECT_EQ(focused(), "Back") << "along the button row the arrows move as on every screen";
    // Going up from Back leads to the sound bar, just as it would from About, since the whole
    // button row counts as one step.
    game.PressKey(engine::Key::Up);
    EXPECT_EQ(focused(), "SoundValueBar");
}

TEST(SettingScreen, VolumesSetOnTheScreenAreThereAfterARestart) {
    // Declared outside the inner block, so the folder outlives the first game and the second one
    // can start on it.
    zk::test::TempDir keep;
    {
        // The block ends the first game completely before the second is built; the two share only
        // the data folder.
        Game game(keep.Path());
        game.OpenSettings();
        ASSERT_EQ(game.Drag("Setting/MusicValueBar", 0.9f, 0.3f), "");
        ASSERT_EQ(game.Drag("Setting/SoundValueBar", 0.9f, 0.6f), "");
        ASSERT_EQ(game.Tap("Setting/CloseButton"), "");
        // Saving is asked for explicitly and must report success, so a failed write is caught here
        // and not as a wrong volume after the restart.
        ASSERT_TRUE(zk::PlayerData::Instance().SaveData());
    }
    Game again(keep.Path());
    ASSERT_TRUE(again.RunUntil(Game::MenuShown));
    // Checked while the settings screen has not been opened yet, so the volumes must have been
    // applied by the start-up and not by the screen.
    EXPECT_NEAR(again.Audio().Volume(Category::Music), 0.3f, 0.01f) << "the mixer starts at the stored volume";
    EXPECT_NEAR(again.Audio().Volume(Category::Sound), 0.6f, 0.01f);
    ASSERT_EQ(again.Tap("MainInterface/Buttons/Setting"), "");
    again.RunFrames(15);
    // Opening the screen must then place the sliders at the loaded values instead of resetting
    // them.
    EXPECT_NEAR(Bar("MusicValueBar").Value(), 0.3f, 0.01f);
    EXPECT_NEAR(Bar("SoundValueBar").Value(), 0.6f, 0.01f);
}

TEST(SettingScreen, OpenedAgainTheThumbsSitWhereTheVolumesAre) {
    Game game;
    game.OpenSettings();
    ASSERT_EQ(game.Drag("Setting/MusicValueBar", 0.9f, 0.3f), "");
    ASSERT_EQ(game.Tap("Setting/CloseButton"), "");
    // Gives the closing box some frames to finish before it is opened again.
    game.RunFrames(15);
    ASSERT_EQ(game.Tap("MainInterface/Buttons/Setting"), "");
    game.RunFrames(15);
    struct Case { const char* bar; float value; };
    // One bar was dragged and the other never touched, so both a changed and a full value are
    // covered.
    for (auto [bar, value] : {Case{"MusicValueBar", 0.3f}, Case{"SoundValueBar", 1.0f}}) {
        const std::string path = std::string("Setting/") + bar;
        const engine::UIRect rect = Node(path)->GetComponent<engine::UIBoxCollider>()->WorldRect();
        const float x = Node(path + "/Thumb")->transform().position().x;
        // The thumb's expected place is its share of the bar's width from the left edge: on a bar
        // 200 units wide, 0.3 puts it 60 units in. Two units of slack are allowed.
        EXPECT_NEAR(x, rect.xMin + value * rect.Width(), 2.0f) << bar;
    }
}

TEST(SettingScreen, AboutAndMoreGamesFollowTheBridgeFlagsAndTheRestCloseUp) {
    // A null flag means the bridge is not told anything, which tests the defaults: About shown,
    // More Games hidden. The button total includes Back, which is present in all four cases.
    struct Case { const char* about; const char* more; bool aboutShown, moreShown; int buttons; };
    // The last case writes False with a capital letter, which has to hide About just as the
    // lower-case word does.
    for (auto c : {Case{nullptr, nullptr, true, false, 2}, Case{"false", "true", false, true, 2},
                   Case{"true", "true", true, true, 3}, Case{"False", "false", false, false, 1}}) {
        Game game;
        ASSERT_TRUE(game.RunUntil(Game::MenuShown));
        zk::PlatformSetting* bridge = zk::PlatformSetting::Instance();
        ASSERT_NE(bridge, nullptr) << "the bridge is placed at start-up";
        // The flags are set after start-up, once the bridge exists, but before the screen opens
        // and lays out its buttons.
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
            // For a centred row the horizontal offsets cancel out: two buttons at -90 and 90 add
            // up to 0, and a single one must sit at 0 itself. A gap left by a hidden button would
            // shift the sum.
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
    // The box is hidden at first and must be up after the single frame that the tap runs.
    ASSERT_EQ(game.Tap("Setting/ButtonRow/About"), "");
    ASSERT_TRUE(Shown("Setting/AboutBox"));
    EXPECT_EQ(Node("Setting/AboutBox/Name")->GetComponent<engine::UILabel>()->GetText(), "Zephon Kart");
    EXPECT_NE(Node("Setting/AboutBox/Version")->GetComponent<engine::UILabel>()->GetText().find("Version "),
              std::string::npos);
    EXPECT_FALSE(Node("Setting/AboutBox/Licence")->GetComponent<engine::UILabel>()->GetText().empty());
    // The reason text is checked, not just the refusal, so a bar that is untouchable for some
    // other cause does not pass.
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
        // Drops whatever was recorded while opening, so the comparison below sees only the sounds
        // of the closing tap and demands exactly one.
        game.Report().sounds.clear();
        ASSERT_EQ(game.Tap(button), "") << button;
        // The screen counts as closed one frame after the tap; the frames run further down let the
        // menu come back.
        EXPECT_FALSE(Game::SettingOpen()) << button;
        EXPECT_EQ(game.Report().sounds, std::vector<std::string>{"CloseBtClick"}) << button;
        game.RunFrames(15);
        EXPECT_TRUE(game.RunUntil(Game::MenuShown)) << button;
    }
}

}  // namespace

namespace {

// Puts the controller on a bare object with no children and without booting the game. Each missing
// slider has to be named in the log, and the calls that follow must get through without them.
TEST(SettingScreen, ABoxWithoutItsBarsSaysWhatIsMissingAndStillWorks) {
    zk::test::CleanWorld world;
    engine::Runtime runtime;
    auto* box = engine::GameObject::Create("Setting")->AddComponent<zk::SettingControllor>();
    // Capturing starts before Init, because that is where the missing parts are reported.
    engine::LogCapture log;
    box->Init();
    EXPECT_TRUE(log.Contains("template Setting: no MusicValueBar slider"));
    EXPECT_TRUE(log.Contains("template Setting: no SoundValueBar slider"));
    box->Show();
    // Holds the volume button down over a half-second step and then releases it, so the held state
    // is exercised with no slider to move.
    box->MusicVolumeBtDown();
    runtime.Step(0.5f);
    box->MusicVolumeBtUp();
    box->AboutOnClick();
    box->Back();
    // With no bar to take a value from, the music volume must still be at full after all those
    // calls.
    EXPECT_FLOAT_EQ(zk::AudioManger::GetOrCreate().MusicVolume(), 1.0f);
}

}  // namespace
