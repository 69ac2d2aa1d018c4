/*
 * Checks what a finished race leaves in the player's record, both in memory and after the save is
 * read again. Small tables are written before each test, which then selects a mode and level,
 * fills a FinishedRace and passes it to StoreLevelResult or StoreEndlessResult. The returned
 * StoredResult holds what the result screen needs, while the lasting effects are read from the
 * PlayerData singleton. Since that singleton carries its state from one stored race to the next,
 * the tests with tables of cases clear the progress before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerData.h"
#include "race_screens/RaceResultStore.h"
#include "tests/tables/TableFixture.h"

namespace {

using zk::ItemType;

// Five levels; the awards name rewards whose display names hold '=' and '|'.
class RaceResults : public zk::test::TableFixture {
protected:
    void SetUp() override {
        TableFixture::SetUp();
        WriteTable("RewardData", {"Id,Name,ItemType,IconName", "3,Gold=Coins,Coin,coin_icon",
                                  "12,Jewel|Bag,Jewel,jewel_icon", "14,Apple,Apple,apple_icon"});
        // An award is written as reward id = amount, with '|' between several. The first star pays
        // 10 coins, the second 1 jewel, and the third 2 jewels and 5 coins, so three new stars
        // give 15 coins and 3 jewels.
        WriteTable("LevelData", {"Id,LevelAward1Star,LevelAward2Star,LevelAward3Star", "1,3=10,12=1,12=2|3=5",
                                 "2,3=10,12=1,12=2|3=5", "3,3=10,12=1,12=2|3=5", "4,3=10,12=1,12=2|3=5",
                                 "5,3=10,12=1,12=2|3=5"});
        // The two lists pair up by position: from 0 the run earns 1 jewel, from 500 it earns 2 and
        // from 1000 it earns 5.
        WriteTable("WuJingConfigData", {"Id,RewardDis,RewardJewelCount", "1,0|500|1000,1|2|5"});
    }
    zk::PlayerData& Player() { return zk::PlayerData::Instance(); }
    void Select(int level, int challenge) {
        Player().SetGameMode("Level");
        Player().SetSelectedLevel(level);
        Player().SetCurrentChallengeLevel(challenge);
    }
    // A new start on the same data folder: what the save holds.
    std::string Saved(const char* key) {
        DropLoadedTables();
        const auto& v = Player().GetProperty(key);
        // A string is returned bare, because dump would put JSON quotes around it and the
        // comparisons would fail.
        return v.is_string() ? v.get<std::string>() : v.dump();
    }
    // Clears what an earlier case stored, except the challenge level, which Select sets. The
    // failure count goes through its raw property because SetEachLevelFailCount adds to the count
    // instead of replacing it.
    void ForgetProgress() {
        Player().SetLevelStarState(std::nullopt);
        Player().SetLevelMissionState(std::nullopt);
        Player().SetProperty("EachLevelFailCount", "");
        for (ItemType item : {ItemType::Coin, ItemType::Jewel, ItemType::Apple, ItemType::ColorEgg}) Player().SetItemNum(item, 0);
    }
};

TEST_F(RaceResults, CoinsAreRoundedWithHalvesToEven) {
    struct Case { int coins; float percent; int credited; };
    // The halves in this list, 49.5, 5.5 and 17.5, all have an even number above them, so rounding
    // halves up would pass too. The check of 25 after the loop tells the two rules apart.
    for (auto [coins, percent, credited] : {Case{37, 1.0f, 37}, Case{45, 1.1f, 50}, Case{5, 1.1f, 6}, Case{35, 0.5f, 18},
                                            Case{0, 1.1f, 0}}) {
        EXPECT_EQ(zk::CoinsOfRace(coins, percent), credited) << coins << " x " << percent;
    }
    EXPECT_EQ(zk::CoinsOfRace(25, 0.5f), 12);  // 12.5 rounds to the even 12
}

TEST_F(RaceResults, ATableOfFinishedLevelRaces) {
    struct Case {
        const char* name;
        int level, challenge, storedStars;
        bool win;
        int stars;
        std::vector<int> missions;
        int coins;
        // expected
        int challengeAfter, starsAfter, coinsAfter, jewelsAfter, failsAfter, applesAfter;
        const char* starText;
        const char* missionText;
    };
    // In the three-star row 20 collected coins plus 10 and 5 from the awards give 35, and the
    // jewels are 1 + 2 = 3. With one star already stored, the first award is not paid again, which
    // leaves 5 coins and 3 jewels. The loss row keeps none of its 20 coins.
    const Case cases[] = {
        {"first win, no stars", 1, 1, 0, true, 0, {}, 20, 2, 0, 20, 0, 0, 3, "0", ""},
        {"first win, one star", 1, 1, 0, true, 1, {2}, 20, 2, 1, 30, 0, 0, 3, "1", "2"},
        {"first win, three stars", 1, 1, 0, true, 3, {2, 5, 3}, 20, 2, 3, 35, 3, 0, 3, "3", "2*5*3"},
        {"replay with fewer stars keeps the best", 1, 3, 2, true, 1, {2}, 20, 3, 2, 20, 0, 0, 3, "2", "2"},
        {"one stored star to three pays stars 2 and 3", 1, 3, 1, true, 3, {2, 5}, 0, 3, 3, 5, 3, 0, 3, "3", "2*5"},
        {"a loss stores no stars and counts a failure", 1, 1, 0, false, 2, {2, 5}, 20, 1, 0, 0, 0, 2, 0, "", ""},
        {"a later level pads the levels before it", 3, 3, 0, true, 2, {7}, 10, 4, 2, 20, 1, 0, 3, "0|0|2", "||7"},
        {"a win at the last level stays there", 5, 5, 0, true, 1, {1}, 0, 5, 1, 10, 0, 0, 3, "0|0|0|0|1", "||||1"},
    };
    for (const Case& c : cases) {
        ForgetProgress();
        Select(c.level, c.challenge);
        if (c.storedStars > 0) {
            // The list ends at the chosen level, with zeros for the levels before it; level n sits
            // at index n - 1.
            std::vector<int> stars(c.level, 0);
            stars[c.level - 1] = c.storedStars;
            Player().SetLevelStarState(stars);
        }
        // This one failure lets both outcomes show: a loss raises the count to 2 and a win clears
        // it to 0.
        Player().SetEachLevelFailCount(1);  // one failure before this race
        zk::FinishedRace race;
        race.isWin = c.win;
        race.curCoin = c.coins;
        race.stars = c.stars;
        race.missions = c.missions;
        // The banana entry has an amount of zero and must not appear among the shown rewards, so a
        // win lists one reward and a loss lists none.
        race.rewards = {{ItemType::Apple, 3}, {ItemType::Banana, 0}};
        const zk::StoredResult stored = zk::StoreLevelResult(Player(), race);
        EXPECT_EQ(stored.oldStarCount, c.storedStars) << c.name;
        EXPECT_EQ(Player().GetCurrentChallengeLevel(), c.challengeAfter) << c.name;
        EXPECT_EQ(Player().GetLevelStarState(c.level), c.starsAfter) << c.name;
        EXPECT_EQ(Player().GetItemNum(ItemType::Coin), c.coinsAfter) << c.name;
        EXPECT_EQ(Player().GetItemNum(ItemType::Jewel), c.jewelsAfter) << c.name;
        EXPECT_EQ(Player().GetItemNum(ItemType::Apple), c.applesAfter) << c.name;
        EXPECT_EQ(Player().GetEachLevelFailCount(), c.failsAfter) << c.name;
        EXPECT_EQ(stored.shownRewards.size(), c.win ? 1u : 0u) << c.name;
        // What is on disk, read back as a new start would.
        if (c.storedStars == 0) {
            EXPECT_EQ(Saved("LevelStarState"), c.starText) << c.name;
        }
        EXPECT_EQ(Saved("LevelMissionState"), c.missionText) << c.name;
        // Saved has just dropped the loaded data, so this reads the challenge level from the save
        // and not from memory.
        EXPECT_EQ(Player().GetCurrentChallengeLevel(), c.challengeAfter) << c.name << " (saved)";
    }
}

TEST_F(RaceResults, ZeroStarWinThenThreeStarWinStaysOnItsLevel) {
    Select(1, 1);
    zk::FinishedRace win;
    win.isWin = true;
    // A win without stars must still store a 0 for level 1. Without that entry the next result
    // would land in the first place instead of the second.
    zk::StoreLevelResult(Player(), win);  // level 1, no stars
    Player().SetSelectedLevel(2);
    win.stars = 3;
    win.missions = {4, 5, 6};
    zk::StoreLevelResult(Player(), win);
    EXPECT_EQ(Player().GetLevelStarState(1), 0);
    EXPECT_EQ(Player().GetLevelStarState(2), 3);
    EXPECT_FALSE(Player().GetLevelMissionState(1, 4));
    EXPECT_TRUE(Player().GetLevelMissionState(2, 4));
    EXPECT_TRUE(Player().GetLevelMissionState(2, 6));
    EXPECT_EQ(Player().GetCurrentChallengeLevel(), 3);
    // Replaying level 1 for two stars lands on level 1, not after level 2.
    Player().SetSelectedLevel(1);
    win.stars = 2;
    win.missions = {1, 2};
    zk::StoreLevelResult(Player(), win);
    EXPECT_EQ(*Player().GetLevelStarState(), (std::vector<int>{2, 3}));
    // The '*' joins the missions of one level and '|' separates the levels. The replay fills the
    // first place and leaves level 2 as it was.
    EXPECT_EQ(Player().GetLevelMissionState(), "1*2|4*5*6");
}

TEST_F(RaceResults, ChallengeLevelStopsAtTheSmallerOfFortyAndTheTable) {
    // The fixture's table has five levels, so the cap is the smaller of 40 and 5.
    EXPECT_EQ(zk::ChallengeLevelCap(), 5);
    Select(5, 5);
    zk::FinishedRace win;
    win.isWin = true;
    zk::StoreLevelResult(Player(), win);
    EXPECT_EQ(Player().GetCurrentChallengeLevel(), 5);
}

TEST_F(RaceResults, LossesCountAtTheirLevelAndAWinClearsOnlyItsOwn) {
    Select(2, 3);
    // The outcome is left at its default, which counts as a loss.
    zk::FinishedRace loss;
    for (int i = 0; i < 4; ++i) zk::StoreLevelResult(Player(), loss);
    Player().SetSelectedLevel(3);
    for (int i = 0; i < 2; ++i) zk::StoreLevelResult(Player(), loss);
    EXPECT_EQ(Player().GetEachLevelFailCount(), 2);
    zk::FinishedRace win;
    win.isWin = true;
    zk::StoreLevelResult(Player(), win);
    EXPECT_EQ(Player().GetEachLevelFailCount(), 0);
    Player().SetSelectedLevel(2);
    EXPECT_EQ(Player().GetEachLevelFailCount(), 4);
    Player().SetSelectedLevel(1);
    EXPECT_EQ(Player().GetEachLevelFailCount(), 0);
    Player().SetSelectedLevel(2);
    // Level 2 still has its four losses, as the win was on level 3; adding one makes five.
    Player().SetEachLevelFailCount(1);  // still adds
    EXPECT_EQ(Player().GetEachLevelFailCount(), 5);
}

TEST_F(RaceResults, FirstWinBeforeTheEndlessLevelShowsTheUnlockNotice) {
    struct Case { int level, challenge; bool win, tip; };
    // Nine rows replace the fixture's five, so that levels 6 to 9 exist for the cases below.
    WriteTable("LevelData", {"Id,LevelAward1Star", "1,3=1", "2,3=1", "3,3=1", "4,3=1", "5,3=1", "6,3=1", "7,3=1", "8,3=1", "9,3=1"});
    // Makes the next access read the new table instead of one that is already loaded.
    DropLoadedTables();
    // The notice needs a win on level 7 while 7 is also the challenge level. A challenge level of
    // 9 makes the win a replay, and level 6 comes too early.
    for (auto [level, challenge, win, tip] : {Case{7, 7, true, true}, Case{7, 9, true, false}, Case{7, 7, false, false},
                                              Case{6, 6, true, false}}) {
        ForgetProgress();
        Select(level, challenge);
        zk::FinishedRace race;
        race.isWin = win;
        EXPECT_EQ(zk::StoreLevelResult(Player(), race).showLockTip, tip) << level << "/" << challenge << " " << win;
    }
}

TEST_F(RaceResults, EndlessCreditsCoinsAndEggsAndShowsJewelsByDistance) {
    Player().SetGameMode("WuJin");
    zk::FinishedRace run;
    run.curCoin = 40;
    run.eggs = 2;
    run.distance = 1231.7f;
    const zk::StoredResult stored = zk::StoreEndlessResult(Player(), run);
    // The distance is cut to whole metres, not rounded: 1231.7 becomes 1231, which lies past the
    // 1000 step and earns 5 jewels.
    EXPECT_EQ(stored.distance, 1231);
    EXPECT_EQ(stored.jewels, 5);
    EXPECT_EQ(Player().GetItemNum(ItemType::Coin), 40);
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), 2);
    // The jewels are only reported in the result; storing the run does not add them to the record,
    // unlike the coins and eggs.
    EXPECT_EQ(Player().GetItemNum(ItemType::Jewel), 0);
    EXPECT_EQ(Player().GetLevelStarState(), std::nullopt);
}

}  // namespace
