// The sign-in box as a player meets it: offered at start from level 2, signing in through the
// seven-day cycle with the reward box, and the clock moving on while the game runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/GameBoot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouch.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "tests/harness/Harness.h"
#include "ui/UIManager.h"

namespace zk::test {
namespace {

using M = UISceneModuleType;

const engine::DateTime kEvening{2026, 12, 22, 20, 0, 0, 0};

bool Shown(const std::string& path) {
    engine::GameObject* node = engine::FindUIObject(path);
    return node && node->activeInHierarchy();
}
std::string Text(const std::string& path) {
    engine::GameObject* node = engine::FindUIObject(path);
    engine::UILabel* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + path + ">";
}
bool Open(M module) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->curBoxType == module;
}

class SignInBox : public ::testing::Test {
protected:
    // The game started at `at` on a record prepared by `prepare`.
    void Boot(const std::function<void(PlayerData&)>& prepare, engine::DateTime at = kEvening) {
        HarnessOptions options;
        options.clock = at;
        options.boot = false;
        game_.reset();
        GlobalConst::ResetForTests();
        game_ = std::make_unique<Harness>(options);
        PlayerData& player = PlayerData::Instance();
        player.SetCurrentChallengeLevel(2);
        prepare(player);
        // The levels passed, with stars, as the level map expects of a player this far.
        player.SetLevelStarState(std::vector<int>(player.GetCurrentChallengeLevel() - 1, 3));
        GameBoot::Start(game_->runtime());
        ASSERT_TRUE(game_->RunUntil(Harness::MenuShown, 600));
        game_->RunFrames(15);  // the box grows in
    }
    Harness& Game() { return *game_; }
    PlayerData& Player() { return PlayerData::Instance(); }

    // Signs in from the open box and collects the reward; the sign-in box is current again.
    void SignIn() {
        ASSERT_EQ(Game().Tap("SignIn/SignInButton"), "");
        Game().RunFrames(15);
        ASSERT_TRUE(Open(M::SignInReward));
        ASSERT_EQ(Game().Tap("SignInReward/GetButton"), "");
        Game().RunFrames(15);
        ASSERT_TRUE(Open(M::SignIn));
    }
    void OpenFromMenu() {
        ASSERT_EQ(Game().Tap("MainInterface/Buttons/SignIn"), "");
        Game().RunFrames(15);
        ASSERT_TRUE(Open(M::SignIn));
    }
    void Close() {
        ASSERT_EQ(Game().Tap("SignIn/CloseButton"), "");
        Game().RunFrames(15);
        ASSERT_TRUE(Open(M::MainInterface));
    }

private:
    std::unique_ptr<Harness> game_;
};

TEST_F(SignInBox, TheFirstSignInGivesDayOneAndOnlyThenOffersTheCloseButton) {
    Boot([](PlayerData& p) { p.SetItemNum(ItemType::Coin, 100); });
    ASSERT_TRUE(Open(M::SignIn)) << "offered at start from level 2";
    EXPECT_FALSE(Shown("SignIn/CloseButton"));
    EXPECT_EQ(Text("SignIn/SignInButton/Text"), "Receive");
    EXPECT_EQ(Text("SignIn/TodayCard/Title"), "Day 1");
    EXPECT_EQ(Text("SignIn/NextDayCard/Title"), "Day 2");

    ASSERT_EQ(Game().Tap("SignIn/SignInButton"), "");
    Game().RunFrames(15);
    ASSERT_TRUE(Open(M::SignInReward));
    EXPECT_EQ(Player().GetItemNum(ItemType::Coin), 600) << "granted at once";
    EXPECT_EQ(Player().GetSignInTimes(), 1);
    EXPECT_EQ(Player().GetProperty("LastSignInDate"), "2026-12-22T20:00:00");
    EXPECT_EQ(Text("SignInReward/RewardHint"), "Congratulations：Coinsx500");
    EXPECT_EQ(Text("SignInReward/Contents/Content1/CountText"), "+500");
    EXPECT_FALSE(Shown("SignInReward/Contents/Content2"));

    ASSERT_EQ(Game().Tap("SignInReward/GetButton"), "");
    Game().RunFrames(15);
    EXPECT_TRUE(Open(M::SignIn));
    EXPECT_TRUE(Shown("SignIn/TodayCard/Geted"));
    EXPECT_TRUE(Shown("SignIn/CloseButton"));
    EXPECT_EQ(Text("SignIn/SignInButton/Text"), "Received");
    EXPECT_TRUE(GlobalConst::IsSignIn);

    // Tapping again only closes the box.
    ASSERT_EQ(Game().Tap("SignIn/SignInButton"), "");
    Game().RunFrames(15);
    EXPECT_TRUE(Open(M::MainInterface));
    EXPECT_EQ(Player().GetItemNum(ItemType::Coin), 600);
}

TEST_F(SignInBox, IsNotOfferedAtStartBelowLevelTwoOrWhenTakenWithin24Hours) {
    struct Case { int level; double hoursSinceSignIn; bool offered; };
    for (const Case& c : {Case{1, 0, false}, Case{2, 23, false}, Case{2, 25, true}, Case{3, 49, true}}) {
        Boot([&](PlayerData& p) {
            p.SetCurrentChallengeLevel(c.level);
            if (c.hoursSinceSignIn == 0) return;
            p.SetSignInTimes(2);
            p.SetLastSignInDate(kEvening.AddSeconds(-c.hoursSinceSignIn * 3600));
        });
        EXPECT_EQ(Open(M::SignIn), c.offered) << "level " << c.level << ", " << c.hoursSinceSignIn << " h";
    }
}

// A save with a date the game cannot read must not keep the loading page up: the box opens and
// the cycle starts again at day 1.
TEST_F(SignInBox, AnUnreadableDateNeverHoldsUpTheLoading) {
    Boot([](PlayerData& p) {
        p.SetSignInTimes(4);
        p.SetProperty("LastSignInDate", std::string("12/22/2026 8:00:00 PM"));
    });
    ASSERT_TRUE(Open(M::SignIn));
    EXPECT_EQ(Text("SignIn/TodayCard/Title"), "Day 1");
    SignIn();
    EXPECT_EQ(Player().GetSignInTimes(), 1);
    EXPECT_EQ(Player().GetProperty("LastSignInDate"), "2026-12-22T20:00:00");
}

// Left running over midnight and on to the next evening: the box built at start reads the clock
// again when it opens.
TEST_F(SignInBox, AGameLeftRunningOpensTheNextDay24HoursLater) {
    Boot([](PlayerData&) {});
    SignIn();
    Close();
    const int stamina = Player().GetItemNum(ItemType::Strength);
    Game().AdvanceClock(5 * 3600);  // past midnight
    Game().RunFrames(2);
    OpenFromMenu();
    EXPECT_EQ(Text("SignIn/SignInButton/Text"), "Received");
    EXPECT_EQ(Text("SignIn/TodayCard/Title"), "Day 1");
    Close();
    Game().AdvanceClock(20 * 3600);  // 25 h after the sign-in
    Game().RunFrames(2);
    OpenFromMenu();
    EXPECT_EQ(Text("SignIn/SignInButton/Text"), "Receive");
    EXPECT_EQ(Text("SignIn/TodayCard/Title"), "Day 2");
    SignIn();
    EXPECT_EQ(Player().GetSignInTimes(), 2);
    EXPECT_EQ(Player().GetItemNum(ItemType::Strength), stamina + 5);
}

// Seven days in a row, 25 h apart, then day 1 again; the hero of day 4 comes once, the next
// cycle's day 4 gives its reward instead.
TEST_F(SignInBox, SevenDaysInARowThenTheCycleStartsAgain) {
    Boot([](PlayerData& p) { p.SetItemNum(ItemType::Jewel, 0); });
    for (int day = 1; day <= 11; ++day) {
        if (day > 1) {
            Game().AdvanceClock(25 * 3600);
            OpenFromMenu();
        }
        const int expectedDay = (day - 1) % 7 + 1;
        EXPECT_EQ(Text("SignIn/TodayCard/Title"), "Day " + std::to_string(expectedDay)) << "sign-in " << day;
        const int jewels = Player().GetItemNum(ItemType::Jewel);
        SignIn();
        EXPECT_EQ(Player().GetSignInTimes(), expectedDay) << "sign-in " << day;
        if (day == 4) {
            const std::vector<int> heroes = Player().GetModelState().value_or(std::vector<int>{});
            EXPECT_NE(std::find(heroes.begin(), heroes.end(), 201), heroes.end()) << "the day-4 hero";
            EXPECT_EQ(Player().GetItemNum(ItemType::Jewel), jewels);
        }
        if (day == 11) {
            EXPECT_EQ(Player().GetItemNum(ItemType::Jewel), jewels + 20) << "hero owned: the reward";
        }
        Close();
    }
}

TEST_F(SignInBox, TheBackKeyClosesTheBoxOnceSignedIn) {
    Boot([](PlayerData&) {});
    SignIn();
    Game().PressKey(engine::Key::Escape);
    Game().RunFrames(15);
    EXPECT_TRUE(Open(M::MainInterface));
}

}  // namespace
}  // namespace zk::test
