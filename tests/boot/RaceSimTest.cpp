/*
 * Runs whole races through RunRace and checks the result struct and the JSON line made from it.
 * The tests cover replay from a seed, the fields of the line, each level in the level table, the
 * endless mode, and set-ups that must fail. Except for the broken track, which works on an edited
 * copy of the tables, they use the default asset root.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "boot/RaceSim.h"
#include "tables/GameLevelData.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/CleanWorld.h"

namespace {

zk::SimOptions Level(int level, std::uint64_t seed = 7) {
    zk::SimOptions o;
    o.level = level;
    o.seed = seed;
    return o;
}

TEST(RaceSim, SameSeedReplaysTheSameRace) {
    for (zk::SimOptions o : {Level(5), Level(8)}) {
        const std::string first = zk::ToJsonLine(zk::RunRace(o));
        const std::string second = zk::ToJsonLine(zk::RunRace(o));
        EXPECT_EQ(first, second);
    }
    // Endless options name no level or seed, so the replay rests on the defaults; the 120 s cap
    // bounds the run.
    zk::SimOptions endless;
    endless.endless = true;
    endless.maxSeconds = 120.0f;
    EXPECT_EQ(zk::ToJsonLine(zk::RunRace(endless)), zk::ToJsonLine(zk::RunRace(endless)));
}

TEST(RaceSim, LineCarriesTheRaceAndEveryCar) {
    const zk::SimResult r = zk::RunRace(Level(3));
    ASSERT_TRUE(r.ok) << r.error;
    const auto line = engine::json::Parse(zk::ToJsonLine(r));
    ASSERT_TRUE(line.has_value());
    for (const char* key : {"mode", "level", "result", "rank", "race_time", "laps", "cars"})
        EXPECT_TRUE(line->contains(key)) << key;
    EXPECT_TRUE((*line)["result"] == "win" || (*line)["result"] == "loss");
    ASSERT_EQ((*line)["cars"].size(), r.cars.size());
    EXPECT_EQ((*line)["cars"][0]["hero"], 101);
    EXPECT_TRUE((*line)["cars"][0]["player"].get<bool>());
    EXPECT_GT((*line)["cars"][0]["distance"].get<float>(), 0.0f);
    // The stars are the missions met, one flag for each of the level's three.
    ASSERT_EQ((*line)["missions"].size(), 3u);
    // Counts the true flags: true, false, true would have to give 2 stars.
    int met = 0;
    for (const auto& flag : (*line)["missions"]) met += flag.get<bool>() ? 1 : 0;
    EXPECT_EQ((*line)["stars"], met);
}

TEST(RaceSim, EveryShippedLevelFinishesWithinItsCap) {
    // The count comes from the table, so added levels are raced too; ids are taken to run from 1
    // without gaps.
    const int levels = zk::GameLevelData::Instance().GetDataRow();
    ASSERT_GT(levels, 0);
    for (int level = 1; level <= levels; ++level) {
        zk::SimOptions o = Level(level);
        // A race that is still going at 600 s ends as "max-seconds", which the check below treats
        // as a level that cannot be finished.
        o.maxSeconds = 600.0f;
        const zk::SimResult r = zk::RunRace(o);
        ASSERT_TRUE(r.ok) << "level " << level << ": " << r.error;
        EXPECT_NE(r.end, "max-seconds") << "level " << level << " never ended";
        EXPECT_GE(r.rank, 1) << level;
        EXPECT_LE(r.rank, static_cast<int>(r.cars.size())) << level;
        EXPECT_EQ(r.missions.size(), 3u) << level;
    }
}

TEST(RaceSim, EndlessRunsUntilItsTimeRunsOutOrTheCap) {
    zk::SimOptions o;
    o.endless = true;
    o.hero = 305;
    o.maxSeconds = 200.0f;
    const zk::SimResult r = zk::RunRace(o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.mode, "WuJing");
    EXPECT_EQ(r.result, "loss");
    // Hero 305 and one opponent of each of the four other types make five cars.
    EXPECT_EQ(r.cars.size(), 5u);  // types 1, 2, 4, 5 at the player's level
    EXPECT_GE(r.laps, 1);
    EXPECT_EQ(r.stars, 0);
    EXPECT_TRUE(r.missions.empty());
}

TEST(RaceSim, RacesThatCannotBeSetUpSayWhy) {
    struct Case {
        zk::SimOptions options;
        const char* message;
    };
    // Level 1 can be raced, so only the hero id can cause this refusal.
    zk::SimOptions badHero = Level(1);
    badHero.hero = 999;
    for (const Case& c : {Case{Level(999), "999"}, Case{badHero, "hero 999"}}) {
        const zk::SimResult r = zk::RunRace(c.options);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_NE(zk::ToJsonLine(r).find("error"), std::string::npos);
    }
}

// A copy of the shipped tables with level 1's road reduced to one point.
TEST(RaceSim, BrokenTrackRowFailsTheSetUp) {
    zk::test::TempDir dir;
    std::filesystem::copy(std::filesystem::path(ZK_SOURCE_ASSETS) / "Data", dir.Path() / "Data");
    const auto roads = dir.Path() / "Data" / "RoadData.csv";
    std::ifstream in(roads, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string content = text.str();
    // The leading line break ties the match to the start of a row: it finds id 1, but neither id
    // 11 nor a 1 inside another field.
    const std::size_t row = content.find("\r\n1,");
    ASSERT_NE(row, std::string::npos);
    // row points at the line break before the record, so adding 2 skips it and the search finds
    // the record's own end. The last comma before that end opens the road field. For "1,a,bcd" the
    // comma is at 3 and the end at 7, so 7 - 3 - 1 = 3 characters are replaced.
    const std::size_t lastComma = content.rfind(',', content.find("\r\n", row + 2));
    content.replace(lastComma + 1, content.find("\r\n", row + 2) - lastComma - 1, "5*0*5");
    std::ofstream(roads, std::ios::binary) << content;

    // Declared outside the block so that the result outlives the world and can be checked after
    // the root is reset.
    zk::SimResult r;
    {
        const zk::test::CleanWorld world;  // tables read from the broken copy are dropped after
        engine::Resources::SetRoot(dir.Path());
        r = zk::RunRace(Level(1));
        engine::Resources::ResetRoot();
    }
    EXPECT_FALSE(r.ok);
    // A single point has no second one to measure to, so the track length is 0 and the set-up must
    // fail on it.
    EXPECT_NE(r.error.find("length 0"), std::string::npos) << r.error;
}

}  // namespace
