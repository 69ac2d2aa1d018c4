// The activity-server seam: one callback per request, timeouts, consent, merged bodies, and the
// server's replies read into the exchange record; the true-gift claim against a fake server.
#include <gtest/gtest.h>

#include "activities/ActivityRules.h"
#include "activities/ActivityServer.h"
#include "engine/core/Log.h"
#include "player/ExchangeActivityData.h"
#include "tables/RewardData.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::ActivityReply;
using zk::ActivityRequests;
using zk::ExchangeActivityData;
using zk::ItemType;
using zk::UrlType;
using zk::test::ActivityTest;
using Json = engine::json::Value;

// SetUp bound a null server. The failure is reported from inside Send, so the callback has already
// run when Send returns, and nothing is left pending that could time out and call it a second
// time.
TEST_F(ActivityTest, WithNoServerEveryRequestFailsAtOnceAndTheSeamSaysOffline) {
    EXPECT_FALSE(ActivityRequests::Get().IsAvailable());
    int calls = 0;
    ActivityRequests::Get().Send(UrlType::GetUserStateUrl, Json::object(), [&](const ActivityReply& r) {
        ++calls;
        EXPECT_FALSE(r.ok());
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ActivityRequests::Get().PendingCount(), 0u);
}

TEST_F(ActivityTest, NoRequestLeavesWithoutConsent) {
    auto server = BindServer();
    // BindServer grants consent, so it has to be withdrawn afterwards. An answer is scripted as
    // well, so that the failure can only come from the missing consent, and the empty sent list
    // shows that the body never reached the server.
    zk::ConsentGate::SetAllowed(false);
    server->answers[UrlType::PostPhoneInfoUrl] = Json{{"ActivityEnabled", "True"}};
    bool failed = false;
    ActivityRequests::Get().Send(UrlType::PostPhoneInfoUrl, Json::object(), [&](const ActivityReply& r) { failed = !r.ok(); });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(server->sent.empty());
}

TEST_F(ActivityTest, EachRequestHearsItsOwnReplyOnceAndAHangingOneTimesOut) {
    auto server = BindServer();
    // Answers wait for Flush, so all three requests are open at the same time and a reply given to
    // the wrong callback would show up in the list. GetUserStateUrl has no scripted answer and
    // hangs.
    server->deferred = true;
    server->answers[UrlType::PostAwardInfoUrl] = Json{{"SaveSuccessful", "True"}};
    server->answers[UrlType::PostUserInfoUrl] = Json{{"Successful", true}};
    std::vector<std::string> heard;
    ActivityRequests::Get().Send(UrlType::PostAwardInfoUrl, Json::object(), [&](const ActivityReply& r) {
        heard.push_back(zk::ReplyFlag(r, "SaveSuccessful") ? "award saved" : "award not saved");
    });
    ActivityRequests::Get().Send(UrlType::PostUserInfoUrl, Json::object(), [&](const ActivityReply& r) {
        heard.push_back(zk::ReplyFlag(r, "Successful") ? "user saved" : "user not saved");
    });
    ActivityRequests::Get().Send(UrlType::GetUserStateUrl, Json::object(), [&](const ActivityReply& r) {
        heard.push_back(r.status == ActivityReply::Status::TimedOut ? "state timed out" : "state answered");
    });
    server->Flush();
    EXPECT_EQ(heard, (std::vector<std::string>{"award saved", "user saved"}));
    // The first tick stops half a second short of the limit and must change nothing. The next one
    // passes it by half a second and times the request out, and the long third tick proves that a
    // finished request is not called again.
    ActivityRequests::Get().Tick(ActivityRequests::kTimeoutSeconds - 0.5f);
    EXPECT_EQ(heard.size(), 2u);
    ActivityRequests::Get().Tick(1.0f);
    ActivityRequests::Get().Tick(100.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"award saved", "user saved", "state timed out"}));
}

TEST_F(ActivityTest, BodiesAreMergedObjectsAndNeverLogged) {
    auto server = BindServer();
    // The channelid is in both parts, 7 here and 9 in the activity's body, to show which one wins
    // the merge.
    ActivityRequests::Get().deviceInfo = [] { return Json{{"IMEI", "356938035643809"}, {"channelid", "7"}}; };
    server->answers[UrlType::PostUserInfoUrl] = Json{{"Successful", "True"}};
    // The capture starts before the request, so whatever Send logs is held against both the phone
    // number and the device number below.
    engine::LogCapture log;
    ActivityRequests::Get().Send(UrlType::PostUserInfoUrl,
                                 Json{{"ActivityType", "shouji"}, {"PhoneNum", "13800138000"}, {"channelid", "9"}},
                                 [](const ActivityReply&) {});
    ASSERT_EQ(server->sent.size(), 1u);
    const Json& body = server->sent[0].body;
    EXPECT_EQ(body.value("IMEI", ""), "356938035643809");
    EXPECT_EQ(body.value("PhoneNum", ""), "13800138000");
    EXPECT_EQ(body.value("channelid", ""), "9") << "the activity part wins over the device part";
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("13800138000"), std::string::npos) << line;
        EXPECT_EQ(line.find("356938035643809"), std::string::npos) << line;
    }
    // A text that is no object is no part of a body.
    EXPECT_EQ(zk::MergeObjects(Json("x"), Json{{"a", 1}}), (Json{{"a", 1}}));
}

// Two requests in a chain: the first asks whether the activity is on, and only a yes leads to the
// second, which asks for the user's state. Without a usable state the user stays at 1, and the
// permissions are kept only for a user in state -1. The flag may arrive as the text "True" or as a
// JSON true.
TEST_F(ActivityTest, InitFromServerSetsTheSwitchTheStateAndThePermissions) {
    struct Case {
        const char* name;
        std::optional<Json> enabled, user;
        bool activityEnabled;
        int userState;
        std::vector<int> probability;
    };
    const Case cases[] = {
        {"enabled, user in the activity", Json{{"ActivityEnabled", "True"}},
         Json{{"UserEnabled", -1}, {"Probability", {0, 0, 0, 1}}}, true, -1, {0, 0, 0, 1}},
        {"enabled, user not in it", Json{{"ActivityEnabled", true}}, Json{{"UserEnabled", 2}, {"Probability", {1}}}, true, 2, {}},
        {"enabled, state missing", Json{{"ActivityEnabled", "True"}}, Json::object(), true, 1, {}},
        {"enabled, no state reply", Json{{"ActivityEnabled", "True"}}, std::nullopt, true, 1, {}},
        {"disabled", Json{{"ActivityEnabled", "False"}}, Json{{"UserEnabled", -1}}, false, 1, {}},
        {"no reply", std::nullopt, std::nullopt, false, 1, {}},
    };
    for (const Case& c : cases) {
        // The record is renewed before it is fetched, so each case starts from the default values,
        // and a newly bound server starts its request counts at 0.
        zk::test::CleanWorld fresh;
        auto server = BindServer();
        if (c.enabled) server->answers[UrlType::PostPhoneInfoUrl] = *c.enabled;
        if (c.user) server->answers[UrlType::GetUserStateUrl] = *c.user;
        ExchangeActivityData& data = ExchangeActivityData::Instance();
        data.InitFromServer();   // through the record, as any caller does
        // Scripted replies are handled within InitFromServer itself; this tick is for the cases
        // without a reply, whose hanging request must be timed out before the results are read.
        ActivityRequests::Get().Tick(ActivityRequests::kTimeoutSeconds + 1.0f);
        EXPECT_EQ(server->Count(UrlType::PostPhoneInfoUrl), 1) << c.name;
        EXPECT_EQ(data.bActivityEnabled, c.activityEnabled) << c.name;
        EXPECT_EQ(data.iUserState, c.userState) << c.name;
        EXPECT_EQ(data.iArrServerProbability, c.probability) << c.name;
        EXPECT_EQ(server->Count(UrlType::GetUserStateUrl), c.activityEnabled ? 1 : 0) << c.name;
    }
}

// Sets up a claim that can succeed: consent given, the user in state -1, permission for all four
// places, a phone number, and three eggs more than the gift costs. Each test then decides only how
// the server answers the two posts of a claim.
class TrueGift : public ActivityTest {
protected:
    void SetUp() override {
        // The base goes first, because it resets the activity state and would unbind a server
        // bound earlier.
        ActivityTest::SetUp();
        server = BindServer();
        server->answers[UrlType::PostPhoneInfoUrl] = Json{{"ActivityEnabled", "True"}};
        server->answers[UrlType::GetUserStateUrl] = Json{{"UserEnabled", -1}, {"Probability", {1, 1, 1, 1}}};
        zk::InitFromServer(ExchangeActivityData::Instance());
        Player().SetPhoneNumber("13800138000");
        // A copy, so the gift's price and id stay usable after a restart.
        gift = ExchangeActivityData::Instance().GetItemList()[3];
        ASSERT_TRUE(gift.isTrueGift);
        Player().SetItemNum(ItemType::ColorEgg, gift.price + 3);
    }
    bool Claim() {
        // Left empty until the callback runs, which tells a claim never answered from one answered
        // with false.
        std::optional<bool> result;
        zk::ClaimTrueGift(gift, [&](bool ok) { result = ok; });
        // Times out whatever the fake server left hanging. It also makes sure that the callback,
        // which refers to the local result, has run before the function returns.
        ActivityRequests::Get().Tick(ActivityRequests::kTimeoutSeconds + 1.0f);
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }
    std::shared_ptr<zk::test::FakeActivityServer> server;
    ExchangeActivityData::DataStruct gift;
};

TEST_F(TrueGift, ASavedClaimTakesTheEggsAndMarksTheOfferOnceEvenAfterARestart) {
    server->answers[UrlType::PostAwardInfoUrl] = Json{{"SaveSuccessful", "True"}};
    server->answers[UrlType::PostUserInfoUrl] = Json{{"Successful", "True"}};
    ASSERT_TRUE(Claim());
    // The record held price + 3 eggs, so exactly one price was taken.
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), 3);
    ASSERT_EQ(server->Count(UrlType::PostUserInfoUrl), 1);
    EXPECT_EQ(server->sent.back().body.value("PhoneNum", ""), "13800138000");
    EXPECT_EQ(server->sent.back().body.value("AwardID", 0), gift.awardId);
    // Nothing saves the record between the claim and this restart, so the mark survives only if
    // the claim saved it itself.
    world.Restart();
    EXPECT_TRUE(ExchangeActivityData::Instance().GetItemList()[3].isGet) << "the record was saved";
}

TEST_F(TrueGift, AnyOtherReplyTakesNothing) {
    struct Case { const char* name; std::optional<Json> award, user; };
    const Case cases[] = {
        {"award not saved", Json{{"SaveSuccessful", "False"}}, Json{{"Successful", "True"}}},
        {"empty reply", Json::object(), Json{{"Successful", "True"}}},
        {"user not saved", Json{{"SaveSuccessful", "True"}}, Json{{"Successful", "False"}}},
        {"server down", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Answers of the case before are removed, so that a missing one really hangs and runs into
        // the timeout.
        server->answers.erase(UrlType::PostAwardInfoUrl);
        server->answers.erase(UrlType::PostUserInfoUrl);
        if (c.award) server->answers[UrlType::PostAwardInfoUrl] = *c.award;
        if (c.user) server->answers[UrlType::PostUserInfoUrl] = *c.user;
        EXPECT_FALSE(Claim()) << c.name;
        // The eggs are not topped up between cases. In the "user not saved" case the first post
        // has already succeeded, so this also shows that eggs are taken only after both replies
        // say yes.
        EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), gift.price + 3) << c.name;
        EXPECT_FALSE(ExchangeActivityData::Instance().GetItemList()[3].isGet) << c.name;
    }
    server->available = false;
    EXPECT_FALSE(Claim());
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), gift.price + 3);
}

TEST_F(ActivityTest, AnOrdinaryOfferPaysAtOnceAndTheBadgeUsesTheRowsTest) {
    ExchangeActivityData& data = ExchangeActivityData::Instance();
    const auto offer = data.GetItemList()[0];
    ASSERT_FALSE(offer.isTrueGift);
    // The award text starts with the reward's id, which ends at the '*'; the id gives the item
    // type whose amount is compared below.
    const auto reward = zk::RewardData::Instance().GetItemType(std::stoi(offer.award.substr(0, offer.award.find('*'))));
    Player().SetItemNum(ItemType::ColorEgg, offer.price);
    // Eggs equal to the price: exchangeable, and so counted by the badge.
    EXPECT_TRUE(zk::OfferExchangeable(offer, offer.price, data));
    EXPECT_GE(zk::ExchangeBadgeCount(), 1);
    const int before = Player().GetItemNum(*reward);
    const auto paid = zk::ExchangeOrdinary(offer);
    ASSERT_TRUE(paid);
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), 0);
    // The second part of the result is the amount paid, so the record must grow by the same number
    // that is reported to the caller.
    EXPECT_EQ(Player().GetItemNum(*reward), before + paid->second);
    EXPECT_FALSE(zk::ExchangeOrdinary(offer)) << "no eggs left";
    EXPECT_EQ(zk::ExchangeBadgeCount(), 0);
}

// The server was never asked, so no permission exists. The 100000 eggs rule out the price as the
// reason for the refusal.
TEST_F(ActivityTest, ATrueGiftIsClosedWhileTheServerHasNotAllowedIt) {
    ExchangeActivityData& data = ExchangeActivityData::Instance();
    const auto gift = data.GetItemList()[3];
    EXPECT_FALSE(zk::OfferExchangeable(gift, 100000, data));
    std::optional<bool> result;
    zk::ClaimTrueGift(gift, [&](bool ok) { result = ok; });
    // An optional without a value is not equal to false, so this also requires that the refusal
    // came at once, with no tick.
    EXPECT_EQ(result, false);
}

TEST_F(ActivityTest, AnOfferWithNoRewardPartIsADataError) {
    ExchangeActivityData::DataStruct offer;
    offer.awardId = 1;
    offer.price = 1;
    // There is no '*' to separate a reward from its amount. Five eggs would cover the price of 1,
    // so the refusal comes from the text alone, and it has to come before any egg is taken.
    offer.award = "500";
    Player().SetItemNum(ItemType::ColorEgg, 5);
    engine::LogCapture log;
    EXPECT_FALSE(zk::ExchangeOrdinary(offer));
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), 5);
    EXPECT_TRUE(log.Contains("Item1/Award"));
}

}  // namespace
