// Prize claims of the whole game against the real zephon-board program on a loopback port: the
// colour-egg exchange's true gift and the smash egg's real gift reach the server with the phone
// number, and only a saved claim takes the eggs and marks the offer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "activities/ExchangeActivityControllor.h"
#include "activities/SmashEggControllor.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITextField.h"
#include "online/ServerSetting.h"
#include "player/ExchangeActivityData.h"
#include "tests/activities/ActivityFixture.h"
#include "tests/online/BoardProcess.h"
#include "tests/support/TempDir.h"

namespace zk::test {
namespace {

using Json = engine::json::Value;
constexpr const char* kPhone = "13912345678";
// Counted from one: the widget path and the AwardID in the claims use 4 as it stands, while
// TrueGift() subtracts one and reads index 3 of the item list.
constexpr int kTrueGiftRow = 4;

// A missing node or label gives a text that names the path, so a failed comparison prints which
// widget was not found and no null pointer is followed.
std::string LabelText(const std::string& path) {
    engine::GameObject* node = ActivityGame::Node(path);
    auto* label = node ? node->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->GetText() : "<no label at " + path + ">";
}

// Each test gets its own directory, server process and game. SetUp hands the server's address to
// ServerSetting before the game is made, and the board is held by pointer so that a test can stop
// the server halfway.
class ActivityClaimEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // BoardProcess leaves the base empty when the program could not be started or printed no
        // address. The assertion then ends SetUp with game still null, which TearDown and Wait
        // both allow for.
        ASSERT_FALSE(board->Base().empty()) << "zephon-board did not start: " << board->Log();
        ServerSetting::SetCommandLine(board->Base());
        game = std::make_unique<ActivityGame>();
        ASSERT_TRUE(Wait(ActivityGame::MenuShown));
        ConsentGate::SetAllowed(true);
    }
    void TearDown() override {
        game.reset();
        ServerSetting::SetCommandLine("");
    }
    // Frames paced against the wall clock, so that loopback replies come within the game's timeout.
    bool Wait(const std::function<bool()>& done, int maxSeconds = 10) {
        // The limit is real time on a clock that cannot be set back, so moving the game's own
        // Clock does not shorten or stretch the wait. A condition that already holds returns true
        // without running a frame.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            if (game) game->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        return true;
    }
    // What the prize office sees: the kept claims, kind and body.
    std::vector<std::pair<int, Json>> Claims() const {
        // The server program itself is run a second time, with --claims on the same database file,
        // so the test reads what was really saved and not what the game believes. The single
        // quotes keep a path with spaces in one piece for the shell.
        const std::string command = std::string("'") + ZK_BOARD_BIN + "' --claims --db '" + (dir.Path() / "board.db").string() + "'";
        std::vector<std::pair<int, Json>> claims;
        FILE* out = popen(command.c_str(), "r");
        if (!out) return claims;
        char line[4096];
        while (std::fgets(line, sizeof line, out)) {
            int kind = 0;
            // A line is a number, a space and a JSON body: "3 {...}" gives kind 3 and the text
            // after the first space. Lines without a space or a leading number are passed over.
            const char* body = std::strchr(line, ' ');
            if (!body || std::sscanf(line, "%d", &kind) != 1) continue;
            // The last argument turns exceptions off, so a malformed body does not throw here and
            // its claim still counts towards the size the tests check.
            claims.emplace_back(kind, Json::parse(body + 1, nullptr, false));
        }
        pclose(out);
        return claims;
    }
    // Shared last step of both kinds of claim: wait for the phone box, let it settle for 15
    // frames, type the number, give the field one frame to take it, then commit. A failed
    // assertion leaves only this helper, not the test that called it.
    void CommitPhoneNumber() {
        ASSERT_TRUE(Wait([] { return ActivityGame::IsOpen(UISceneModuleType::PhoneNumberInput); }));
        game->RunFrames(15);
        engine::UITextField::FeedText(kPhone);
        game->RunFrames(1);
        ASSERT_EQ(game->Tap("PhoneNumberInput/CommitButton"), "");
    }
    // For "GetBtn" this gives "ExchangeActivity/Offers/Item4/GetBtn".
    static std::string TrueGiftPath(const char* part) {
        return "ExchangeActivity/Offers/Item" + std::to_string(kTrueGiftRow) + "/" + part;
    }
    // Opens the exchange with enough eggs and waits until the server has opened the true gift.
    void OpenExchange(int eggs) {
        PlayerData::Instance().SetItemNum(ItemType::ColorEgg, eggs);
        ASSERT_EQ(game->Tap("MainInterface/Buttons/ExchangeActivity"), "");
        ASSERT_TRUE(Wait([] { return ActivityGame::IsOpen(UISceneModuleType::ExchangeActivity); }));
        // An open box is not enough to go on: the button of the true gift shows later than the
        // box, once the server has answered, and a tap before that would find nothing to press.
        ASSERT_TRUE(Wait([] { return ActivityGame::Shown(TrueGiftPath("GetBtn")); }))
            << "the server's answers never opened the true gift";
        game->RunFrames(15);
    }
    // Returns a copy of the row as it is now, so a test must call this again after a claim to see
    // isGet change.
    static ExchangeActivityData::DataStruct TrueGift() {
        return ExchangeActivityData::Instance().GetItemList()[kTrueGiftRow - 1];
    }

    // Members go in reverse order: the game, then the server, then the directory, so the server
    // has stopped before its database and log are removed.
    TempDir dir;
    std::unique_ptr<BoardProcess> board = std::make_unique<BoardProcess>(dir.Path());
    std::unique_ptr<ActivityGame> game;
};

TEST_F(ActivityClaimEndToEnd, TheExchangesTrueGiftReachesTheServerWithThePhoneNumberAndIsTakenOnItsSavedReply) {
    engine::LogCapture log;
    const int price = TrueGift().price;
    // Starting with 50 eggs more than the price shows that exactly the price is taken: price + 50
    // - price leaves 50.
    OpenExchange(price + 50);
    ASSERT_TRUE(TrueGift().isTrueGift);
    ASSERT_EQ(game->Tap(TrueGiftPath("GetBtn")), "");
    CommitPhoneNumber();
    // The eggs and isGet are checked only after this text has appeared, because they change on the
    // server's reply and not on the tap.
    ASSERT_TRUE(Wait([] { return ExchangeActivityControllor::Instance()->ClaimText() == "Claim received: we will call you"; }))
        << ExchangeActivityControllor::Instance()->ClaimText();
    EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::ColorEgg), 50);
    EXPECT_TRUE(TrueGift().isGet);
    game->RunFrames(2);
    EXPECT_TRUE(ActivityGame::Shown(TrueGiftPath("GrayBtn")));
    EXPECT_EQ(LabelText(TrueGiftPath("GrayBtn/Label")), "已领取");

    const auto claims = Claims();
    // The exchange leaves two claims in a fixed order: kind 3 with the award, then kind 4 with the
    // same award and the phone number.
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].first, 3);
    EXPECT_EQ(claims[0].second.value("AwardID", 0), kTrueGiftRow);
    EXPECT_EQ(claims[1].first, 4);
    EXPECT_EQ(claims[1].second.value("PhoneNum", ""), kPhone);
    EXPECT_EQ(claims[1].second.value("AwardID", 0), kTrueGiftRow);
    for (const auto& [kind, body] : claims) EXPECT_FALSE(body.contains("IMEI")) << kind;
    // This must hold before the next check means anything: an empty capture would also contain no
    // phone number.
    ASSERT_TRUE(log.Contains("activity request PostUserInfoUrl")) << "the log was read";
    EXPECT_FALSE(log.Contains(kPhone)) << "the game logged the phone number";
    EXPECT_EQ(board->Log().find(kPhone), std::string::npos) << "the server logged the phone number";
}

TEST_F(ActivityClaimEndToEnd, TheSmashEggsRealGiftReachesTheServerWithThePhoneNumber) {
    engine::LogCapture log;
    ASSERT_EQ(game->Tap("MainInterface/Buttons/SmashEgg"), "");
    ASSERT_TRUE(Wait([] { return ActivityGame::IsOpen(UISceneModuleType::SmashEgg); }));
    SmashEggControllor& egg = *SmashEggControllor::Instance();
    // Moves the game's clock one second past the egg's interval in place of a real wait; the
    // frames after it let the controller notice and set isCanSmash.
    engine::Clock::Advance(egg.intervalSecond + 1);
    game->RunFrames(20);
    ASSERT_TRUE(egg.isCanSmash);
    // Only the real gift can be drawn.
    int giftId = 0;
    // The items are changed through a reference, in the controller's own list, and before the hit
    // that draws from it. giftId stays 0 if no item is a true gift, which stops the test below.
    for (AwardItemStruct& item : egg.itemList) {
        item.probability = item.isTrueGift ? 1.0f : 0.0f;
        if (item.isTrueGift) giftId = item.rewardId;
    }
    ASSERT_NE(giftId, 0) << "the egg table has a real gift";
    ASSERT_EQ(game->Tap("SmashEgg/HitButton"), "");
    ASSERT_TRUE(Wait([] { return ActivityGame::IsOpen(UISceneModuleType::AwardItemBox); }));
    game->RunFrames(15);
    ASSERT_EQ(game->Tap("AwardItemBox/GetButton"), "");
    CommitPhoneNumber();
    ASSERT_TRUE(Wait([] { return LabelText("SmashEgg/ServerText") == "Claim received: we will call you"; }))
        << LabelText("SmashEgg/ServerText");

    const auto claims = Claims();
    // Unlike the exchange, the smash egg sends a single claim, of kind 3, that carries the award
    // and the phone number together.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].first, 3);
    EXPECT_EQ(claims[0].second.value("ActivityType", ""), "SmashEgg");
    EXPECT_EQ(claims[0].second.value("AwardID", 0), giftId);
    EXPECT_EQ(claims[0].second.value("PhoneNum", ""), kPhone);
    EXPECT_FALSE(log.Contains(kPhone)) << "the game logged the phone number";
    EXPECT_EQ(board->Log().find(kPhone), std::string::npos) << "the server logged the phone number";
}

TEST_F(ActivityClaimEndToEnd, WithTheServerGoneNothingIsTakenAndTheTrueGiftStaysClosed) {
    const int price = TrueGift().price;
    OpenExchange(price + 50);
    // The server stops between the offer opening and the claim.
    board.reset();
    // The server's destructor has waited for the process to exit, so nothing listens on the port
    // any more when this claim is sent. The offer is still open on screen from the earlier
    // answers.
    ASSERT_EQ(game->Tap(TrueGiftPath("GetBtn")), "");
    CommitPhoneNumber();
    ASSERT_TRUE(Wait([] {
        return ExchangeActivityControllor::Instance()->ClaimText() == "The claim did not go through; nothing was taken";
    })) << ExchangeActivityControllor::Instance()->ClaimText();
    // The full price + 50 is still there: a failed claim must neither take the eggs nor mark the
    // gift.
    EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::ColorEgg), price + 50);
    EXPECT_FALSE(TrueGift().isGet);

    // Opened again with no server: the true gift cannot be chosen at all.
    UIManager::Instance()->GetBox(UISceneModuleType::ExchangeActivity)->Hide();
    game->RunFrames(20);
    ASSERT_EQ(game->Tap("MainInterface/Buttons/ExchangeActivity"), "");
    // The flag is waited for because the game learns only some frames after opening that no server
    // answers.
    ASSERT_TRUE(Wait([] { return !ExchangeActivityData::Instance().bActivityEnabled; }));
    game->RunFrames(20);
    EXPECT_FALSE(ActivityGame::Shown(TrueGiftPath("GetBtn")));
    EXPECT_EQ(LabelText(TrueGiftPath("GrayBtn/Label")), "未能领取");
    EXPECT_FALSE(TrueGift().isGet);
}

}  // namespace
}  // namespace zk::test
