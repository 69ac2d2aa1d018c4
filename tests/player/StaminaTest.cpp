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

// A recover moment an hour ahead of the clock: nothing is added, and the next point comes 300 s
// from now rather than an hour and 300 s.
TEST_F(StaminaTest, ClockSetBackRestartsTheTiming) {
    Start(3, -3600);
    Stamina stamina(PlayerData::Instance());
    stamina.Recover();
    EXPECT_EQ(stamina.Count(), 3);
    EXPECT_EQ(stamina.SecondsToNextPoint(), 300);
    Clock::Advance(300);
    stamina.Recover();
    EXPECT_EQ(stamina.Count(), 4);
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
