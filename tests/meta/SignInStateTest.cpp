// Where the seven-day sign-in cycle stands at moments after the last sign-in, read from the
// record, and what a day of the cycle gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "meta/SignInControllor.h"
#include "meta/SignInDayRewards.h"
#include "player/PlayerData.h"
#include "tables/SignInData.h"
#include "tests/support/game/CleanWorld.h"

namespace zk::test {
namespace {

using engine::Clock;
using engine::DateTime;

const DateTime kSignedIn{2026, 3, 14, 20, 0, 0, 0};

class SignInState : public CleanWorldTest {
protected:
    void TearDown() override { Clock::UseSystem(); }
    static SignInControllor::State At(double hoursAfter) {
        return SignInControllor::ReadState(PlayerData::Instance(), kSignedIn.AddSeconds(hoursAfter * 3600));
    }
};

TEST_F(SignInState, TheCycleGoesOnBetween24And48HoursAfterTheLastSignIn) {
    struct Case {
        const char* moment;
        int count;          // days signed in the cycle so far
        double hoursAfter;
        bool taken;         // the box says "Received"
        int day;            // the day a sign-in now would take
    };
    const Case cases[] = {
        {"same day", 3, 0.5, true, 1},
        {"past midnight, 4 h later", 3, 4, true, 1},
        {"23 h later, the next date", 3, 23, true, 1},
        {"next day, 25 h later", 3, 25, false, 4},
        {"just under 48 h", 3, 47.9, false, 4},
        {"a missed day, 49 h later", 3, 49, false, 1},
        {"a week later", 3, 24 * 7, false, 1},
        {"the cycle finished, 25 h later", 7, 25, false, 1},
        {"clock set back 2 h", 3, -2, true, 1},
        {"clock set back 3 days", 3, -72, true, 1},
    };
    for (const Case& c : cases) {
        PlayerData::Instance().SetSignInTimes(c.count);
        PlayerData::Instance().SetLastSignInDate(kSignedIn);
        const SignInControllor::State state = At(c.hoursAfter);
        EXPECT_EQ(state.isSignIn, c.taken) << c.moment;
        if (!state.isSignIn) {
            EXPECT_EQ(SignInControllor::NextDay(state), c.day) << c.moment;
        }
    }
}

TEST_F(SignInState, ClockSetBackThenForwardOpensTheNextDayOnlyAfterRealTime) {
    PlayerData& p = PlayerData::Instance();
    p.SetSignInTimes(2);
    p.SetLastSignInDate(kSignedIn);
    EXPECT_TRUE(At(-30).isSignIn);  // set back a day and more: no second sign-in
    EXPECT_TRUE(At(10).isSignIn);   // set right again
    const SignInControllor::State next = At(26);
    EXPECT_FALSE(next.isSignIn);
    EXPECT_EQ(SignInControllor::NextDay(next), 3);
}

// An unreadable date (an older save, a hand-edited one) is no date: the cycle starts at day 1
// and nothing is logged as taken.
TEST_F(SignInState, NoDateOrAnUnreadableOneStartsAtDayOne) {
    for (const char* stored : {"", "0", "yesterday", "14/03/2026 20:00:00", "2026-13-40T99:00:00"}) {
        PlayerData& p = PlayerData::Instance();
        p.SetSignInTimes(3);
        p.SetProperty("LastSignInDate", std::string(stored));
        const SignInControllor::State state = At(1);
        EXPECT_FALSE(state.isSignIn) << '"' << stored << '"';
        EXPECT_EQ(state.signInCount, 0) << '"' << stored << '"';
        EXPECT_EQ(SignInControllor::NextDay(state), 1) << '"' << stored << '"';
    }
}

TEST_F(SignInState, ADaysRewardsListEveryElementWithItsAmount) {
    const std::vector<SignInDayReward> day3 = SignInDayRewards(3, {101});
    ASSERT_EQ(day3.size(), 2u);
    EXPECT_EQ(day3[0].item, ItemType::Coin);
    EXPECT_EQ(day3[0].amount, 1000);
    EXPECT_EQ(day3[1].item, ItemType::Jewel);
    EXPECT_EQ(day3[1].amount, 5);
}

// A hero-or-reward day gives the hero once; with a hero of that type owned it gives the reward.
TEST_F(SignInState, AHeroDayGivesTheHeroUnlessOneOfItsTypeIsOwned) {
    struct Case { std::vector<int> owned; int hero; std::optional<ItemType> item; int amount; const char* icon; };
    const Case cases[] = {
        {{101}, 201, std::nullopt, 1, "head_tide"},
        {{101, 201}, 0, ItemType::Jewel, 20, "jewel_icon"},
        {{101, 203}, 0, ItemType::Jewel, 20, "jewel_icon"},  // any level of the type counts
    };
    for (const Case& c : cases) {
        const std::vector<SignInDayReward> day4 = SignInDayRewards(4, c.owned);
        ASSERT_EQ(day4.size(), 1u) << c.owned.size();
        EXPECT_EQ(day4[0].hero, c.hero) << c.owned.back();
        EXPECT_EQ(day4[0].item, c.item) << c.owned.back();
        EXPECT_EQ(day4[0].amount, c.amount) << c.owned.back();
        EXPECT_EQ(day4[0].icon, c.icon) << c.owned.back();
    }
}

TEST_F(SignInState, ABrokenElementIsLoggedNamingTheTableAndLeftOut) {
    struct Case { const char* element; bool read; };
    for (const Case& c : {Case{"3", true}, Case{"201^2", true}, Case{"x", false}, Case{"201^", false},
                          Case{"1^2^3", false}, Case{"-4", false}, Case{"", false}}) {
        engine::LogCapture log;
        EXPECT_EQ(ParseSignInReward(c.element, 5).has_value(), c.read) << '"' << c.element << '"';
        EXPECT_EQ(log.Count("Data/SignInData row 5, column RewardId"), c.read ? 0 : 1) << '"' << c.element << '"';
    }
}

}  // namespace
}  // namespace zk::test
