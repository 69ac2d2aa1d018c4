// The local activities' rules over the player record: lucky numbers, the play-score stages, the
// red envelopes, the conversions and the egg exchange.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "activities/ActivityRules.h"
#include "activities/ActivityTables.h"
#include "activities/ConvertCenterControllor.h"
#include "engine/resources/Parse.h"
#include "engine/core/Log.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::EnvelopeState;
using zk::ItemType;
using zk::LuckyNumbersType;
using zk::test::ActivityTest;

// The last digit of the whole metres decides, except that an ending of 168 goes before the plain
// 8: 1178 and 1268 give Eight, 1168 and 2168 give OneSixEight. Fractions are cut off and not
// rounded, so 1231.9 still counts as 1231, and endings such as 0 and 5 unlock nothing.
TEST_F(ActivityTest, EachLuckyNumberUnlocksByTheWholeMetresOfTheRun) {
    struct Case { float metres; std::optional<LuckyNumbersType> type; };
    const Case cases[] = {
        {1231.0f, LuckyNumbersType::One},   {1231.9f, LuckyNumbersType::One},  {6.0f, LuckyNumbersType::Six},
        {2346.4f, LuckyNumbersType::Six},   {1178.0f, LuckyNumbersType::Eight}, {8.0f, LuckyNumbersType::Eight},
        {1168.0f, LuckyNumbersType::OneSixEight}, {2168.7f, LuckyNumbersType::OneSixEight},
        {168.0f, LuckyNumbersType::OneSixEight}, {1268.0f, LuckyNumbersType::Eight},
        {1230.0f, std::nullopt}, {1235.0f, std::nullopt}, {0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zk::LuckyNumberFor(static_cast<int>(c.metres)), c.type) << c.metres;
        // A new world for each case, since an unlocked number stays in the player record and would
        // spoil the check that the other types are locked.
        zk::test::CleanWorld fresh;
        zk::UnlockLuckyNumber(c.metres);
        for (LuckyNumbersType t : {LuckyNumbersType::One, LuckyNumbersType::Six, LuckyNumbersType::Eight,
                                   LuckyNumbersType::OneSixEight})
            EXPECT_EQ(zk::GetLuckyNumberState(t), c.type == t) << c.metres << " type " << static_cast<int>(t);
    }
}

TEST_F(ActivityTest, LuckyNumbersStayLockedWhileTheActivityIsOffOrTheDistanceIsNonsense) {
    zk::ActivitySwitches::isOpenLuckyNumbersActivity = false;
    zk::UnlockLuckyNumber(1231.0f);
    EXPECT_FALSE(zk::GetLuckyNumberState(LuckyNumbersType::One));
    // The switch goes back on first, so that the negative and NaN distances are refused for their
    // own sake and not because the activity is closed.
    zk::ActivitySwitches::isOpenLuckyNumbersActivity = true;
    zk::UnlockLuckyNumber(-1.0f);
    zk::UnlockLuckyNumber(std::nanf(""));
    for (LuckyNumbersType t : {LuckyNumbersType::One, LuckyNumbersType::Six, LuckyNumbersType::Eight,
                               LuckyNumbersType::OneSixEight})
        EXPECT_FALSE(zk::GetLuckyNumberState(t));
}

// The probabilities are the weights over their sum: 1/4 = 0.25 and 3/4 = 0.75. The draw adds them
// up and takes the first item whose running sum reaches r, so r = 0.25 still belongs to item 0,
// and 0.26 falls to item 1, whose sum is 1.0.
TEST_F(ActivityTest, TheEggDrawFollowsTheWeights) {
    std::vector<zk::AwardItemStruct> items(2);
    items[0].weight = 1;
    items[0].probability = 0.25f;
    items[1].weight = 3;
    items[1].probability = 0.75f;
    struct Case { float r; int index; };
    for (auto [r, index] : {Case{0.0f, 0}, Case{0.25f, 0}, Case{0.26f, 1}, Case{1.0f, 1}})
        EXPECT_EQ(zk::SmashDrawIndex(items, r, 0), index) << r;
    // Rounding that leaves no match keeps the previous prize.
    items[1].probability = 0.7f;
    // The sums now end at 0.25 + 0.7 = 0.95, below r = 1.0, so the last argument, the previous
    // index 1, comes back.
    EXPECT_EQ(zk::SmashDrawIndex(items, 1.0f, 1), 1);
    EXPECT_FALSE(zk::SmashDrawIndex({}, 0.5f, 0));
    int first = 0;
    items[1].probability = 0.75f;
    // SetUp seeds the generator, so this count is repeatable. For 4000 draws at 0.25 the standard
    // deviation of the share is about 0.007, which leaves the 0.03 tolerance more than four
    // deviations wide.
    for (int i = 0; i < 4000; ++i) first += zk::SmashDrawIndex(items, engine::Random::Value(), 0) == 0 ? 1 : 0;
    EXPECT_NEAR(first / 4000.0, 0.25, 0.03);
}

TEST_F(ActivityTest, PlayScoreStagesPayOncePerThresholdPassedAndSurviveARestart) {
    const zk::GamePlayingActivityData& table = zk::GamePlayingActivityData::Instance();
    const int first = table.GetScore(1), second = table.GetScore(2);
    zk::AddPlayScore(first);   // equal to the threshold: not yet
    EXPECT_FALSE(zk::RefreshPlayScore().canTake);
    EXPECT_FALSE(zk::TakePlayScore());
    // The score is now first + second, above the second threshold as well, so two stages are
    // payable; each take pays one of them and moves on to the next.
    zk::AddPlayScore(second);   // past the first two
    const int coins = Player().GetItemNum(static_cast<ItemType>(table.GetAwardType(1)));
    ASSERT_TRUE(zk::TakePlayScore());
    EXPECT_EQ(Player().GetItemNum(static_cast<ItemType>(table.GetAwardType(1))), coins + table.GetAwardCount(1));
    EXPECT_EQ(zk::RefreshPlayScore().stage, 2);
    EXPECT_TRUE(zk::RefreshPlayScore().canTake) << "the score already passes stage 2";
    Player().SaveData();
    world.Restart();
    // Stage 2 was earned before the restart, so this take works only if both the score and the
    // stage came back from the saved record.
    ASSERT_TRUE(zk::TakePlayScore());
    EXPECT_FALSE(zk::TakePlayScore()) << "one take per stage";
    EXPECT_EQ(zk::RefreshPlayScore().stage, 3);
}

TEST_F(ActivityTest, TheFourthStageEndsTheActivityForGood) {
    // One point above the last threshold passes all four stages at once, because a score has to
    // exceed its threshold and not merely equal it.
    zk::AddPlayScore(zk::GamePlayingActivityData::Instance().GetScore(4) + 1);
    for (int stage = 1; stage <= 4; ++stage) ASSERT_TRUE(zk::TakePlayScore()) << stage;
    EXPECT_TRUE(Player().GetGamePlayingActivityAllAchievie());
    EXPECT_TRUE(Player().GetGamePlayingActivityAchievie());
    // Once the fourth stage is taken, even a large new score must open nothing more.
    zk::AddPlayScore(1000000);
    EXPECT_FALSE(zk::TakePlayScore());
}

TEST_F(ActivityTest, AStoredStageOutsideOneToFourReadsAsTheNearestStage) {
    struct Case { int stored, stage; };
    // Values below the range read as stage 1 and values above it as stage 4. The score is set past
    // every threshold, so that the take succeeds whichever stage is chosen and the amount paid
    // shows which row was used.
    for (auto [stored, stage] : {Case{0, 1}, Case{-3, 1}, Case{5, 4}, Case{99, 4}}) {
        zk::test::CleanWorld fresh;   // drops the tables too: read them afresh below
        const zk::GamePlayingActivityData& table = zk::GamePlayingActivityData::Instance();
        Player().SetGamePlayingActivityStage(stored);
        zk::AddPlayScore(table.GetScore(4) + 1);
        EXPECT_EQ(zk::RefreshPlayScore().stage, stage) << stored;
        const ItemType award = static_cast<ItemType>(table.GetAwardType(stage));
        const int before = Player().GetItemNum(award);
        ASSERT_TRUE(zk::TakePlayScore()) << stored;
        EXPECT_EQ(Player().GetItemNum(award), before + table.GetAwardCount(stage)) << stored;
    }
}

TEST_F(ActivityTest, TheSwitchedOffActivitiesChangeNoStoredValue) {
    zk::ActivitySwitches::isOpenGamePlayingActivity = false;
    zk::ActivitySwitches::isOpenClearanceRedPaper = false;
    zk::AddPlayScore(500000);
    // The record starts clean, so a score of 0 means that the 500000 points were dropped and not
    // kept for when the activity opens again.
    EXPECT_EQ(Player().GetGamePlayingActivityScore(), 0);
    EXPECT_FALSE(zk::TakePlayScore());
    Player().SetCurrentChallengeLevel(20);
    EXPECT_FALSE(zk::TakeRedEnvelope(1));
    EXPECT_FALSE(Player().GetGamePlayingActivityAchievie());
}

TEST_F(ActivityTest, AnEnvelopeOpensOnceItsLevelIsClearedAndPaysEveryRewardOnce) {
    const zk::ClearanceRedPaperData& table = zk::ClearanceRedPaperData::Instance();
    // The table holds the level as text; value() throws if it is no number, so a broken row fails
    // the test here.
    const int target = engine::ParseInt(table.GetTargetLevel(3)).value();
    Player().SetCurrentChallengeLevel(target);   // reached, not yet cleared
    EXPECT_EQ(zk::RedEnvelopeState(3), EnvelopeState::Waiting);
    EXPECT_FALSE(zk::TakeRedEnvelope(3));
    // The current level is the one still to be played, so level N counts as cleared only when the
    // record stands at N + 1.
    Player().SetCurrentChallengeLevel(target + 1);
    EXPECT_EQ(zk::RedEnvelopeState(3), EnvelopeState::Ready);
    const std::vector<int> types = table.GetAwardType(3), counts = table.GetAwardCount(3);
    ASSERT_EQ(types.size(), 3u);
    std::vector<int> before;
    // Amounts are noted for all rewards before the take. Comparing each one with its own note
    // relies on the three item types being different.
    for (int t : types) before.push_back(Player().GetItemNum(static_cast<ItemType>(t)));
    ASSERT_TRUE(zk::TakeRedEnvelope(3));
    for (std::size_t k = 0; k < types.size(); ++k)
        EXPECT_EQ(Player().GetItemNum(static_cast<ItemType>(types[k])), before[k] + counts[k]) << k;
    EXPECT_EQ(zk::RedEnvelopeState(3), EnvelopeState::Taken);
    Player().SaveData();
    world.Restart();
    EXPECT_FALSE(zk::TakeRedEnvelope(3));
    EXPECT_EQ(zk::RedEnvelopeState(3), EnvelopeState::Taken);
}

TEST_F(ActivityTest, EnvelopesAreFoundByTheirLevelAfterTheTableChanges) {
    // A player who opened the envelopes when the table had other levels in another order.
    Player().SetClearanceRedInit(true);
    const zk::ClearanceRedPaperData& table = zk::ClearanceRedPaperData::Instance();
    const int level2 = engine::ParseInt(table.GetTargetLevel(2)).value();
    // The three stored lists run in parallel, one place per envelope: place 0 is level 99, not
    // taken, and place 1 is row 2's level, taken. A lookup by row number would read place 1
    // wrongly as soon as the table order differs, so the level is the key.
    Player().SetClearanceRedIds(std::vector<int>{99, level2});
    Player().SetClearanceRedState(std::vector<int>{0, 0});
    Player().SetClearanceRedAlreadyIsGet(std::vector<int>{0, 1});   // row 2's level was taken
    // High enough to clear the levels of rows 1 and 2, so only the taken marks can tell the two
    // apart.
    Player().SetCurrentChallengeLevel(50);
    EXPECT_EQ(zk::RedEnvelopeState(2), EnvelopeState::Taken);
    EXPECT_EQ(zk::RedEnvelopeState(1), EnvelopeState::Ready) << "a new level gets its own place";
    EXPECT_FALSE(zk::TakeRedEnvelope(2));
    EXPECT_TRUE(zk::TakeRedEnvelope(1));
}

TEST_F(ActivityTest, AConversionTakesOneLotOfMaterialForOneItem) {
    const zk::ConvertCenterData& table = zk::ConvertCenterData::Instance();
    // The row's values are copied out before the loop, because each CleanWorld inside it drops the
    // tables and the reference must not be used after that.
    const ItemType material = *table.GetFruitItemType(1), target = *table.GetItemType(1);
    const int need = table.GetMaterialCount(1);
    struct Case { int owned; int conversions; int left; };
    // One short of the price converts nothing, the exact price converts once, and 2 * need + 5
    // converts twice. With a price of 10, 25 pieces go 25, 15, 5 and the third click is refused;
    // this needs a price above 5.
    for (auto [owned, conversions, left] : {Case{need - 1, 0, need - 1}, Case{need, 1, 0}, Case{2 * need + 5, 2, 5}}) {
        zk::test::CleanWorld fresh;
        Player().SetItemNum(material, owned);
        const int before = Player().GetItemNum(target);
        int done = 0;
        for (int click = 0; click < 3; ++click) done += zk::ConvertRow(1) ? 1 : 0;
        EXPECT_EQ(done, conversions) << owned;
        EXPECT_EQ(Player().GetItemNum(material), left) << owned;
        EXPECT_EQ(Player().GetItemNum(target), before + conversions) << owned;
    }
}

TEST_F(ActivityTest, ARowThatNeedsNoMaterialIsRefused) {
    zk::ConvertCenterData bad;
    // A table made only for this test and handed to ConvertRow in place of the shipped one. With a
    // material count of 0 any stock would cover the price, so every click would give a jewel for
    // nothing.
    ASSERT_TRUE(bad.InitDataFromText("Data/ConvertCenterData",
        "Id,ItemType,MaterialName,MaterialIcon,MaterialCount,TargetItemType,TargetName,TargetIcon,Description\r\n"
        "1,Apple,Apple,apple_icon,0,Jewel,Jewel,jewel_icon,free\r\n"));
    const int jewels = Player().GetItemNum(ItemType::Jewel);
    engine::LogCapture log;
    EXPECT_FALSE(zk::ConvertRow(1, bad));
    EXPECT_EQ(Player().GetItemNum(ItemType::Jewel), jewels);
    EXPECT_TRUE(log.Contains("row 1 needs no material"));
}

// Up to four rows fit and need no scrolling, which must come out as 0 and not as a negative
// length; six rows need 330.
TEST(ConvertCenterScroll, TheScrollLengthIsNeverNegative) {
    struct Case { int rows; float length; };
    for (auto [rows, length] : {Case{0, 0}, Case{3, 0}, Case{4, 0}, Case{6, 330}})
        EXPECT_FLOAT_EQ(zk::ConvertCenterControllor::ScrollLength(rows), length) << rows;
}

}  // namespace
