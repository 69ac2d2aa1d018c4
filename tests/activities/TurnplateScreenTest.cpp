// The prize wheel in the real game, opened from the main menu and spun as a player does.
#include <gtest/gtest.h>

#include "activities/ActivityTables.h"
#include "activities/PhoneNumberInputControllor.h"
#include "activities/TurnplateControllor.h"
#include "engine/ui/UITextField.h"
#include "player/ExchangeActivityData.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::ItemType;
using zk::TurnplateControllor;
using zk::UISceneModuleType;
using zk::UrlType;
using zk::test::ActivityGame;
using Json = engine::json::Value;

zk::PlayerData& Player() { return zk::PlayerData::Instance(); }

// Ties one running game to the wheel's controller for the length of a test case. box() looks the
// instance up and dereferences it at each call, so call it while a controller exists, as it does
// once Open() has run.
struct Wheel {
    ActivityGame game;
    TurnplateControllor& box() { return *TurnplateControllor::Instance(); }
    void Open(int score) {
        game.OpenFromMenu("Turnplate", UISceneModuleType::Turnplate);
        // Set after the menu path has run, so the balance is exactly `score` whatever the game did
        // with the record while opening.
        Player().SetItemNum(ItemType::Score, score);
    }
    // The first countdown of a day has run out.
    void WaitForFreeSpin() {
        game.runtime();
        // Reads the interval in force at this moment, so any change to the turns used has to be
        // made before this call. The extra second puts the clock clearly past the end, and the
        // frames that follow let the controller notice it.
        engine::Clock::Advance(box().intervalSecond + 1);
        game.RunFrames(2);
    }
    // Returns false if the award screen has not opened by the limit, so a wheel that keeps turning
    // fails the case instead of hanging it.
    bool SpinToAward() {
        return game.RunUntil([] { return ActivityGame::IsOpen(UISceneModuleType::TurnplateAward); }, 60 * 30);
    }
};

// Each case opens a new game, sets up the record and perhaps a server, and taps the start button
// once. A refused tap must leave score, count and wheel alone. An accepted one is followed through
// payment, draw, resting angle and credited prize.
TEST(TurnplateScreen, WheelStatesDecideTheDrawThePaymentAndTheRecord) {
    struct Case {
        const char* name;
        bool freeSpinReady;
        int usedToday;      // of the table's daily three
        int score;
        std::optional<Json> serverState;   // reply to the user-state request; nothing: no server
        bool spins;
        int prize;          // -1: any sector
    };
    // Only the last sector has any weight, so the draw is certain: prize 7.
    const Json good{{"UserEnabled", -1}, {"Probability", {0, 0, 0, 0, 0, 0, 0, 5}}};
    // Fifteen weights for eight sectors. Among the first eight only index 2 can win, so the prize
    // is certain as long as the seven nines behind them are ignored.
    const Json oversized{{"UserEnabled", -1}, {"Probability", {0, 0, 5, 0, 0, 0, 0, 0, 9, 9, 9, 9, 9, 9, 9}}};
    // Weights that cannot draw and a reply without any weights must both leave the spin working
    // from the local table. Which sector comes up is then open, hence -1 in those cases.
    const Json zero{{"UserEnabled", -1}, {"Probability", {0, 0, 0, 0, 0, 0, 0, 0}}};
    const Json missing{{"UserEnabled", -1}};
    // The two balances lie on either side of the price: 19999 is too little and 25000 is enough.
    // The refused cases each break one condition and keep the others good, so a refusal can be
    // traced to that condition.
    const Case cases[] = {
        {"ready, affordable, no server", true, 0, 25000, std::nullopt, true, -1},
        {"countdown still running", false, 0, 25000, std::nullopt, false, -1},
        {"no spins left today", true, 3, 25000, std::nullopt, false, -1},
        {"price not affordable", true, 0, 19999, std::nullopt, false, -1},
        {"server weights good", true, 0, 25000, good, true, 7},
        {"server weights oversized", true, 0, 25000, oversized, true, 2},
        {"server weights all zero: local", true, 0, 25000, zero, true, -1},
        {"server weights missing: local", true, 0, 25000, missing, true, -1},
    };
    for (const Case& c : cases) {
        Wheel w;
        std::shared_ptr<zk::test::FakeActivityServer> server;
        // The server, the consent and the activity flag are all in place before the wheel opens,
        // so a request sent as early as the opening already finds its answer.
        if (c.serverState) {
            server = std::make_shared<zk::test::FakeActivityServer>();
            server->answers[UrlType::GetUserStateUrl] = *c.serverState;
            server->answers[UrlType::PostAwardInfoUrl] = Json{{"SaveSuccessful", "True"}};
            zk::ConsentGate::SetAllowed(true);
            zk::ActivityRequests::Get().Bind(server);
            zk::ExchangeActivityData::Instance().bActivityEnabled = true;
        }
        w.Open(c.score);
        // Has to come before the frames below, since they are what lets the controller see the
        // used turns.
        Player().SetUseTurnplateTime(c.usedToday);
        if (c.freeSpinReady) w.WaitForFreeSpin();
        else w.game.RunFrames(2);
        // Read back after the frames have run, so the comparisons below measure the effect of the
        // tap alone.
        const int used = Player().GetUseTurnplateTime();
        // An empty string means the tap reached the button. That holds for the refused cases too:
        // the button can be pressed, and the controller is what turns the spin down.
        ASSERT_EQ(w.game.Tap("Turnplate/StartButton"), "") << c.name;
        if (!c.spins) {
            EXPECT_FALSE(w.box().bIsRolling) << c.name;
            EXPECT_EQ(Player().GetItemNum(ItemType::Score), c.score) << c.name;
            EXPECT_EQ(Player().GetUseTurnplateTime(), used) << c.name << ": a refused spin is not counted";
            EXPECT_FALSE(w.box().RefusalText().empty()) << c.name;
            EXPECT_TRUE(ActivityGame::Shown("Turnplate/CoinLessHint")) << c.name;
            continue;
        }
        // The price is taken and the turn counted at the tap, long before the wheel rests.
        EXPECT_TRUE(w.box().bIsRolling) << c.name;
        EXPECT_EQ(Player().GetItemNum(ItemType::Score), c.score - w.box().turnPrice) << c.name;
        EXPECT_EQ(Player().GetUseTurnplateTime(), used + 1) << c.name;
        ASSERT_TRUE(w.box().bCompleteGetProbability) << c.name;
        // Taken before the wheel stops, so the resting angle and the credited item are checked
        // against a prize fixed beforehand.
        const int prize = w.box().AwardId;
        if (c.prize >= 0) {
            EXPECT_EQ(prize, c.prize) << c.name;
        }
        const zk::TurnplateData& table = zk::TurnplateData::Instance();
        // Sectors count from 0 and table rows from 1, so prize 7 is read from row 8.
        const std::string type = table.GetItemType(prize + 1);
        const bool credit = type == zk::TurnplateData::kHuaFei;
        // Read after the price has gone. If the prize is score itself, the difference is then the
        // award alone and not the award less the price. Phone credit is kept as a separate float
        // amount, so it has no item count to read.
        const int before = credit ? 0 : Player().GetItemNum(type);
        const float creditBefore = Player().GetHuaFeiAmount();
        ASSERT_TRUE(w.SpinToAward()) << c.name;
        // Eight sectors of 45 degrees: prize 2 rests at 90 and prize 7 at 315.
        EXPECT_NEAR(w.box().Motion().Angle(), 45.0f * prize, 1e-3f) << c.name;
        // The prize was known at the tap, yet the wheel must still turn for three seconds before
        // it slows.
        EXPECT_GE(w.box().Motion().SlowDownStart(), 3.0f) << c.name;
        if (credit) {
            EXPECT_FLOAT_EQ(Player().GetHuaFeiAmount(), creditBefore + table.GetAwardCount(prize + 1)) << c.name;
        } else {
            EXPECT_EQ(Player().GetItemNum(type), before + table.GetAwardCount(prize + 1)) << c.name;
        }
        EXPECT_FALSE(w.box().bIsRolling) << c.name;
        if (server) {
            EXPECT_EQ(server->Count(UrlType::PostAwardInfoUrl), 1) << c.name;
        }
    }
}

// A server is bound but has no answers, so the spin starts and waits for a draw. Once the
// controller gives up, the score, the turn count and the free spin must be as they were before the
// tap, with no award shown.
TEST(TurnplateScreen, ADrawThatNeverComesBackGivesTheSpinBack) {
    Wheel w;
    auto server = std::make_shared<zk::test::FakeActivityServer>();   // answers nothing
    zk::ConsentGate::SetAllowed(true);
    zk::ActivityRequests::Get().Bind(server);
    zk::ExchangeActivityData::Instance().bActivityEnabled = true;
    w.Open(25000);
    w.WaitForFreeSpin();
    ASSERT_EQ(w.game.Tap("Turnplate/StartButton"), "");
    EXPECT_TRUE(w.box().bIsRolling);
    ASSERT_TRUE(w.game.RunUntil([&] { return !w.box().bIsRolling; }, 30 * 20));
    EXPECT_EQ(Player().GetItemNum(ItemType::Score), 25000);
    EXPECT_EQ(Player().GetUseTurnplateTime(), 0);
    EXPECT_TRUE(w.box().isCanTurnplate) << "the free spin is there again";
    EXPECT_FALSE(ActivityGame::IsOpen(UISceneModuleType::TurnplateAward));
    // The buttons work again.
    EXPECT_EQ(w.game.Tap("Turnplate/CloseButton"), "");
}

// Walks one wheel through a day: countdown running, free spin ready, allowance used up, and then a
// new date that resets the count. The text and the menu badge are checked along the way.
TEST(TurnplateScreen, TheCountdownAndTheDailyAllowanceFollowTheClock) {
    Wheel w;
    // A score of 0 shows that the countdown and the badge do not depend on being able to pay.
    w.Open(0);
    const zk::TurnplateJsonData& table = zk::TurnplateJsonData::Instance();
    EXPECT_EQ(w.box().intervalSecond, table.GetIntervalTime(0));
    EXPECT_FALSE(w.box().isCanTurnplate);
    EXPECT_EQ(ActivityGame::Text("Turnplate/CurCoinText"), TurnplateControllor::SecondsToTimeStr(table.GetIntervalTime(0)));
    EXPECT_EQ(zk::ActivityBadges::turnplate, 0);
    // Exactly the interval with no second added: the spin is ready when the countdown reaches 0,
    // not one second later.
    engine::Clock::Advance(table.GetIntervalTime(0));
    w.game.RunFrames(2);
    EXPECT_TRUE(w.box().isCanTurnplate);
    EXPECT_EQ(ActivityGame::Text("Turnplate/CurCoinText"), "Starting !");
    EXPECT_EQ(zk::ActivityBadges::turnplate, 1);
    Player().SetUseTurnplateTime(table.GetTotalTime());
    // The free spin earned above is withdrawn by hand, so the text now comes from the used-up
    // allowance.
    w.box().isCanTurnplate = false;
    w.game.RunFrames(2);
    EXPECT_EQ(ActivityGame::Text("Turnplate/CurCoinText"), "No turn today");
    // The next calendar day, also across a year's end.
    engine::Clock::SetFixed(engine::DateTime{2027, 1, 1, 0, 0, 5, 0});
    // The count goes back to 0 and the countdown starts from the full first interval, although the
    // new day is already five seconds old.
    w.game.RunFrames(2);
    EXPECT_EQ(Player().GetUseTurnplateTime(), 0);
    EXPECT_EQ(ActivityGame::Text("Turnplate/CurCoinText"), TurnplateControllor::SecondsToTimeStr(table.GetIntervalTime(0)));
}

// 125 seconds are 2 whole minutes and 5 over, shown as 2:05. Minutes are not padded, and a
// negative time reads as 0:00.
TEST(TurnplateScreen, TimeTextsShowMinutesAndTwoDigitSeconds) {
    struct Case { int sec; const char* text; };
    for (auto [sec, text] : {Case{125, "2:05"}, Case{60, "1:00"}, Case{9, "0:09"}, Case{0, "0:00"}, Case{-4, "0:00"}})
        EXPECT_EQ(TurnplateControllor::SecondsToTimeStr(sec), text) << sec;
}

TEST(PhoneNumberBox, OnlyElevenDigitsAreStoredAndTheWaitingClaimRunsOnce) {
    struct Case { const char* num; bool ok; };
    for (auto [num, ok] : {Case{"13800138000", true}, Case{"1380013800", false}, Case{"138001380000", false},
                           Case{"1380013800a", false}, Case{"", false}, Case{"1380013 800", false}})
        EXPECT_EQ(zk::PhoneNumberInputControllor::CheckPhoneNumberEnabled(num), ok) << num;

    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    auto* box = zk::PhoneNumberInputControllor::Instance();
    ASSERT_TRUE(box);
    int sent = 0;
    box->SetCommitPhoneNumCallBack([&] { ++sent; });
    // The two callbacks add different amounts, so the final count tells what ran: 10 is the later
    // one once, 1 the earlier one, 11 both, and 20 the later one twice.
    box->SetCommitPhoneNumCallBack([&] { sent += 10; });   // a later claim replaces the earlier
    zk::UIManager::Instance()->ShowModule(UISceneModuleType::PhoneNumberInput);
    game.RunFrames(15);
    // Capturing starts before the first key, so the check at the end covers both the refused and
    // the accepted number.
    engine::LogCapture log;
    // Typed on the keyboard: letters are dropped by the field, ten digits are refused.
    engine::UITextField::FeedText("138a0013800");
    // With the letter dropped the field holds ten digits, one short of a valid number.
    game.RunFrames(1);
    ASSERT_EQ(game.Tap("PhoneNumberInput/CommitButton"), "");
    // A refused number leaves the claim waiting, so the same callback can still run after the
    // correction.
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(ActivityGame::Shown("PhoneNumberInput/RefusalText"));
    game.RunFrames(30);
    EXPECT_FALSE(ActivityGame::Shown("PhoneNumberInput/RefusalText")) << "the refusal goes after 0.8 s";
    engine::UITextField::FeedText("0");
    game.RunFrames(1);
    // Takes back the eleventh digit just typed, and the 9 replaces it. The stored number ending in
    // 9 proves that the deletion reached the field.
    game.PressKey(engine::Key::Backspace);
    engine::UITextField::FeedText("9");
    game.RunFrames(1);
    ASSERT_EQ(game.Tap("PhoneNumberInput/CommitButton"), "");
    EXPECT_EQ(sent, 10);
    EXPECT_EQ(Player().GetPhoneNumber(), "13800138009");
    EXPECT_FALSE(box->HasPendingCallBack());
    // The ten digits searched for begin the accepted number as well as the refused one, so one
    // search finds either in the log.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("1380013800"), std::string::npos) << line;
}

}  // namespace
