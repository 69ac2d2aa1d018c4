// A won level race reports its props, its win and the player's progress to the daily missions and
// the achievements, as the results screen opens.
#include <gtest/gtest.h>

#include <vector>

#include "meta/AchievementCheckManager.h"
#include "meta/DailyMissionCheckManager.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "foundation/UIGuideType.h"
#include "race/GameController.h"
#include "race/PlayerCarControl.h"
#include "race/RaceAutopilot.h"
#include "tests/harness/Harness.h"

namespace {

using zk::UISceneModuleType;

// The race is driven by an autopilot component added to the player's car, so the counts come from
// the ordinary race code and not from values set by the test. Daily missions are read by their
// position in missionList, achievements by their entry number.
TEST(RaceProgressReport, WinningLevelOneCountsTowardTheDailyMissionsAndTheAchievements) {
    zk::test::Harness game;
    ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
    EXPECT_EQ(game.TapIntoRace(), "");
    ASSERT_TRUE(game.RunUntil([] { return zk::GameController::Instance() && zk::GameController::Instance()->isStarted(); }, 900));
    zk::PlayerCarControl::Instance()->gameObject()->AddComponent<zk::RaceAutopilot>();
    // The limit is a frame count, 60 * 30 * 16 = 28,800, and waiting for the score screen matters
    // because the counts are reported as it opens.
    ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameEndingScore); }, 60 * 30 * 16));
    ASSERT_TRUE(zk::GameData::Instance()->IsWin) << "the autopilot should win level 1 with this seed";
    // The number of props depends on how the race goes, so it is read from the race instead of
    // being fixed here. Requiring more than 0 keeps the later comparisons from passing as 0 == 0.
    const int propsUsed = zk::GameData::Instance()->itemUseCount();
    ASSERT_GT(propsUsed, 0) << "the autopilot uses the props it picks up";

    zk::DailyMissionCheckManager& daily = zk::DailyMissionCheckManager::Instance();
    EXPECT_EQ(daily.missionList.at(0).missionCurCount, propsUsed) << "props used";
    EXPECT_EQ(daily.missionList.at(4).missionCurCount, 1) << "level races won";
    EXPECT_EQ(daily.missionList.at(2).missionCurCount, 0) << "endless races";
    EXPECT_EQ(daily.StateOf(5), zk::DailyMissionCheckManager::MissionState::CanGet);

    zk::PlayerData& player = zk::PlayerData::Instance();
    int stars = 0;
    // The achievement counts stars over all levels, so the per-level list is summed: {3} gives 3.
    // With no stored list the sum stays 0.
    for (int s : player.GetLevelStarState().value_or(std::vector<int>{})) stars += s;
    struct Case { const char* what; int entry; float count; };
    // Winning level 1 opens level 2, hence 2 for the level reached. Of the four win kinds just the
    // rank win may rise, so a win booked under a wrong kind fails here.
    const Case cases[] = {
        {"props used", 2, static_cast<float>(propsUsed)},
        {"stars", 5, static_cast<float>(stars)},
        {"level reached", 6, 2.0f},
        {"wins", 7, 1.0f},
        {"elimination wins", 8, 0.0f},
        {"rank wins (level 1 is a rank race)", 9, 1.0f},
        {"time-limit wins", 10, 0.0f},
        {"duel wins", 11, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(player.GetAchievementCurrentNum(c.entry), c.count) << c.what;
    EXPECT_GE(player.GetAchievementCurrentNum(0), 1.0f) << "the race's coins";
}

// A race that runs out of time and is given up: in endless mode it counts as an endless race
// finished; a lost level race counts nothing.
TEST(RaceProgressReport, AGivenUpRaceCountsOnlyAsAnEndlessRaceFinished) {
    struct Case { const char* mode; int endless; };
    // Each mode gets a harness of its own, so the endless race counted in the first pass cannot
    // reach the second.
    for (auto [mode, endless] : {Case{"WuJin", 1}, Case{"Level", 0}}) {
        zk::test::Harness game;
        ASSERT_TRUE(game.RunUntil(zk::test::Harness::MenuShown, 300));
        EXPECT_EQ(game.TapIntoRace(), "");
        ASSERT_TRUE(game.RunUntil([] { return zk::GameController::Instance() && zk::GameController::Instance()->isStarted(); }, 900));
        zk::PlayerData& player = zk::PlayerData::Instance();
        // The mode is set on a race that has already started; the expected counts therefore rely
        // on the mode as it stands when the race ends.
        player.SetGameMode(mode);
        player.SetUIGuideToFalse(zk::UIGuideType::GameRebornGuide);
        player.SetFreeRebornTimes(1);
        player.SetItemNum(zk::ItemType::Ginseng, 0);
        // The guide flag, the free revive and the Ginseng stock are set before this call, so the
        // revive panel opens from the same state in both modes.
        zk::GameController::Instance()->Dead();
        ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameReborn); }, 30)) << mode;
        game.RunFrames(10);
        ASSERT_EQ(game.Tap("GameReborn/GiveUp"), "") << mode;
        ASSERT_TRUE(game.RunUntil([] { return zk::test::Harness::RaceOpen(UISceneModuleType::GameEndingScore); }, 30)) << mode;
        zk::DailyMissionCheckManager& daily = zk::DailyMissionCheckManager::Instance();
        EXPECT_EQ(daily.missionList.at(2).missionCurCount, endless) << mode;
        EXPECT_EQ(daily.missionList.at(4).missionCurCount, 0) << mode;
        EXPECT_EQ(player.GetAchievementCurrentNum(7), 0.0f) << mode << ": no win";
    }
}

}  // namespace
