/*
 * Feeds the race runners table values and hero ids that cannot be raced, and expects a failed
 * result whose error names the cause. The table cases edit one CSV field in a temporary copy of
 * the assets and run both RunRace and RunRaceInGameScene on it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "boot/GameSceneRace.h"
#include "boot/RaceSim.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"

namespace {

// Numbers no race can be run with are refused at set-up, by both runners, naming what is wrong.
TEST(RaceSimRefusal, ImpossibleLapCountsAndSpeedsAreRefusedNamingTheColumn) {
    struct Case { const char* file; const char* from; const char* to; const char* named; };
    // Zero, negative and non-numeric values are covered. Infinity and nan need their own cases:
    // infinity is above 0, and nan makes every ordered comparison false, so a plain "<= 0" test
    // would let both through.
    const Case cases[] = {
        {"GameLevelData", ",70,1,301|401,", ",70,0,301|401,", "lap count below 1"},
        {"GameLevelData", ",70,1,301|401,", ",70,-2,301|401,", "lap count below 1"},
        {"GameLevelData", ",70,1,301|401,", ",70,x,301|401,", "lap count below 1"},
        {"ModelData", ",30.0,0.29,", ",0,0.29,", "RunSpeed"},
        {"ModelData", ",30.0,0.29,", ",-4,0.29,", "RunSpeed"},
        {"ModelData", ",30.0,0.29,", ",inf,0.29,", "RunSpeed"},
        {"ModelData", ",30.0,0.29,", ",nan,0.29,", "RunSpeed"},
    };
    for (const Case& c : cases) {
        for (bool gameScene : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + " " + c.to + (gameScene ? " in the game scene" : ""));
            // Built anew for each run, so tables read from one edited copy do not serve the next.
            zk::test::CleanWorld world;
            zk::test::TempDir dir;
            std::filesystem::copy(ZK_SOURCE_ASSETS, dir.Path(), std::filesystem::copy_options::recursive);
            const auto path = dir.Path() / "Data" / (std::string(c.file) + ".csv");
            std::string text = engine::ReadWholeFile(path).value_or("");
            const size_t at = text.find(c.from);
            // Without this check a changed table would leave the edit undone, and the race would
            // run on valid data.
            ASSERT_NE(at, std::string::npos) << "fixture text not found";
            text.replace(at, std::string(c.from).size(), c.to);
            // The unnamed stream is closed at the end of this statement, so the text is on disk
            // before the race reads it.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
            engine::Resources::SetRoot(dir.Path());

            zk::SimOptions options;
            options.level = 1;
            const zk::SimResult r = gameScene ? zk::RunRaceInGameScene(options) : zk::RunRace(options);
            // Reset before dir is destroyed at the end of the round, so the root does not point at
            // a deleted folder.
            engine::Resources::ResetRoot();
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
        }
    }
}

TEST(RaceSimRefusal, AHeroIdWithoutItsOwnRowIsRefused) {
    zk::test::CleanWorld world;
    for (int hero : {100, 0, 106}) {
        zk::SimOptions options;
        options.hero = hero;
        const zk::SimResult r = zk::RunRace(options);
        EXPECT_FALSE(r.ok) << hero;
        EXPECT_NE(r.error.find("no hero " + std::to_string(hero)), std::string::npos) << r.error;
    }
}

}  // namespace
