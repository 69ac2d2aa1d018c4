#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/UITouch.h"
#include "player/GlobalConst.h"
#include "boot/LoadingPage.h"
#include "player/PlayerData.h"
#include "tests/harness/Harness.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"

namespace {

using zk::UISceneModuleType;

TEST(MenuAndRace, StartOpenACloseItThenRaceAndComeBackSavingAtEachSwitch) {
    zk::test::Harness game;
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    EXPECT_EQ(game.SceneName(), "UIScene");

    EXPECT_EQ(game.Tap("MainInterface/Buttons/Setting"), "");
    game.RunFrames(15);  // the box grows in
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::Setting);
    // The menu below no longer takes touches while the dialog is up.
    EXPECT_NE(game.Tap("MainInterface/Buttons/SignIn"), "");
    EXPECT_EQ(game.Tap("Setting/CloseButton"), "");
    game.RunFrames(15);
    EXPECT_EQ(game.CurrentModule(), UISceneModuleType::MainInterface);

    EXPECT_EQ(game.Tap("MainInterface/Buttons/LevelSelect"), "");
    EXPECT_EQ(game.Tap("LevelSelect/Buttons/LevelInfo"), "");
    game.RunFrames(15);
    const std::string before = game.SavedRecord();
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Coin, 4321);
    EXPECT_EQ(game.Tap("LevelInfo/Buttons/ToRace"), "");
    const std::string atRace = game.SavedRecord();
    EXPECT_FALSE(atRace.empty());
    EXPECT_NE(atRace, before);
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::RaceShown, 600));
    EXPECT_EQ(game.SceneName(), "GameScene");

    // Touches come back once the opening sweep and the countdown are over.
    ASSERT_TRUE(game.RunUntil([] { return engine::CanTouch("GamePlayerUI/Buttons/GamePause").ok; }, 600));
    EXPECT_EQ(game.Tap("GamePlayerUI/Buttons/GamePause"), "");
    game.RunFrames(15);
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Coin, 1234);
    EXPECT_EQ(game.Tap("GamePause/Buttons/ToMenu"), "");
    EXPECT_NE(game.SavedRecord(), atRace);
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 600));
    EXPECT_EQ(game.SceneName(), "UIScene");
}

}  // namespace
