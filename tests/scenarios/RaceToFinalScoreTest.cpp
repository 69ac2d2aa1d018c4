/*
 * Wins level 1 with the autopilot and checks what the player sees and what is stored, from the
 * rank table through the final score to the level panel of level 2. A second game is then started
 * on a copy of the first one's saved record, to prove that the level, stars, coins and missions
 * come back from disk. The values to compare are kept outside the first game's block, since that
 * game is gone by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/UILabel.h"
#include "meta/LevelInfoControllor.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "race_screens/GameEndingScoreControllor.h"
#include "race_screens/GameRankControler.h"
#include "tables/ModelData.h"
#include "tests/harness/Harness.h"
#include "tests/scenarios/GuideDone.h"
#include "tests/support/TempDir.h"
#include "ui/UIManager.h"

namespace {

using zk::UISceneModuleType;

// A missing box, node or label gives a text with the path in it instead of an empty one, so a
// failed comparison tells which label was not found.
std::string LabelText(const engine::Component* box, const char* path) {
    engine::GameObject* node = box ? box->gameObject()->FindChild(path) : nullptr;
    engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + std::string(path) + ">";
}

TEST(RaceToFinalScore, WinningLevelOneShowsTheRankTableThenTheScoreAndOpensLevelTwo) {
    // Lives outside the block below, so the copied record outlasts the first game and is there for
    // the second.
    zk::test::TempDir kept;
    int stars = 0;
    int coins = 0;
    std::vector<int> missions;
    {
        zk::test::Harness game;
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
        zk::test::FinishTutorial();  // a returning player: no tutorial step holds the race or the results
        EXPECT_EQ(game.Tap("MainInterface/Buttons/LevelSelect"), "");
        EXPECT_EQ(game.Tap("LevelSelect/Buttons/LevelInfo"), "");
        game.RunFrames(15);
        EXPECT_EQ(zk::PlayerData::Instance().GetCurrentChallengeLevel(), 1);
        // Read before the race is entered, so the later comparison covers everything the race pays
        // out.
        const int coinsBefore = zk::PlayerData::Instance().GetItemNum(zk::ItemType::Coin);
        EXPECT_EQ(game.Tap("LevelInfo/Buttons/ToRace"), "");
        ASSERT_TRUE(game.RunUntil([] { return zk::GameController::Instance() && zk::GameController::Instance()->isStarted(); }, 900));
        zk::PlayerCarControl::Instance()->gameObject()->AddComponent<zk::RaceAutopilot>();

        // The banner, then the rank table with the player's row lit.
        ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameRank); }, 60 * 30 * 15));
        ASSERT_TRUE(zk::GameData::Instance()->IsWin) << "the autopilot should win level 1 with this seed";
        zk::GameRankControler* rank = zk::GameRankControler::Instance();
        ASSERT_NE(rank, nullptr);
        int playerRows = 0;
        // Counts the rows that are shown and have their particle effect on. Null or hidden rows
        // are passed over, and the total must be 1: the player's own row.
        for (const auto& row : rank->itemList)
            if (row && row->gameObject()->activeSelf() && row->particleGO && row->particleGO->activeSelf()) ++playerRows;
        EXPECT_EQ(playerRows, 1);
        EXPECT_EQ(LabelText(rank, "Rows/Row0/RankIndex"), "1");

        // Five seconds later the final score, which has already stored the race.
        ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameEndingScore); }, 6 * 30));
        EXPECT_FALSE(zk::test::Harness::RaceOpen(UISceneModuleType::GameRank));
        zk::GameEndingScoreControllor* score = zk::GameEndingScoreControllor::Instance();
        ASSERT_NE(score, nullptr);
        stars = zk::GameData::Instance()->StarCount;
        // Noted while GameData still describes this race; the second start checks these missions
        // against the stored record.
        missions = zk::GameData::Instance()->completeMissionIds;
        EXPECT_EQ(score->iStarCount, stars);
        // It slides in with its buttons locked, and the hero who raced stands on it.
        EXPECT_NE(game.Tap("GameEndingScore/LevelMode/RightContent/NextLevel"), "") << "a button took a tap during the slide-in";
        EXPECT_EQ(game.Report().Count(zk::AudioManger::SoundName::Win), 1);
        ASSERT_TRUE(score->model);
        EXPECT_EQ(score->model->name(),
                  zk::ModelData::Instance().GetPrefabName(zk::PlayerData::Instance().GetSelectedModel()));
        zk::PlayerData& player = zk::PlayerData::Instance();
        EXPECT_EQ(player.GetCurrentChallengeLevel(), 2);
        EXPECT_EQ(player.GetLevelStarState(1), stars);
        EXPECT_EQ(LabelText(score, "LevelMode/RightContent/NextLevel/Label"), "Next level");
        EXPECT_EQ(LabelText(score, "LevelMode/RightContent/Score"), "Rank " + std::to_string(zk::GameData::Instance()->rank()));
        // The amount is taken from the label the player reads. A missing label would make stoi
        // throw and fail the test. The balance may have grown by more than the label shows, so the
        // check is a lower bound.
        const int credited = std::stoi(LabelText(score, "LevelMode/RightContent/Coins"));
        EXPECT_GE(player.GetItemNum(zk::ItemType::Coin), coinsBefore + credited);

        // The buttons wait for the stars; then next level opens the level panel of level 2.
        ASSERT_TRUE(game.RunUntil([score] { return score->isButtonEnable; }, 5 * 30));
        EXPECT_EQ(game.Report().Count(zk::AudioManger::SoundName::Star), stars) << "one Star sound per star";
        EXPECT_EQ(game.Tap("GameEndingScore/LevelMode/RightContent/NextLevel"), "");
        // The scene is changing during this wait, so the manager is checked for null on each frame
        // before it is asked about the panel.
        ASSERT_TRUE(game.RunUntil([] { return zk::UIManager::Instance() && zk::UIManager::Instance()->IsOpen(UISceneModuleType::LevelInfo); }, 600));
        ASSERT_NE(zk::LevelInfoControllor::Instance(), nullptr);
        EXPECT_EQ(zk::LevelInfoControllor::Instance()->levelId, 2);
        // And back to the main screen.
        game.RunFrames(30);
        EXPECT_EQ(game.Tap("LevelInfo/CloseButton"), "");
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
        // The menu scene's loading saved the record; the menu itself changes nothing in it.
        coins = player.GetItemNum(zk::ItemType::Coin);
        // Copied while the first game still runs, so the second start does not depend on what
        // becomes of that game's own data folder.
        std::filesystem::copy_file(game.dataDir() / "PlayerData", kept.Path() / "PlayerData");
    }
    // A new start on the record as the final score left it on disk.
    zk::test::HarnessOptions again;
    again.dataDir = kept.Path();
    zk::test::Harness game(again);
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    // Fetched again for the new game, so the values below come from the record it loaded.
    zk::PlayerData& player = zk::PlayerData::Instance();
    EXPECT_EQ(player.GetCurrentChallengeLevel(), 2);
    EXPECT_EQ(player.GetLevelStarState(1), stars);
    EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coins);
    // If the race completed no mission, the list is empty and this loop checks nothing.
    for (int mission : missions) EXPECT_TRUE(player.GetLevelMissionState(1, mission)) << "mission " << mission;
    // GetEachLevelFailCount takes no level, so level 1 is selected first; the player's current
    // level is already 2.
    player.SetSelectedLevel(1);
    EXPECT_EQ(player.GetEachLevelFailCount(), 0);
    EXPECT_FALSE(player.GetNewPlayerState());
}

}  // namespace
