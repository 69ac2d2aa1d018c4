// The phone-credit screens: what was won and is waiting to be paid, its history, and the wheel's
// two buttons that open them.
#include <gtest/gtest.h>

#include "activities/HuaFeiRecords.h"
#include "activities/HuaFeiScreens.h"
#include "activities/TurnplateControllor.h"
#include "engine/ui/UITextField.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::UISceneModuleType;
using zk::UrlType;
using zk::test::ActivityGame;
using Json = engine::json::Value;

zk::PlayerData& Player() { return zk::PlayerData::Instance(); }

// Works on the records alone, without a running game. The expected days depend on the date at
// which the fixture's clock starts.
class HuaFeiRecordsTest : public zk::test::ActivityTest {};

TEST_F(HuaFeiRecordsTest, AWinAddsToTheBalanceTheTotalAndTheDatedHistoryNewestFirst) {
    zk::RecordHuaFeiWin(5);
    // Two whole days, so the second win is dated two days after the first and the two history rows
    // can be told apart by date as well as by amount.
    engine::Clock::Advance(2 * 24 * 3600);
    zk::RecordHuaFeiWin(10);
    zk::RecordHuaFeiWin(0);   // nothing won, nothing kept
    // 5 + 10 + 0 = 15. Balance and total agree here because nothing has been paid out; they part
    // only when the prize office answers that the credit was paid.
    EXPECT_FLOAT_EQ(Player().GetHuaFeiAmount(), 15.0f);
    EXPECT_FLOAT_EQ(Player().GetHistoricHuaFeiAmount(), 15.0f);
    const auto wins = zk::HuaFeiHistory();
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(wins[0].date, "2026-12-24");
    EXPECT_EQ(wins[0].amount, 10);
    EXPECT_EQ(wins[1].date, "2026-12-22");
}

TEST_F(HuaFeiRecordsTest, TheHistoryKeepsTheNewestAndSkipsWhatIsBroken) {
    // The amounts run from 1 upwards, so an amount tells which win a row came from. Five wins more
    // than the history holds are recorded, and the front row must be the very last one.
    for (int i = 1; i <= zk::kHuaFeiHistoryLength + 5; ++i) zk::RecordHuaFeiWin(i);
    auto wins = zk::HuaFeiHistory();
    ASSERT_EQ(static_cast<int>(wins.size()), zk::kHuaFeiHistoryLength);
    EXPECT_EQ(wins.front().amount, zk::kHuaFeiHistoryLength + 5);

    // The capture has to exist before the broken history is read, since the messages are looked
    // for in it afterwards.
    engine::LogCapture log;
    // Written past RecordHuaFeiWin, to put in rows it would not make itself: one good row, one
    // with a number for a date and no amount, one that is a bare text, and one with a negative
    // amount. Only the first may come out, and the bad ones must not stop it from being read.
    Player().SetProperty(zk::kHuaFeiHistoryKey,
                         Json::array({Json{{"Date", "2026-12-20"}, {"Amount", 5}}, Json{{"Date", 3}}, Json("x"),
                                      Json{{"Date", "2026-12-19"}, {"Amount", -2}}}));
    wins = zk::HuaFeiHistory();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].amount, 5);
    EXPECT_TRUE(log.Contains("\"HuaFeiHistory\" is not {Date, Amount}; left out"));
    // Here the whole value has the wrong shape, not just single rows. Reading gives an empty list
    // and a message of its own.
    Player().SetProperty(zk::kHuaFeiHistoryKey, Json("not a list"));
    EXPECT_TRUE(zk::HuaFeiHistory().empty());
    EXPECT_TRUE(log.Contains("\"HuaFeiHistory\" is not a list"));
    zk::RecordHuaFeiWin(3);
    EXPECT_EQ(zk::HuaFeiHistory().size(), 1u) << "a broken history is replaced, the win kept";
}

TEST(HuaFeiTexts, AmountsAndNumbersReadAsThePlayerExpects) {
    struct Amount { float value; const char* text; };
    // Whole amounts are written without decimals and others with two, so 12.5 reads "12.50". The
    // value 0.999 rounds to 1.00 at two places and must read "1", so whether an amount is whole
    // has to be judged after rounding.
    for (auto [value, text] : {Amount{0.0f, "0"}, Amount{5.0f, "5"}, Amount{12.5f, "12.50"}, Amount{0.999f, "1"}})
        EXPECT_EQ(zk::CreditText(value), text) << value;
    struct Number { const char* number; const char* masked; };
    // The first three and the last four digits stay and each digit between becomes a star: 11
    // digits give 11 - 3 - 4 = 4 stars, 12 digits give 5. A number of four digits is hidden
    // completely, because keeping its last four would show all of it. An empty number stays empty.
    for (auto [number, masked] : {Number{"13912345678", "139****5678"}, Number{"", ""}, Number{"1234", "****"},
                                  Number{"123456789012", "123*****9012"}})
        EXPECT_EQ(zk::MaskPhoneNumber(number), masked) << number;
}

// Building the game and opening the wheel are separate steps, so a test can put credit, a phone
// number or a server in place before the wheel is shown.
struct Wheel {
    ActivityGame game;
    void Open() { game.OpenFromMenu("Turnplate", UISceneModuleType::Turnplate); }
};

// Walks through both wheel buttons in one game, and also through the history button inside the
// credit screen, so the history is reached by two different ways.
TEST(HuaFeiScreens, TheWheelsButtonsOpenTheCreditWonAndItsHistory) {
    Wheel wheel;
    zk::RecordHuaFeiWin(5);
    engine::Clock::Advance(24 * 3600);
    zk::RecordHuaFeiWin(5);
    Player().SetPhoneNumber("13912345678");
    wheel.Open();
    ASSERT_EQ(wheel.game.Tap("Turnplate/HuaFeiCheckBt"), "");
    wheel.game.RunFrames(20);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::HuaFeiDisplay));
    EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Balance"), "10");
    EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Total"), "Won in all: 10");
    EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Phone"), "Paid to 139****5678");
    // No server is bound in this test, which is why the status speaks of an offline office while
    // balance and total still come from the player's own data.
    EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Status"), "The prize office is offline; your credit is kept");

    ASSERT_EQ(wheel.game.Tap("HuaFeiDisplay/HistoryButton"), "");
    wheel.game.RunFrames(20);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::HistoricHuaFeiDisplay));
    EXPECT_EQ(ActivityGame::Text("HistoricHuaFeiDisplay/Rows/Row0/Date"), "2026-12-23");
    EXPECT_EQ(ActivityGame::Text("HistoricHuaFeiDisplay/Rows/Row0/Amount"), "+5 credit");
    EXPECT_EQ(ActivityGame::Text("HistoricHuaFeiDisplay/Rows/Row1/Date"), "2026-12-22");
    // Two wins fill Row0 and Row1. Further row objects exist for a longer history and must stay
    // hidden, as must the note for an empty one.
    EXPECT_FALSE(ActivityGame::Shown("HistoricHuaFeiDisplay/Rows/Row2"));
    EXPECT_FALSE(ActivityGame::Shown("HistoricHuaFeiDisplay/Empty"));
    // The history lies over the credit screen, so the two are closed in the reverse of the order
    // in which they were opened, and the wheel must still be open underneath.
    ASSERT_EQ(wheel.game.Tap("HistoricHuaFeiDisplay/CloseButton"), "");
    wheel.game.RunFrames(20);
    ASSERT_EQ(wheel.game.Tap("HuaFeiDisplay/CloseButton"), "");
    wheel.game.RunFrames(20);
    EXPECT_TRUE(ActivityGame::IsOpen(UISceneModuleType::Turnplate)) << "back on the wheel";

    ASSERT_EQ(wheel.game.Tap("Turnplate/HistoricCheckBt"), "");
    wheel.game.RunFrames(20);
    EXPECT_TRUE(ActivityGame::IsOpen(UISceneModuleType::HistoricHuaFeiDisplay));
}

TEST(HuaFeiScreens, WithNothingWonTheScreensSaySoAndTheNumberCanBeGiven) {
    Wheel wheel;
    wheel.Open();
    ASSERT_EQ(wheel.game.Tap("Turnplate/HistoricCheckBt"), "");
    wheel.game.RunFrames(20);
    EXPECT_TRUE(ActivityGame::Shown("HistoricHuaFeiDisplay/Empty"));
    EXPECT_FALSE(ActivityGame::Shown("HistoricHuaFeiDisplay/Rows/Row0"));
    // The history is hidden directly instead of through its close button; the frames that follow
    // let it go before the wheel is tapped again.
    zk::UIManager::Instance()->GetBox(UISceneModuleType::HistoricHuaFeiDisplay)->Hide();
    wheel.game.RunFrames(20);

    ASSERT_EQ(wheel.game.Tap("Turnplate/HuaFeiCheckBt"), "");
    wheel.game.RunFrames(20);
    EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Balance"), "0");
    EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Phone"), "No phone number yet");
    ASSERT_EQ(wheel.game.Tap("HuaFeiDisplay/PhoneButton"), "");
    wheel.game.RunFrames(20);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::PhoneNumberInput));
    // The text goes to the input field, and one frame runs before the commit button is tapped so
    // that the field can take it in. The credit screen underneath must then show the new number,
    // masked, without being opened again.
    engine::UITextField::FeedText("13800138000");
    wheel.game.RunFrames(1);
    ASSERT_EQ(wheel.game.Tap("PhoneNumberInput/CommitButton"), "");
    wheel.game.RunFrames(20);
    EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Phone"), "Paid to 138****8000");
}

// Each case records a win of 10 and lets the office answer differently, which shows which numbers
// come from the player's own data and which from the answer.
TEST(HuaFeiScreens, ThePrizeOfficesWordOnTheBalanceIsShown) {
    struct Case {
        const char* name;
        std::optional<Json> answer;   // none: the request hangs and times out
        // Expected after the answer. Only the paid case changes the numbers: the balance drops
        // from 10 to 0 and the total becomes the office's sum of 12.5. With "clean" at 0, or with
        // no answer, both stay at 10.
        float balance, total;
        const char* status;
    };
    const Case cases[] = {
        {"paid out", Json{{"clean", 1}, {"sumPrice", 12.5}}, 0.0f, 12.5f, "Your credit has been paid to your phone"},
        {"still owed", Json{{"clean", 0}}, 10.0f, 10.0f, "Your credit is on its way to your phone"},
        {"no answer", std::nullopt, 10.0f, 10.0f, "The prize office did not answer; your credit is kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case. The expected numbers hold only if the player starts with no
        // credit; carried over, the second win would make the balance or total too large.
        Wheel wheel;
        auto server = std::make_shared<zk::test::FakeActivityServer>();
        if (c.answer) server->answers[UrlType::GetDataStateInfoUrl] = *c.answer;
        // Consent and the server are both in place before any button is tapped, so the request
        // made on the way to the credit screen can go out and finds someone to answer it.
        zk::ConsentGate::SetAllowed(true);
        zk::ActivityRequests::Get().Bind(server);
        zk::RecordHuaFeiWin(10);
        wheel.Open();
        ASSERT_EQ(wheel.game.Tap("Turnplate/HuaFeiCheckBt"), "");
        wheel.game.RunFrames(20);
        // The timeout is given in seconds and the game runs 30 frames a second, so a timeout of 10
        // s would need 300 frames; five more carry the run past the limit.
        if (!c.answer) wheel.game.RunFrames(static_cast<int>(zk::ActivityRequests::kTimeoutSeconds * 30) + 5);
        // Exactly one request in each case, the silent one included: running into the timeout must
        // not make the screen ask again.
        ASSERT_EQ(server->Count(UrlType::GetDataStateInfoUrl), 1);
        EXPECT_FLOAT_EQ(Player().GetHuaFeiAmount(), c.balance);
        EXPECT_FLOAT_EQ(Player().GetHistoricHuaFeiAmount(), c.total);
        EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Status"), c.status);
        // Compared through CreditText, so the label is held to the same wording of amounts as
        // elsewhere, such as "10" and not "10.00".
        EXPECT_EQ(ActivityGame::Text("HuaFeiDisplay/Balance"), zk::CreditText(c.balance));
    }
}

TEST(HuaFeiScreens, TheCreditButtonsWaitWhileTheWheelTurns) {
    Wheel wheel;
    Player().SetItemNum(zk::ItemType::Score, 40000);
    wheel.Open();
    // One second more than the wheel's waiting time, so the wait is over whatever the interval is
    // set to. The two frames that follow let the wheel see the new time.
    engine::Clock::Advance(zk::TurnplateControllor::Instance()->intervalSecond + 1);
    wheel.game.RunFrames(2);
    ASSERT_EQ(wheel.game.Tap("Turnplate/StartButton"), "");
    // Ten frames are about a third of a second, short enough for the wheel to be still turning
    // when the buttons are tried.
    wheel.game.RunFrames(10);
    for (const char* button : {"Turnplate/HuaFeiCheckBt", "Turnplate/HistoricCheckBt"}) {
        EXPECT_NE(wheel.game.Tap(button), "") << button;
        // Both screens are checked after each button, since a refused tap on one must not open the
        // other either.
        EXPECT_FALSE(ActivityGame::IsOpen(UISceneModuleType::HuaFeiDisplay)) << button;
        EXPECT_FALSE(ActivityGame::IsOpen(UISceneModuleType::HistoricHuaFeiDisplay)) << button;
    }
}

}  // namespace
