#include <optional>

#include "engine/core/Clock.h"
#include "player/PlayerData.h"
#include "player/Stamina.h"
#include "tests/player/PlayerFixture.h"

using engine::Clock;
using zk::ItemType;
using zk::PlayerData;
using zk::Stamina;

namespace {

const engine::DateTime kNoon{2026, 3, 14, 12, 0, 0, 0};
constexpr std::int64_t kTicksPerSecond = 10'000'000;

class StaminaTest : public zk::test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Clock::SetFixed(kNoon);
    }
    void TearDown() override {
        Clock::UseSystem();
        PlayerFixture::TearDown();
    }
    // Stamina at `count`, its recover moment `secondsAgo` before now.
    static void Start(int count, double secondsAgo) {
        PlayerData& p = PlayerData::Instance();
        p.SetItemNum(ItemType::Strength, count);
        p.SetStrengthRecoverLT(Clock::Now().AddSeconds(-secondsAgo).Ticks());
    }
    static std::int64_t SecondsSinceRecoverMoment() {
        return (Clock::NowTicks() - PlayerData::Instance().GetStrengthRecoverLT()) / kTicksPerSecond;
    }
};

TEST_F(StaminaTest, RecoveryAddsOnePointPerWholeStepUpToTheLimit) {
    struct Case {
        int count;
        double secondsAgo;
        int expected;
        std::optional<int> nextIn;
    };
    for (const Case& c : {Case{5, 1200, 9, 300}, Case{5, 3600, 10, std::nullopt}, Case{5, 299, 5, 1},
                          Case{5, 300, 6, 300}, Case{5, 450, 6, 150}, Case{0, 899.5, 2, 1},
                          Case{9, 100000, 10, std::nullopt}, Case{12, 3600, 12, std::nullopt}}) {
        Start(c.count, c.secondsAgo);
        Stamina stamina(PlayerData::Instance());
        stamina.Recover();
        EXPECT_EQ(stamina.Count(), c.expected) << c.count << " after " << c.secondsAgo << " s";
        EXPECT_EQ(stamina.SecondsToNextPoint(), c.nextIn) << c.count << " after " << c.secondsAgo << " s";
    }
}

TEST_F(StaminaTest, TheUnfinishedStepIsKeptForTheNextPoint) {
    Start(3, 450);
    Stamina stamina(PlayerData::Instance());
    stamina.Recover();
    EXPECT_EQ(SecondsSinceRecoverMoment(), 150);
    Clock::Advance(150);
    stamina.Recover();
    EXPECT_EQ(stamina.Count(), 5);
}

TEST_F(StaminaTest, ComesBackWhileTheGameIsClosed) {
    Start(2, 0);
    PlayerData::Instance().SaveData();
    Clock::Advance(3 * 3600);
    PlayerData& reopened = Restart();
    Stamina stamina(reopened);
    stamina.Recover();
    EXPECT_EQ(stamina.Count(), 10);
}

// A caller may bring stamina up to date often (every screen that shows it); that must not keep
// pushing the next point away.
TEST_F(StaminaTest, FrequentRecoveryLosesNoTime) {
    Start(4, 0);
    Stamina stamina(PlayerData::Instance());
    for (int i = 0; i < 600; ++i) {
        Clock::Advance(0.5);
        stamina.Recover();
    }
    EXPECT_EQ(stamina.Count(), 5);
}

TEST_F(StaminaTest, AFreshRecordStartsTimingFromNow) {
    PlayerData& p = PlayerData::Instance();
    p.SetItemNum(ItemType::Strength, 3);
    p.SetStrengthRecoverLT(0);
    Stamina stamina(p);
    stamina.Recover();
    EXPECT_EQ(stamina.Count(), 3);
    EXPECT_EQ(p.GetStrengthRecoverLT(), Clock::NowTicks());
    EXPECT_EQ(stamina.SecondsToNextPoint(), 300);
}

// The clock set back keeps the recover moment where it was: setting the clock right again must
// not grant the gap the clock was wrong by.
TEST_F(StaminaTest, ClockSetBackThenForwardGrantsOnlyTheTimeReallyWaited) {
    struct Case {
        double back;     // seconds the clock is set back
        double waited;   // seconds that really pass before it is set right
        int expected;
    };
    for (const Case& c : {Case{3600, 0, 3}, Case{3600, 299, 3}, Case{3600, 300, 4}, Case{86400, 900, 6},
                          Case{30, 600, 5}}) {
        Start(3, 0);
        Stamina stamina(PlayerData::Instance());
        Clock::Advance(-c.back);
        stamina.Recover();
        EXPECT_EQ(stamina.Count(), 3) << "set back " << c.back;
        EXPECT_EQ(PlayerData::Instance().GetStrengthRecoverLT(), Clock::Now().AddSeconds(c.back).Ticks())
            << "set back " << c.back << ": the moment moved";
        Clock::Advance(c.back + c.waited);
        stamina.Recover();
        EXPECT_EQ(stamina.Count(), c.expected) << "set back " << c.back << ", waited " << c.waited;
        Clock::SetFixed(kNoon);
    }
}

// While the clock is behind, the wait shown includes the time until it reaches the moment again.
TEST_F(StaminaTest, TheWaitShownWhileTheClockIsBehindIncludesTheGap) {
    Start(3, 0);
    Clock::Advance(-60);
    Stamina stamina(PlayerData::Instance());
    stamina.Recover();
    EXPECT_EQ(stamina.SecondsToNextPoint(), 360);
}

TEST_F(StaminaTest, SpendingFromFullWhileTheClockIsBehindKeepsTheLaterMoment) {
    Start(10, -600);  // the moment ten minutes ahead of the clock
    const std::int64_t moment = PlayerData::Instance().GetStrengthRecoverLT();
    Stamina stamina(PlayerData::Instance());
    EXPECT_TRUE(stamina.Spend());
    EXPECT_EQ(stamina.Count(), 9);
    EXPECT_EQ(PlayerData::Instance().GetStrengthRecoverLT(), moment);
}

// A game left running across midnight keeps counting: the date plays no part.
TEST_F(StaminaTest, RecoveryRunsOnAcrossMidnight) {
    Clock::SetFixed(engine::DateTime{2026, 3, 14, 23, 58, 0, 0});
    Start(4, 0);
    Stamina stamina(PlayerData::Instance());
    for (int minute = 0; minute < 10; ++minute) {
        Clock::Advance(60);
        stamina.Recover();
    }
    EXPECT_EQ(stamina.Count(), 6);
    EXPECT_EQ(SecondsSinceRecoverMoment(), 0);
}

// A screen that shows stamina may bring it up to date from inside the change event that a
// recovery raises; the steps must be counted once.
TEST_F(StaminaTest, RecoveringAgainFromTheChangeEventCountsTheStepsOnce) {
    struct Case { int count; double secondsAgo; int expected; };
    for (const Case& c : {Case{5, 1200, 9}, Case{5, 450, 6}, Case{8, 900, 10}}) {
        Start(c.count, c.secondsAgo);
        PlayerData& p = PlayerData::Instance();
        const int token = p.StrengthChangeEvent.Add([&p](int) { Stamina(p).Recover(); });
        Stamina(p).Recover();
        p.StrengthChangeEvent.Remove(token);
        EXPECT_EQ(p.GetItemNum(ItemType::Strength), c.expected) << c.count << " after " << c.secondsAgo << " s";
    }
}

TEST_F(StaminaTest, SpendingWithNoneChangesNothing) {
    Start(0, 120);
    const std::int64_t moment = PlayerData::Instance().GetStrengthRecoverLT();
    Stamina stamina(PlayerData::Instance());
    EXPECT_FALSE(stamina.Spend());
    EXPECT_EQ(stamina.Count(), 0);
    EXPECT_EQ(PlayerData::Instance().GetStrengthRecoverLT(), moment);
}

TEST_F(StaminaTest, SpendingTakesOnePointAndTheFirstBelowFullStartsTheCountdown) {
    struct Case {
        int count;
        double secondsAgo;
        int left;
        std::int64_t secondsSinceMoment;  // after spending
    };
    // From full the countdown starts now; below full the running step goes on; a point earned
    // but not yet counted is counted before paying.
    for (const Case& c : {Case{10, 5000, 9, 0}, Case{5, 120, 4, 120}, Case{0, 420, 0, 120}, Case{11, 60, 10, 60}}) {
        Start(c.count, c.secondsAgo);
        Stamina stamina(PlayerData::Instance());
        EXPECT_TRUE(stamina.Spend()) << c.count;
        EXPECT_EQ(stamina.Count(), c.left) << c.count;
        EXPECT_EQ(SecondsSinceRecoverMoment(), c.secondsSinceMoment) << c.count;
    }
}

}  // namespace
