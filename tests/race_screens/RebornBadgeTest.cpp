#include <string>

#include "race_screens/GameRebornControllor.h"
#include "tables/ModelData.h"
#include "tests/tables/TableFixture.h"

namespace {

// Hero 1: summoning (row 101) is dear, so reading a level's own row instead of the next one's
// shows at once; levels 2..5 cost 300, 400, 500, 600. Hero 2's level 3 is priced in jewels.
class RebornBadge : public zk::test::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        WriteTable("ModelData", {"Id,Name,MaxLevel,UpgradeCost,UpgradeCostType",
                                 "101,One,5,9000,Coin", "102,One,5,300,Coin", "103,One,5,400,Coin",
                                 "104,One,5,500,Coin", "105,One,5,600,Coin",
                                 "201,Two,5,100,Coin", "202,Two,5,100,Coin", "203,Two,5,100,Jewel",
                                 "204,Two,5,100,Coin", "205,Two,5,100,Coin"});
    }
};

TEST_F(RebornBadge, CountsTheUpgradesTheCoinsPayForFromTheNextLevelsRows) {
    struct Case { int hero, coins, upgrades; };
    for (auto [hero, coins, upgrades] : {
             Case{101, 0, 0}, Case{101, 299, 0}, Case{101, 300, 1}, Case{101, 699, 1}, Case{101, 700, 2},
             Case{101, 1000, 2}, Case{101, 1200, 3}, Case{101, 1799, 3}, Case{101, 1800, 4},
             Case{101, 1000000, 4},  // never past the highest level
             Case{103, 500, 1}, Case{103, 1100, 2}, Case{104, 599, 0}, Case{104, 600, 1},
             Case{105, 1000000, 0},  // already at the top
             Case{201, 1000000, 1},  // level 3 wants jewels, which coins cannot pay
             Case{203, 200, 2}}) {
        EXPECT_EQ(zk::GameRebornControllor::CountAffordableUpgrades(hero, coins, zk::ModelData::Instance()), upgrades)
            << "hero " << hero << " with " << coins << " coins";
    }
}

}  // namespace
