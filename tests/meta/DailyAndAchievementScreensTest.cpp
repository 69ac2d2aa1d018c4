// The daily mission and achievement screens in the real game, booted headless: opened from the
// main menu's buttons, their rows showing what was counted, and a reward collected by a tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouch.h"
#include "meta/AchievementCheckManager.h"
#include "meta/AchievementControllor.h"
#include "meta/DailyMissionCheckManager.h"
#include "meta/DailyMissionControllor.h"
#include "meta/DailyMissionRewardControllor.h"
#include "player/PlayerData.h"
#include "player/ProgressReport.h"
#include "sound/AudioManger.h"
#include "tests/meta/SettingGame.h"
#include "ui/UIManager.h"

namespace {

using zk::test::Game;

engine::GameObject* Node(const std::string& path) { return engine::FindUIObject(path); }
// Tests the node together with its parents, so a row inside a closed screen counts as not shown,
// as does a path with no node.
bool Shown(const std::string& path) { return Node(path) && Node(path)->activeInHierarchy(); }
// When the node or its label is absent the result names the path, so a failed comparison tells
// where it looked instead of crashing the run.
std::string Text(const std::string& path) {
    engine::GameObject* node = Node(path);
    const auto* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + path + ">";
}
std::string SpriteOf(const std::string& path) {
    engine::GameObject* node = Node(path);
    const auto* sprite = node ? node->GetComponent<engine::UISprite>() : nullptr;
    return sprite ? sprite->spriteName : "<no sprite at " + path + ">";
}
// Also false while there is no UI manager at all.
bool Open(zk::UISceneModuleType module) { return zk::UIManager::Instance() && zk::UIManager::Instance()->IsOpen(module); }

// An ASSERT here returns from this helper alone and the calling test goes on, though it is already
// marked as failed. Tap gives an empty string when the tap got through and some other text when it
// did not. The 15 frames let the screen settle before it is read or tapped.
void OpenFromMenu(Game& game, const std::string& button, zk::UISceneModuleType module) {
    ASSERT_TRUE(game.RunUntil(Game::MenuShown));
    ASSERT_EQ(game.Tap("MainInterface/Buttons/" + button), "");
    ASSERT_TRUE(Open(module)) << button;
    game.RunFrames(15);
}

TEST(DailyMissionScreen, OpensFromTheMenuWithTodaysThreeChainStarts) {
    Game game;
    OpenFromMenu(game, "DailyMission", zk::UISceneModuleType::DailyMission);
    EXPECT_EQ(Text("DailyMission/Rows/Item1/Desc"), "Use 5 props in races");
    EXPECT_EQ(Text("DailyMission/Rows/Item2/Desc"), "Finish 1 endless race");
    EXPECT_EQ(Text("DailyMission/Rows/Item3/Desc"), "Win 1 level race");
    // A row shows one of three things: not yet done, a button to collect, or already collected.
    // With nothing counted, the first must be up and the other two hidden.
    for (const char* row : {"Item1", "Item2", "Item3"}) {
        const std::string at = std::string("DailyMission/Rows/") + row;
        EXPECT_TRUE(Shown(at + "/NotYet")) << row;
        EXPECT_FALSE(Shown(at + "/GetButton")) << row;
        EXPECT_FALSE(Shown(at + "/HasGot")) << row;
    }
    EXPECT_EQ(Text("DailyMission/Rows/Item1/Bar/Count"), "0/5");
    EXPECT_EQ(SpriteOf("DailyMission/Rows/Item1/Reward/Icon"), "coin_icon");
    EXPECT_EQ(Text("DailyMission/Rows/Item1/Reward/Text"), "+300");
    ASSERT_EQ(game.Tap("DailyMission/CloseButton"), "");
    game.RunFrames(15);
    EXPECT_FALSE(Open(zk::UISceneModuleType::DailyMission));
}

TEST(DailyMissionScreen, ATapOnCollectPaysOnceAndShowsTheChainsNextMission) {
    Game game;
    ASSERT_TRUE(game.RunUntil(Game::MenuShown));
    game.RunFrames(40);   // every screen of the menu built
    // The 7 goes to both missions of this type. Mission 1 needs 5 and shows 5/5; mission 2 needs
    // 15 and later opens at 7/15 with no further report.
    zk::ProgressReport::DailyMission(zk::DailyMissionType::UseProp, 7);   // as seven props used in races
    EXPECT_EQ(zk::DailyMissionCheckManager::Instance().RewardsReadyCount(), 1);
    OpenFromMenu(game, "DailyMission", zk::UISceneModuleType::DailyMission);
    EXPECT_EQ(Text("DailyMission/Rows/Item1/Bar/Count"), "5/5");
    zk::PlayerData& player = zk::PlayerData::Instance();
    // The balance is taken before the tap, and the later checks compare with this same value, so a
    // second payment at any later step would show.
    const int coins = player.GetItemNum(zk::ItemType::Coin);
    ASSERT_EQ(game.Tap("DailyMission/Rows/Item1/GetButton"), "");
    game.RunFrames(20);   // the row slides out and back
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins + 300);
    // The reward box tells what the mission paid, over the missions, and closes to them.
    ASSERT_TRUE(Open(zk::UISceneModuleType::DailyMissionReward));
    EXPECT_EQ(zk::UIManager::Instance()->curBoxType, zk::UISceneModuleType::DailyMissionReward);
    // The row has moved on to the next mission by now, so the name is looked up by the id of the
    // mission that paid.
    EXPECT_EQ(Text("DailyMissionReward/MissionName"), zk::DailyMissionCheckManager::Instance().Mission(1)->missionName);
    EXPECT_EQ(SpriteOf("DailyMissionReward/Reward/Icon"), "coin_icon");
    EXPECT_EQ(Text("DailyMissionReward/Reward/Count"), "+300");
    EXPECT_NE(game.Tap("DailyMission/CloseButton"), "") << "the box over the missions takes the touches";
    ASSERT_EQ(game.Tap("DailyMissionReward/GetButton"), "");
    game.RunFrames(20);
    EXPECT_FALSE(Open(zk::UISceneModuleType::DailyMissionReward));
    EXPECT_EQ(zk::UIManager::Instance()->curBoxType, zk::UISceneModuleType::DailyMission);
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins + 300) << "the box pays nothing more";
    // With no mission under that id, the call must leave the box closed rather than open it empty.
    zk::DailyMissionRewardControllor::ShowFor(999);   // a mission of no row
    EXPECT_FALSE(Open(zk::UISceneModuleType::DailyMissionReward));
    EXPECT_EQ(Text("DailyMission/Rows/Item1/Desc"), "Use 15 props in races");
    EXPECT_EQ(Text("DailyMission/Rows/Item1/Bar/Count"), "7/15");
    EXPECT_EQ(SpriteOf("DailyMission/Rows/Item1/Reward/Icon"), "jewel_icon");
    EXPECT_FALSE(Shown("DailyMission/Rows/Item1/GetButton"));
    EXPECT_NE(game.Tap("DailyMission/Rows/Item1/GetButton"), "") << "nothing left to collect there";
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins + 300);
    // One collection, one sound: closing the reward box and the refused taps add none.
    EXPECT_EQ(game.Report().Count(zk::AudioManger::SoundName::CashMachine), 1);
    ASSERT_NE(zk::DailyMissionControllor::Instance(), nullptr);
    EXPECT_EQ(zk::DailyMissionControllor::Instance()->tipsCount, 0);
}

// Rows are named after their entry, from AchievementItem0, and a fresh record shows the first
// level of each.
TEST(AchievementScreen, OpensFromTheMenuWithARowPerAchievement) {
    Game game;
    OpenFromMenu(game, "Achievement", zk::UISceneModuleType::Achievement);
    zk::AchievementControllor* screen = zk::AchievementControllor::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->items.size(), 12u);
    EXPECT_EQ(Text("Achievement/List/Content/AchievementItem0/Title"), "Coin Collector I");
    EXPECT_TRUE(Shown("Achievement/List/Content/AchievementItem0/NotYet"));
    ASSERT_EQ(game.Tap("Achievement/CloseButton"), "");
    game.RunFrames(15);
    EXPECT_FALSE(Open(zk::UISceneModuleType::Achievement));
}

TEST(AchievementScreen, ReadyRowsComeFirstAndATapCollectsThemOnce) {
    Game game;
    ASSERT_TRUE(game.RunUntil(Game::MenuShown));
    game.RunFrames(40);   // every screen of the menu built
    zk::PlayerData& player = zk::PlayerData::Instance();
    // In the booted game the record's reports are connected, so adding the coins is enough to make
    // the coin achievement ready. The wins have to be reported directly on the next line.
    player.AddItemNum(zk::ItemType::Coin, 1500);   // the record reports coins collected
    zk::ProgressReport::Achievement(zk::AchievementType::WinCountTotal, 5);
    EXPECT_EQ(zk::AchievementCheckManager::Instance().RewardsReadyCount(), 2);
    OpenFromMenu(game, "Achievement", zk::UISceneModuleType::Achievement);
    zk::AchievementControllor* screen = zk::AchievementControllor::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->tipsCount, 2);
    // The coin row is placed first, the win row second.
    const std::string coinRow = "Achievement/List/Content/AchievementItem0";
    const std::string winRow = "Achievement/List/Content/AchievementItem7";
    // A greater y is higher in the list. A row's name keeps its entry number wherever it is
    // placed, so item 7 standing above item 1 shows that ready rows were moved to the front.
    EXPECT_GT(Node(coinRow)->transform().localPosition().y, Node(winRow)->transform().localPosition().y);
    EXPECT_GT(Node(winRow)->transform().localPosition().y,
              Node("Achievement/List/Content/AchievementItem1")->transform().localPosition().y);
    // 1500 is stored, but the bar stops at the target of 1000.
    EXPECT_EQ(Text(coinRow + "/Bar/Count"), "1000/1000");
    const int jewels = player.GetItemNum(zk::ItemType::Jewel);
    ASSERT_EQ(game.Tap(coinRow + "/GetButton"), "");
    game.RunFrames(30);   // the rows move to their new places
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Jewel), jewels + 2);
    EXPECT_EQ(Text(coinRow + "/Title"), "Coin Collector II");
    // The overflow and the reward's own coins count toward level 2.
    EXPECT_EQ(Text(coinRow + "/Bar/Count"), "1700/10000");
    EXPECT_EQ(screen->tipsCount, 1);
    // 1700 is short of the 10000 for level 2, so the button no longer takes a tap.
    EXPECT_NE(game.Tap(coinRow + "/GetButton"), "");
    ASSERT_EQ(game.Tap(winRow + "/GetButton"), "");
    game.RunFrames(30);
    EXPECT_EQ(screen->tipsCount, 0);
    // Two rewards were collected; the refused tap between them makes no sound.
    EXPECT_EQ(game.Report().Count(zk::AudioManger::SoundName::CashMachine), 2);
}

}  // namespace
