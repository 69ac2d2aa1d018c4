/*
 * Writes small CSV tables into a test's own folder and checks what the table classes make of them:
 * plain cells, lists, road points, jewel counts, star awards and the log lines for bad cells. A
 * table must be written before its Instance() is first asked for, because a loaded table stays
 * loaded until the fixture's world drops it at the end of the test. Lookups that join two tables
 * need both files, so some tests write a second table they never read directly. The local override
 * table stands apart: it is constructed on a folder and needs no resource root.
 */
#include "engine/core/Log.h"
#include "tables/GameLevelData.h"
#include "tables/GameLevelModel.h"
#include "tables/LevelData.h"
#include "tables/RoadData.h"
#include "tables/SelfLocalGameLevelData.h"
#include "tables/WuJingConfigData.h"
#include "tables/WuJingScenepathData.h"
#include "tests/tables/TableFixture.h"

namespace {

using LevelTables = zk::test::TableFixture;

// Row 1 fills the list cells and row 2 leaves them empty, so a full cell and an empty one go
// through the same getters. An empty Content or OpponentList cell gives an empty list, not a list
// holding one blank item.
TEST_F(LevelTables, LevelRowConvertsItsCells) {
    WriteTable("GameLevelData",
               {"Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,RoadPointID",
                "1,first,10|11|5000,90,3,101|203|305,Rank,Beach,Road01,2",
                "2,empty,,60,2,,LimitTime,City,Road02,1"});
    // GetGroupIDList drops ids that have no row here, so each id in row 1's Content needs one for
    // the full list to come back.
    WriteTable("ItemGroupData", {"Id,Note,Content", "10,a,Coin^0*0*4^", "11,b,Coin^0*0*4^", "5000,c,Coin^0*0*4^"});
    const zk::GameLevelData& table = zk::GameLevelData::Instance();
    EXPECT_EQ(table.GetOpponentList(1), (std::vector<int>{101, 203, 305}));
    EXPECT_EQ(table.GetGroupIDList(1), (std::vector<std::string>{"10", "11", "5000"}));
    EXPECT_EQ(table.GetUseTime(1), 90);
    EXPECT_EQ(table.GetCircleCount(1), 3);
    EXPECT_EQ(table.GetStrOpponent(1), "101|203|305");
    EXPECT_EQ(table.GetRoadPointID(1), "2");
    EXPECT_EQ(table.GetNode(1), "first");
    EXPECT_TRUE(table.GetOpponentList(2).empty());
    EXPECT_TRUE(table.GetGroupIDList(2).empty());
}

// Names are matched whole, with no trimming or case folding: "rank" and "Rank " both give no
// model, and so does an empty name. A cell with a stray space is therefore not taken as its
// nearest model.
TEST(GameLevelModelNames, AreExactAndCaseSensitive) {
    struct Case { const char* name; std::optional<zk::GameLevelModel> model; };
    for (auto [name, model] : {Case{"Rank", zk::GameLevelModel::Rank}, Case{"DualMeet", zk::GameLevelModel::DualMeet},
                               Case{"Weedout", zk::GameLevelModel::Weedout},
                               Case{"LimitTime", zk::GameLevelModel::LimitTime},
                               Case{"rank", std::nullopt}, Case{"Rank ", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(zk::ParseGameLevelModel(name), model) << '"' << name << '"';
    }
    // Pins the number behind the enumerator, so a reordering that shifts it fails here.
    EXPECT_EQ(static_cast<int>(zk::GameLevelModel::WuJing), 4);
    EXPECT_EQ(zk::GameLevelModelName(zk::GameLevelModel::Weedout), "Weedout");
}

TEST_F(LevelTables, RoadPointsInOrder) {
    // '^' parts the points and '*' the coordinates. Row 2 shows what is tolerated: a space before
    // a number, and a fourth value, 99, which is ignored. Row 3 ends in a point with two
    // coordinates, row 4 has a coordinate that is no number, and row 5 has no points at all.
    WriteTable("RoadData", {"Id,Type,Note,Content", "1,loop,two,1*2*3^4*5*6", "2,loop,spaced,12.5* 0*-3^14*0.2*8*99",
                            "3,loop,short,1*2*3^4*5", "4,loop,bad,1*x*3", "5,loop,none,"});
    const zk::RoadData& table = zk::RoadData::Instance();
    EXPECT_EQ(table.GetPointList(1), (std::vector<engine::Vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(table.GetPointList(2), (std::vector<engine::Vec3>{{12.5f, 0, -3}, {14, 0.2f, 8}}));
    EXPECT_TRUE(table.GetPointList(5).empty());
    // One bad point empties the whole list: row 3 starts with a good 1*2*3, yet nothing of it is
    // returned. Each pass has its own capture, so the count of one line holds for that row alone.
    for (int broken : {3, 4}) {
        engine::LogCapture log;
        EXPECT_TRUE(table.GetPointList(broken).empty()) << broken;
        ASSERT_EQ(log.Lines().size(), 1u) << broken;
        EXPECT_TRUE(log.Contains("Data/RoadData, row " + std::to_string(broken))) << log.Lines()[0];
    }
}

// A count applies once the distance is strictly beyond its threshold. With thresholds 0, 500, 1000
// and counts 1, 2, 5, a distance of 500 still earns 1, 500.5 earns 2, 1000 stays at 2 and 3000
// earns 5. Distances at or below the first threshold, even -5, get the first count.
TEST_F(LevelTables, JewelCountByDistance) {
    WriteTable("WuJingConfigData", {"Id,IDList,RewardDis,RewardJewelCount", "1,20|21,0|500|1000,1|2|5"});
    const zk::WuJingConfigData& table = zk::WuJingConfigData::Instance();
    struct Case { float distance; int jewels; };
    for (auto [distance, jewels] : {Case{0, 1}, Case{-5, 1}, Case{500, 1}, Case{500.5f, 2}, Case{1000, 2},
                                    Case{3000, 5}}) {
        EXPECT_EQ(table.GetJewelCountByDistance(distance), jewels) << distance;
    }
    EXPECT_EQ(table.GetIDList(), (std::vector<std::string>{"20", "21"}));
}

// The two lists may differ in length. A distance of 5000 is past all four thresholds, but only two
// counts exist, so the last count, 2, is used in place of a fourth.
TEST_F(LevelTables, JewelCountNeverReadsPastTheLastCount) {
    WriteTable("WuJingConfigData", {"Id,RewardDis,RewardJewelCount", "1,0|500|1000|2000,1|2"});
    EXPECT_EQ(zk::WuJingConfigData::Instance().GetJewelCountByDistance(5000), 2);
}

// With an empty count cell there is no last count to fall back on, and the result is 0.
TEST_F(LevelTables, JewelCountWithoutCountsIsZero) {
    WriteTable("WuJingConfigData", {"Id,RewardDis,RewardJewelCount", "1,0|500,"});
    EXPECT_EQ(zk::WuJingConfigData::Instance().GetJewelCountByDistance(800), 0);
}

TEST_F(LevelTables, EndlessScenePaths) {
    WriteTable("WuJingScenepathData", {"Id,PathId,PathModelName,SceneName,InitTime,MinTime,ReduceTime",
                                       "1,3,Road03,Desert,60.5,30,2.5", "2,4,Road04,Snow,55,25,2"});
    const zk::WuJingScenepathData& table = zk::WuJingScenepathData::Instance();
    EXPECT_EQ(table.GetDataRow(), 2);
    EXPECT_EQ(table.GetPathID(1), 3);
    EXPECT_EQ(table.GetPathModelName(2), "Road04");
    // Values such as 60.5 and 2.5 are exact in binary, so comparing floats with EXPECT_EQ is sound
    // here.
    EXPECT_EQ(table.GetInitTime(1), 60.5f);
    EXPECT_EQ(table.GetReduceTime(1), 2.5f);
    EXPECT_EQ(table.GetMinTime(2), 25.0f);
}

// Adds the reward table that star awards are looked up in; each test then writes only its own
// LevelData.
class StarAwards : public zk::test::TableFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the Data folder, and without it the stream in WriteTable
        // could not open its file.
        TableFixture::SetUp();
        WriteTable("RewardData", {"Id,Name,ItemType,IconName", "3,Coins,Coin,coin_icon", "12,Jewels,Jewel,jewel_icon"});
    }
};

// Each "id=count" award becomes "name=type=icon=count" from the reward's row: 3=5 finds row 3 and
// gives Coins=Coin=coin_icon=5. The '|' between awards is kept. The first argument is the star,
// which picks the column, and the second is the level row.
TEST_F(StarAwards, ExpandsEachAwardWithTheRewardTable) {
    WriteTable("LevelData", {"Id,LevelAward1Star,LevelAward2Star,LevelAward3Star", "4,3=5|12=2,12=1,"});
    const zk::LevelData& table = zk::LevelData::Instance();
    EXPECT_EQ(table.GetLevelAwardStarStr(1, 4), "Coins=Coin=coin_icon=5|Jewels=Jewel=jewel_icon=2");
    EXPECT_EQ(table.GetLevelAwardStarStr(2, 4), "Jewels=Jewel=jewel_icon=1");
}

// Star 1 has an empty cell, and star 2 has a good award followed by "12" without a count. Both
// give an empty string: a good award is not returned when another in its cell is bad.
TEST_F(StarAwards, EmptyCellOrAwardWithoutEqualsIsATableError) {
    WriteTable("LevelData", {"Id,LevelAward1Star,LevelAward2Star", "4,,3=5|12"});
    const zk::LevelData& table = zk::LevelData::Instance();
    for (int star : {1, 2}) {
        engine::LogCapture log;
        EXPECT_EQ(table.GetLevelAwardStarStr(star, 4), "") << star;
        ASSERT_EQ(log.Lines().size(), 1u) << star;
        EXPECT_TRUE(log.Contains("LevelAward" + std::to_string(star) + "Star")) << log.Lines()[0];
    }
}

TEST_F(StarAwards, AwardWithABadCountOrAnUnknownRewardIsATableError) {
    // Each cell pairs a sound award with a broken one: a count that is no number, an award with
    // neither id nor count, and an id that RewardData lacks.
    WriteTable("LevelData", {"Id,LevelAward1Star,LevelAward2Star,LevelAward3Star", "4,3=x|12=2,3=5|=,3=5|999=5"});
    const zk::LevelData& table = zk::LevelData::Instance();
    struct Case { int star; const char* named; };
    // The log line has to name the culprit as well as the cell, so the expected text is the bad
    // award in quotes or the reward id that was not found.
    for (auto [star, named] : {Case{1, "\"3=x\""}, Case{2, "\"=\""}, Case{3, "reward 999"}}) {
        engine::LogCapture log;
        EXPECT_EQ(table.GetLevelAwardStarStr(star, 4), "") << star;
        ASSERT_EQ(log.Lines().size(), 1u) << star;
        EXPECT_TRUE(log.Contains("Data/LevelData, row 4, column LevelAward" + std::to_string(star) + "Star")) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(named)) << log.Lines()[0];
    }
}

// Unlike a bad star award, an unknown group does not spoil its list: 10 survives from "10|a|77|b"
// and the other three are named together in one line. Row 2 shows that a space before an id is
// trimmed, so " 11" finds group 11.
TEST_F(LevelTables, GroupListLeavesOutAndNamesGroupsThatAreNotInTheItemGroupTable) {
    WriteTable("GameLevelData", {"Id,Content", "1,10|a|77|b", "2,10| 11"});
    WriteTable("ItemGroupData", {"Id,Note,Content", "10,a,Coin^0*0*4^", "11,b,Coin^0*0*4^"});
    const zk::GameLevelData& table = zk::GameLevelData::Instance();
    engine::LogCapture log;
    EXPECT_EQ(table.GetGroupIDList(1), (std::vector<std::string>{"10"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Data/GameLevelData, row 1, column Content")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("\"a\", \"77\", \"b\"")) << log.Lines()[0];
    EXPECT_EQ(table.GetGroupIDList(2), (std::vector<std::string>{"10", "11"}));
    // The same capture covers both reads, so a count still at one means row 2 logged nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Empty list cells read as empty lists, while one bad number discards the whole list: "1|x" does
// not give {1}, and the log names the cell.
TEST_F(LevelTables, LevelListsAndPacing) {
    WriteTable("LevelData", {"Id,MissionIdList,MissionNumList,DropItemRewardIdList,DropItemRewardIdListCount,"
                             "LevelIcon,AheadDis,LastDis",
                             "1,1|2|3,90|2|50,,,head_101,30.5,40", "2,1|x,1,7,3,head,1,1"});
    const zk::LevelData& table = zk::LevelData::Instance();
    EXPECT_EQ(table.GetMissionIdList(1), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table.GetMissionNumList(1), (std::vector<int>{90, 2, 50}));
    EXPECT_TRUE(table.GetDropItemRewardIdList(1).empty());
    EXPECT_EQ(table.GetAheadDis(1), 30.5f);
    EXPECT_EQ(table.GetLastDis(1), 40.0f);
    engine::LogCapture log;
    EXPECT_TRUE(table.GetMissionIdList(2).empty());
    EXPECT_TRUE(log.Contains("Data/LevelData, row 2, column MissionIdList"));
}

TEST(SelfLocalGameLevel, CreatesTheFileWithItsHeaderAndReadsQuietly) {
    zk::test::TempDir dir;
    engine::LogCapture log;
    zk::SelfLocalGameLevelData table(dir.Path());
    EXPECT_TRUE(table.IsLoaded());
    EXPECT_EQ(table.GetDataRow(), 0);
    std::ifstream in(dir.Path() / "SelfLocalGameLevelData.csv");
    std::string header;
    std::getline(in, header);
    // getline removes only the line feed, so the carriage return of the CR LF ending is still on
    // the header.
    EXPECT_EQ(header, std::string(zk::SelfLocalGameLevelData::kHeader) + "\r");
    // Level 3 has no override. Asking for it gives 0 without a log line, since a missing row is an
    // ordinary case in this table.
    EXPECT_EQ(table.GetUseTime(3), 0);
    EXPECT_FALSE(table.IsIDExist(3));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
}

TEST(SelfLocalGameLevel, ReadsAnExistingOverride) {
    zk::test::TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the rows are on disk
    // before the table opens the file. Binary mode keeps the CR LF endings as written.
    std::ofstream(dir.Path() / "SelfLocalGameLevelData.csv", std::ios::binary)
        << zk::SelfLocalGameLevelData::kHeader << "\r\n3,test,10|11,45,1,101,Weedout,City,Road02,2\r\n4,none,,30,2,,Rank,City,Road02,2\r\n";
    zk::SelfLocalGameLevelData table(dir.Path());
    EXPECT_EQ(table.GetDataRow(), 2);
    EXPECT_TRUE(table.IsIDExist(3));
    // Row 4 is counted by GetDataRow but does not count as existing, so the row count must not be
    // taken for the number of usable ids.
    EXPECT_FALSE(table.IsIDExist(4));
    EXPECT_EQ(table.GetCircleCount(3), 1);
    EXPECT_EQ(table.GetUseTime(3), 45);
    EXPECT_EQ(table.GetGameLevelModel(3), "Weedout");
}

}  // namespace
