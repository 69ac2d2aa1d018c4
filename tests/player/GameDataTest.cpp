/*
 * Checks the per-race GameData component against small CSV tables whose numbers are chosen by
 * hand. The fixture writes the tables, loads an empty scene and fixes the random seed; each
 * fixture test then attaches a GameData to a fresh object and calls Init or InitDropProps, which
 * read the rows back into times, bonuses and drop amounts. Another group of tests covers the
 * change events: when they are raised, with what value, and which subscribers are dropped. Tests
 * that need other rows or another seed must put them in place before the Init call that reads
 * them.
 */
#include "player/GameData.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "player/RaceSelection.h"
#include "tests/tables/TableFixture.h"

namespace {

class GameDataTest : public zk::test::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        // The builder does nothing, so the scene holds just the objects a test creates in it.
        engine::SceneManager::RegisterBuilder("GameScene", [](engine::Scene&) {});
        ASSERT_TRUE(runtime_.scenes().LoadScene("GameScene"));
        // Within each column the non-zero values all differ, so a time read from the wrong row or
        // column shows up as a wrong number. SkillTime 5, for example, occurs in row 11 alone.
        WriteTable("PropConfigData", {"Id,SkillTime,VertigoTime",
                                      "11,5,1.5", "13,6,0", "15,0,2", "17,4,1", "18,3,0", "19,0,2.5",
                                      "20,2,1.25", "21,7,0", "22,0,3", "24,0,4", "25,8,0"});
        // Kinds 1..6, levels 1..5, skill from level 3, mecha form 10 s.
        std::string heroes = "Id,ShapeTime,SkillLevel,MaxLevel\r\n";
        // An id is kind * 100 + level, giving 101 to 105 up to 601 to 605.
        for (int kind = 1; kind <= 6; ++kind)
            for (int level = 1; level <= 5; ++level)
                heroes += std::to_string(kind * 100 + level) + ",10,3,5\r\n";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it. Binary mode keeps the CRLF line ends as written.
        std::ofstream(dir_.Path() / "Data/ModelData.csv", std::ios::binary) << heroes;
        WriteTable("RewardData", {"Id,Name,ItemType,IconName", "1,Apples,Apple,a", "2,Pears,Pear,p", "3,Coins,Coin,c",
                                  "4,Magnets,Magnet,m"});
        // Both lists are split at the bar and paired by position: row 3 gives reward 3 count 5,
        // reward 1 count 1, then reward 3 again with count 1. Row 1 has no drops, and row 5 has
        // two rewards but one count.
        WriteTable("LevelData", {"Id,DropItemRewardIdList,DropItemRewardIdListCount",
                                 "1,,", "2,1|3,1|1", "3,3|1|3,5|1|1", "4,4|2,1|0", "5,1|2,6"});
        engine::Random::Seed(7);
    }
    // The game object keeps the component; callers get a reference and must not use it after the
    // scene is gone.
    zk::GameData& MakeGameData() {
        engine::GameObject* owner = engine::GameObject::Create("GameData");
        return *owner->AddComponent<zk::GameData>();
    }
    engine::Runtime runtime_;
};

TEST_F(GameDataTest, StartsPausedWithZeroCounters) {
    zk::GameData& data = MakeGameData();
    // The instance is set as soon as the component is added, with no frame step in between.
    EXPECT_EQ(zk::GameData::Instance(), &data);
    EXPECT_TRUE(data.IsPause());
    EXPECT_EQ(data.rank(), 1);
    EXPECT_EQ(data.curMulti, 1);
    EXPECT_FALSE(data.IsWin);
    EXPECT_EQ(data.curCoin() + data.crashCount() + data.crashCarCount() + data.beHitCount() + data.itemUseCount() +
                  data.speeedUpCount() + data.StarCount + data.curEggCount,
              0);
    EXPECT_TRUE(data.completeMissionIds.empty());
    EXPECT_TRUE(data.RewardDic.empty());
}

TEST_F(GameDataTest, InstanceIsGoneWithTheScene) {
    MakeGameData();
    engine::SceneManager::RegisterBuilder("UIScene", [](engine::Scene&) {});
    ASSERT_TRUE(runtime_.scenes().LoadScene("UIScene"));
    // The check for a cleared instance comes after one frame has run in the new scene.
    runtime_.Step(1.0f / 30.0f);
    EXPECT_EQ(zk::GameData::Instance(), nullptr);
}

TEST_F(GameDataTest, TimesComeFromThePropTable) {
    zk::GameData& data = MakeGameData();
    data.Init(601, 1);  // kind 6 has no bonus
    EXPECT_EQ(data.selectedModelId, 601);
    EXPECT_EQ(data.selectedModelType, 6);
    EXPECT_EQ(data.selectedModelLevel, 1);
    EXPECT_EQ(data.SpeedUpTime, 5.0f);
    EXPECT_EQ(data.SpeedAddTime, 8.0f);
    EXPECT_EQ(data.ShieldTime, 6.0f);
    // This one comes from the hero's ModelData row, not from the prop table.
    EXPECT_EQ(data.ShapeTime, 10.0f);
    EXPECT_EQ(data.MushroomTime, 4.0f);
    EXPECT_EQ(data.FireBallTime, 3.0f);
    EXPECT_EQ(data.GloveTime, 2.0f);
    EXPECT_EQ(data.CuttleFishTime, 7.0f);
    EXPECT_EQ(data.MissileVertigoTime, 2.0f);
    EXPECT_EQ(data.MushroomVertigoTime, 1.0f);
    EXPECT_EQ(data.GlovesVertigoTime, 1.25f);
    EXPECT_EQ(data.LightingVertigoTime, 4.0f);
    EXPECT_EQ(data.SpeedUpLightingVertigoTime, 1.5f);
    EXPECT_EQ(data.TurtleShellVertigoTime, 3.0f);
    EXPECT_EQ(data.MineVertigoTime, 2.5f);
    EXPECT_EQ(data.AddCoinPecent, 1.0f);
}

// The hundreds of the model id pick which value gets the bonus and the last two digits are
// compared with SkillLevel, here 3. So 103 gives 5 * 1.1 = 5.5 speed-up seconds, 304 gives 6 + 1 =
// 7 shield seconds, and 605 changes nothing.
TEST_F(GameDataTest, LevelSkillBonusFromTheSkillLevelOn) {
    struct Case { int model; float speedUp, coin, shield, shape, missile; };
    const Case cases[] = {
        {102, 5.0f, 1.0f, 6.0f, 10.0f, 2.0f},          // below the skill level: nothing
        {103, 5.0f * 1.1f, 1.0f, 6.0f, 10.0f, 2.0f},   // exactly at it
        {202, 5.0f, 1.0f, 6.0f, 10.0f, 2.0f},
        {205, 5.0f, 1.1f, 6.0f, 10.0f, 2.0f},
        {304, 5.0f, 1.0f, 7.0f, 10.0f, 2.0f},
        {403, 5.0f, 1.0f, 6.0f, 12.0f, 2.0f},
        {503, 5.0f, 1.0f, 6.0f, 10.0f, 3.0f},
        {605, 5.0f, 1.0f, 6.0f, 10.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // Earlier components stay in the scene during the loop, so the checks go through the
        // returned reference and not through Instance().
        zk::GameData& data = MakeGameData();
        data.Init(c.model, 1);
        EXPECT_FLOAT_EQ(data.SpeedUpTime, c.speedUp) << c.model;
        EXPECT_FLOAT_EQ(data.AddCoinPecent, c.coin) << c.model;
        EXPECT_FLOAT_EQ(data.ShieldTime, c.shield) << c.model;
        EXPECT_FLOAT_EQ(data.ShapeTime, c.shape) << c.model;
        EXPECT_FLOAT_EQ(data.MissileVertigoTime, c.missile) << c.model;
    }
}

// Level 1 has empty drop lists, which leaves the starting entries alone. Comparing the whole
// vector fixes their order as well as their zero amounts.
TEST_F(GameDataTest, DropsStartFromSixZeroFruits) {
    zk::GameData& data = MakeGameData();
    data.Init(101, 1);
    using zk::ItemType;
    const std::vector<std::pair<ItemType, int>> expected{{ItemType::Apple, 0}, {ItemType::Banana, 0},
                                                         {ItemType::Ganoderma, 0}, {ItemType::Ginseng, 0},
                                                         {ItemType::Pear, 0}, {ItemType::Grape, 0}};
    EXPECT_EQ(data.RewardDic, expected);
}

TEST_F(GameDataTest, CountOfOneOrLessGivesOneWithoutDrawing) {
    engine::Random::Seed(11);
    const int firstDraw = engine::Random::Range(0, 1 << 30);
    // Seeding again rewinds the source. If anything below took a number, the last draw would no
    // longer equal firstDraw.
    engine::Random::Seed(11);
    zk::GameData& data = MakeGameData();
    data.InitDropProps(4);  // counts 1 and 0
    EXPECT_EQ(data.GetReward(zk::ItemType::Magnet), 1);
    EXPECT_EQ(data.GetReward(zk::ItemType::Pear), 1);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), firstDraw) << "the random source was drawn from";
}

TEST_F(GameDataTest, LaterEntryForTheSameItemReplacesTheEarlier) {
    // Many seeds vary the first coin amount. Were the two coin entries added up, the result would
    // be at least 2 instead of 1.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        zk::GameData& data = MakeGameData();
        data.InitDropProps(3);  // coin drawn from [1, 5), apple 1, then coin again with count 1
        EXPECT_EQ(data.GetReward(zk::ItemType::Coin), 1) << seed;
        EXPECT_EQ(data.GetReward(zk::ItemType::Apple), 1) << seed;
        // Six fruits plus Coin; the apple reward updates its existing entry and the second coin
        // entry adds none.
        ASSERT_EQ(data.RewardDic.size(), 7u);
        EXPECT_EQ(data.RewardDic.back().first, zk::ItemType::Coin) << "new items come after the fruits";
    }
}

TEST_F(GameDataTest, DrawnAmountIsWithinRange) {
    WriteTable("LevelData", {"Id,DropItemRewardIdList,DropItemRewardIdListCount", "9,3,4"});
    // Without this the rows loaded earlier could still be used in place of the new file.
    DropLoadedTables();
    std::set<int> amounts;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        engine::Random::Seed(seed);
        zk::GameData& data = MakeGameData();
        data.InitDropProps(9);
        amounts.insert(data.GetReward(zk::ItemType::Coin));
    }
    // A count of 4 draws from [1, 4), so the upper bound itself must not appear. The seeds are
    // fixed, so the same amounts come up on each run.
    EXPECT_EQ(amounts, (std::set<int>{1, 2, 3}));
}

TEST_F(GameDataTest, MoreRewardsThanCountsSkipsTheExtraWithOneLine) {
    zk::GameData& data = MakeGameData();
    engine::LogCapture log;
    data.InitDropProps(5);  // rewards 1|2, counts 6
    EXPECT_EQ(log.Count("Data/LevelData, row 5"), 1);
    // The amount is drawn from [1, 6), so just the lower bound is checked. Pear has no count and
    // keeps its starting 0.
    EXPECT_GE(data.GetReward(zk::ItemType::Apple), 1);
    EXPECT_EQ(data.GetReward(zk::ItemType::Pear), 0);
}

TEST_F(GameDataTest, SettersRaiseTheirEventOnceWithTheNewValue) {
    zk::GameData& data = MakeGameData();
    // Member pointers let one loop drive all seven int properties. The event is held by reference,
    // so the cases must not outlive data.
    struct Case {
        const char* name;
        zk::DataChangeHandle<int>& event;
        void (zk::GameData::*set)(int);
        int (zk::GameData::*get)() const;
    };
    const Case cases[] = {
        {"coin", data.CoinChangeEvnet, &zk::GameData::SetcurCoin, &zk::GameData::curCoin},
        {"crash", data.CrashChangeEvent, &zk::GameData::SetcrashCount, &zk::GameData::crashCount},
        {"crashCar", data.CrashCarChangeEvent, &zk::GameData::SetcrashCarCount, &zk::GameData::crashCarCount},
        {"beHit", data.BeHitChangeEvent, &zk::GameData::SetbeHitCount, &zk::GameData::beHitCount},
        {"itemUse", data.ItemUseChangeEvent, &zk::GameData::SetitemUseCount, &zk::GameData::itemUseCount},
        {"speedUp", data.SpeedUpChangeEvent, &zk::GameData::SetspeeedUpCount, &zk::GameData::speeedUpCount},
        {"rank", data.RankChangeEvent, &zk::GameData::Setrank, &zk::GameData::rank},
    };
    for (const Case& c : cases) {
        std::vector<int> seen;
        int storedWhenRaised = -1;
        // The subscriber stays attached but refers to locals of this pass, so an event may be
        // raised only within its own pass.
        c.event.Add([&](int v) {
            seen.push_back(v);
            storedWhenRaised = (data.*c.get)();
        });
        (data.*c.set)(4);
        EXPECT_EQ(seen, std::vector<int>{4}) << c.name;
        EXPECT_EQ(storedWhenRaised, 4) << c.name << ": raised before the value was stored";
    }
    std::vector<bool> pauses;
    data.IsPauseChangeEvent.Add([&](bool v) { pauses.push_back(v); });
    data.SetIsPause(false);
    EXPECT_EQ(pauses, std::vector<bool>{false});
}

TEST_F(GameDataTest, RankIsFrozenOnceWon) {
    zk::GameData& data = MakeGameData();
    int events = 0;
    data.RankChangeEvent.Add([&](int) { ++events; });
    data.Setrank(2);
    data.IsWin = true;
    // Once IsWin is set the new rank is dropped without an event, so the counter stays at 1 from
    // the first call.
    data.Setrank(4);
    EXPECT_EQ(data.rank(), 2);
    EXPECT_EQ(events, 1);
}

TEST_F(GameDataTest, DisablingDropsOnlyCoinAndPauseSubscribers) {
    zk::GameData& data = MakeGameData();
    runtime_.Step(1.0f / 30.0f);
    data.CoinChangeEvnet.Add([](int) {});
    data.IsPauseChangeEvent.Add([](bool) {});
    data.RankChangeEvent.Add([](int) {});
    // Deactivating the object disables the component, which clears two events. The rank subscriber
    // must survive it.
    data.gameObject()->SetActive(false);
    EXPECT_EQ(data.CoinChangeEvnet.Count(), 0u);
    EXPECT_EQ(data.IsPauseChangeEvent.Count(), 0u);
    EXPECT_EQ(data.RankChangeEvent.Count(), 1u);
}

TEST_F(GameDataTest, InitReadsTheSelectionSource) {
    // Model 303 is kind 3 at its skill level, so the shield lasts 6 + 1 = 7 s. Level 2 lists coin
    // with count 1, which gives exactly one coin.
    zk::RaceSelection::SetSource([] { return zk::RaceSelection{303, 2, false}; });
    zk::GameData& data = MakeGameData();
    data.Init();
    EXPECT_EQ(data.selectedModelId, 303);
    EXPECT_FLOAT_EQ(data.ShieldTime, 7.0f);
    EXPECT_EQ(data.GetReward(zk::ItemType::Coin), 1);
    // The source belongs to the type and not to a test's objects, so it is emptied here to keep it
    // from reaching later tests.
    zk::RaceSelection::SetSource({});
}

TEST(DataChangeHandle, SubscribersMayUnsubscribeWhileRaised) {
    zk::DataChangeHandle<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first subscriber, which captures it by reference, because the token is
    // known only once the second Add returns.
    int second = 0;
    event.Add([&](int) {
        calls.push_back("first");
        event.Remove(second);
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    // The second subscriber still runs in the round that removes it and is gone in the next. By
    // then the first one removes a token that no longer exists, which must do no harm.
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

}  // namespace
