/*
 * Checks the hero table's id arithmetic and its fallbacks, and the skill price table beside it. A
 * row id is kind * 100 + level, and level 0 stands for a hero not yet owned. Getters turn such an
 * id into a real row first, then step to the next or the highest level from there. Tables are
 * written before the first Instance() call, which loads them.
 */
#include "tables/ModelData.h"

#include "engine/core/Log.h"
#include "tables/BuySkillData.h"
#include "tests/tables/TableFixture.h"

namespace {

class ModelDataTest : public zk::test::TableFixture {
protected:
    // `kinds` hero kinds of five levels each; speed = kind × 10 + level, hero 1 and 3 in use.
    void WriteHeroes(int kinds, int maxLevel = 5) {
        std::string text = "Id,Name,RunSpeed,Acceleration,ShapeTime,MaxLevel,UpgradeCost,UpgradeCostType,"
                           "SkillLevel,IsUse\r\n";
        for (int kind = 1; kind <= kinds; ++kind) {
            for (int level = 1; level <= 5; ++level) {
                const int id = kind * 100 + level;
                // Kind 2, level 3 gives id 203, speed 23.5, acceleration 3 and cost 300. Only
                // level 1 costs jewels, so a test can tell from the cost type that the first row
                // was read.
                text += std::to_string(id) + ",Hero" + std::to_string(id) + "," +
                        std::to_string(kind * 10 + level) + ".5," + std::to_string(level) + ",8," +
                        std::to_string(maxLevel) + "," + std::to_string(level * 100) + "," +
                        (level == 1 ? "Jewel" : "Coin") + ",3," + (kind % 2 == 1 ? "True" : "False") + "\r\n";
            }
        }
        std::ofstream(dir_.Path() / "Data/ModelData.csv", std::ios::binary) << text;
    }
};

// Id 300 is level 0 of kind 3 and has no row of its own, so it is read as 301, while 305 is left
// alone. The summon cost of an unowned hero is the upgrade cost in its level 1 row.
TEST_F(ModelDataTest, UnownedHeroReadsItsLevelOneRow) {
    WriteHeroes(3);
    const zk::ModelData& table = zk::ModelData::Instance();
    EXPECT_EQ(zk::ModelData::GetValidId(300), 301);
    EXPECT_EQ(zk::ModelData::GetValidId(305), 305);
    EXPECT_EQ(table.GetName(300), "Hero301");
    EXPECT_EQ(table.GetRunSpeed(200), 21.5f);
    EXPECT_EQ(table.GetZhaohuanCost(200), table.GetUpgradeCost(201));
    EXPECT_EQ(table.GetZhaohuanCostType(200), "Jewel");
}

TEST_F(ModelDataTest, NextAndMaxLevelValues) {
    WriteHeroes(3);
    const zk::ModelData& table = zk::ModelData::Instance();
    struct Case { int id, nextRow; };
    // At the top level 305 stays on itself. Id 300 goes to 302, not 301, because it is first read
    // as level 1 and then raised by one.
    for (auto [id, nextRow] : {Case{303, 304}, Case{305, 305}, Case{300, 302}, Case{301, 302}}) {
        EXPECT_EQ(table.NextLevelId(id), nextRow) << id;
        EXPECT_EQ(table.GetNextRunSpeed(id), table.GetRunSpeed(nextRow)) << id;
    }
    EXPECT_EQ(table.GetNextAcceleration(304), 5.0f);
    EXPECT_EQ(table.GetMaxRunSpeed(201), 25.5f);
    EXPECT_EQ(table.GetMaxShapeTime(300), 8.0f);
}

// Row 102 exists here, but MaxLevel is 1, so the limit comes from that column and not from which
// rows are present.
TEST_F(ModelDataTest, NextLevelNeverPassesASingleLevelMaximum) {
    WriteHeroes(1, /*maxLevel=*/1);
    const zk::ModelData& table = zk::ModelData::Instance();
    engine::LogCapture log;
    EXPECT_EQ(table.NextLevelId(100), 101);
    EXPECT_EQ(table.GetNextRunSpeed(100), 11.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ModelDataTest, CountsHeroKindsInUse) {
    WriteHeroes(5);  // 25 rows, kinds 1, 3, 5 in use
    EXPECT_EQ(zk::ModelData::Instance().GetUseModelDataCount(), 3);
}

// Heroes are counted in whole groups of five rows, so four rows make none, even though each is
// marked as in use.
TEST_F(ModelDataTest, FewerThanFiveRowsMeansNoHeroes) {
    WriteTable("ModelData", {"Id,IsUse", "101,True", "102,True", "103,True", "104,True"});
    EXPECT_EQ(zk::ModelData::Instance().GetUseModelDataCount(), 0);
}

TEST_F(ModelDataTest, MalformedNumbersReadAsZeroWithOneLine) {
    WriteTable("ModelData", {"Id,RunSpeed,MaxLevel,IsUse", "101,fast,5,maybe"});
    const zk::ModelData& table = zk::ModelData::Instance();
    engine::LogCapture log;
    EXPECT_EQ(table.GetRunSpeed(101), 0.0f);
    EXPECT_FALSE(table.GetIsUse(101));
    EXPECT_EQ(table.GetMaxLevel(101), 5);
    // One line each for "fast" and "maybe"; the sound MaxLevel cell adds none.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Data/ModelData, row 101, column RunSpeed"));
}

// TryInstance reports a missing table as null, whereas Instance still returns an object, whose
// getters give empty values. Callers that must tell the two apart need TryInstance.
TEST_F(ModelDataTest, MissingTableGivesAStandInThatLogs) {
    engine::LogCapture log;
    EXPECT_EQ(zk::ModelData::TryInstance(), nullptr);
    EXPECT_EQ(zk::ModelData::Instance().GetName(101), "");
    EXPECT_EQ(zk::ModelData::Instance().GetUseModelDataCount(), 0);
    EXPECT_TRUE(log.Contains("Data/ModelData"));
}

TEST_F(ModelDataTest, BuySkillPricesByItemType) {
    WriteTable("BuySkillData", {"Id,BuyType,Cost", "5,Jewel,3", "7,Coin,200"});
    EXPECT_EQ(zk::BuySkillData::Instance().GetBuyType(5), "Jewel");
    EXPECT_EQ(zk::BuySkillData::Instance().GetCost(7), "200");
}

}  // namespace
