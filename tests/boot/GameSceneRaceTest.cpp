/*
 * Races level 1 with a fixed seed through RunRaceInGameScene, then runs it again and compares the
 * JSON lines, so unseeded state that reaches the result shows up as a text difference. A second
 * test asks for ids that cannot be raced and expects a failed result with a message.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "boot/GameSceneRace.h"
#include "tests/support/game/CleanWorld.h"

namespace {

class GameSceneRace : public ::testing::Test {
protected:
    // Members are built before this body runs, so the asset root is set after CleanWorld's own
    // set-up.
    GameSceneRace() { engine::Resources::SetRoot(ZK_SOURCE_ASSETS); }
    // The race scene saves the player record at its switches: in this test's own folder.
    zk::test::CleanWorld world;
};

TEST_F(GameSceneRace, ALevelRaceRunsThroughTheRealSceneToTheFinishAndReplaysFromItsSeed) {
    zk::SimOptions options;
    options.level = 1;
    options.seed = 3;
    const zk::SimResult first = zk::RunRaceInGameScene(options);
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.end, "finish");
    EXPECT_GE(first.rank, 1);
    EXPECT_GT(first.raceTime, 10.0f);
    ASSERT_GE(first.cars.size(), 2u);
    EXPECT_TRUE(first.cars[0].isPlayer);
    EXPECT_GT(first.cars[0].finishTime, 0.0f);
    EXPECT_EQ(zk::ToJsonLine(zk::RunRaceInGameScene(options)), zk::ToJsonLine(first));
}

TEST_F(GameSceneRace, ARaceThatCannotBeSetUpSaysWhy) {
    engine::LogCapture log;
    zk::SimOptions options;
    options.level = 999;
    const zk::SimResult result = zk::RunRaceInGameScene(options);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // A valid level goes back in first, so this refusal can only come from the hero id.
    options.level = 1;
    options.hero = 999;
    EXPECT_FALSE(zk::RunRaceInGameScene(options).ok);
}

}  // namespace
