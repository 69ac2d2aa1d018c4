/*
 * Follows the player from the menu into a race and back, and through a restart from the pause. The
 * first test goes through the countdown, the banner, the rank table and the final score; the
 * second checks that a restarted race is paused and waits for its countdown again. Both change the
 * coin count shortly before a scene switch and compare the record on disk, so a switch that does
 * not save shows up as an unchanged record.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "boot/LoadingPage.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/GuideDone.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"

namespace {

using zk::UISceneModuleType;

TEST(RaceToBanner, FromTheMenuThroughCountdownAndRaceToTheBannerAndBackSavingAtEachSwitch) {
    zk::test::Harness game;
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    zk::test::FinishTutorial();  // a returning player: no tutorial step holds the race or the results
    EXPECT_EQ(game.Tap("MainInterface/Buttons/LevelSelect"), "");
    EXPECT_EQ(game.Tap("LevelSelect/Buttons/LevelInfo"), "");
    game.RunFrames(15);
    const std::string before = game.SavedRecord();
    // Makes the data in memory differ from the record in `before`. If the tap on ToRace did not
    // save, both readings would be equal.
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Coin, 777);
    EXPECT_EQ(game.Tap("LevelInfo/Buttons/ToRace"), "");
    const std::string atRace = game.SavedRecord();
    EXPECT_NE(atRace, before);

    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GamePlayerUI); }, 600));
    zk::GameController* controller = zk::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    // The sweep and the countdown play over the paused race; nothing is touchable meanwhile.
    EXPECT_TRUE(zk::GameData::Instance()->IsPause());
    // Tap gives an empty text when the button takes it and a reason otherwise, so a non-empty
    // answer is what is wanted during the countdown.
    EXPECT_NE(game.Tap("GamePlayerUI/Buttons/GamePause"), "");
    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameSkill); }, 200));
    // The skill panel opens while the race still waits; the start has to follow within the next
    // 200 frames.
    EXPECT_FALSE(controller->isStarted());
    ASSERT_TRUE(game.RunUntil([controller] { return controller->isStarted(); }, 200));
    EXPECT_FALSE(zk::GameData::Instance()->IsPause());

    // The player steers round the cars ahead, as through the HUD's buttons.
    zk::PlayerCarControl::Instance()->gameObject()->AddComponent<zk::RaceAutopilot>();
    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::HintInGame); }, 60 * 30 * 15));
    // Reaching the banner must have reported the finish once, neither missing nor doubled.
    EXPECT_EQ(game.Report().finishes.size(), 1u);
    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameRank); }, 4 * 30));
    EXPECT_FALSE(zk::test::Harness::RaceOpen(UISceneModuleType::HintInGame));

    // The rank table hands over to the final score, whose menu button goes home.
    controller->ShowEndGame();
    // No frame runs between the call and these checks, so the score has to open and the race has
    // to pause within ShowEndGame itself.
    EXPECT_TRUE(zk::test::Harness::RaceOpen(UISceneModuleType::GameEndingScore));
    EXPECT_TRUE(zk::GameData::Instance()->IsPause());
    game.RunFrames(30);
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Coin, 888);
    // LoadScene takes no arguments: the target scene and the panel to show there must be set in
    // GlobalConst before it is called.
    zk::GlobalConst::SceneName = zk::SceneType::UIScene;
    zk::GlobalConst::ShowModuleType = UISceneModuleType::MainInterface;
    zk::LoadingPage::Instance()->LoadScene();
    EXPECT_NE(game.SavedRecord(), atRace);
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 600));
    EXPECT_EQ(game.SceneName(), "UIScene");
}

TEST(RaceToBanner, RestartingFromPauseRebuildsTheRaceWhichWaitsForItsCountdownAgain) {
    zk::test::Harness game;
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    EXPECT_EQ(game.TapIntoRace(), "");
    ASSERT_TRUE(game.RunUntil([] { return zk::GameController::Instance() && zk::GameController::Instance()->isStarted(); }, 900));
    game.RunFrames(60);
    zk::GameController::Instance()->PauseGame();
    // Read after PauseGame, so a save made by pausing cannot be mistaken for the one expected from
    // RestartGame.
    const std::string atPause = game.SavedRecord();
    zk::PlayerData::Instance().SetItemNum(zk::ItemType::Coin, 999);
    zk::GameController::Instance()->RestartGame();
    EXPECT_NE(game.SavedRecord(), atPause);
    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GamePlayerUI); }, 600));
    EXPECT_EQ(game.SceneName(), "GameScene");
    // The restart loads the race anew, so the controller is fetched again instead of keeping a
    // pointer from the earlier race.
    zk::GameController* fresh = zk::GameController::Instance();
    // The report keeps counting across the restart, so the difference is checked: a count going
    // from 1 to 2 gives the one start expected.
    const int startsBefore = game.Report().raceStarts;
    EXPECT_FALSE(fresh->isStarted());
    EXPECT_TRUE(zk::GameData::Instance()->IsPause());
    ASSERT_TRUE(game.RunUntil([fresh] { return fresh->isStarted(); }, 300));
    EXPECT_EQ(game.Report().raceStarts - startsBefore, 1);
}

}  // namespace
