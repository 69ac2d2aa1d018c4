/*
 * Tests the exchange activity: its four offers, which of them are taken, the reports sent when an
 * award is claimed, and the chance of an egg. Offers are handed out as copies, so a change counts
 * only after SetItemData, and it survives a restart only after SaveData. The report sender and the
 * activity switch are static hooks that a test replaces and has to clear again.
 */
#include "engine/core/Log.h"
#include "player/ExchangeActivityData.h"
#include "tests/player/PlayerFixture.h"

#include <filesystem>

using zk::ExchangeActivityData;

namespace {

class ExchangeActivity : public zk::test::PlayerFixture {
protected:
    // The sender installed by a test refers to that test's local list, so it is removed before
    // anything else is torn down.
    void TearDown() override {
        ExchangeActivityData::RequestSender() = {};
        PlayerFixture::TearDown();
    }
};

}  // namespace

TEST_F(ExchangeActivity, ShippedOffersReadInOrder) {
    auto offers = ExchangeActivityData::Instance().GetItemList();
    ASSERT_EQ(offers.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(offers[i].awardId, i + 1);
        EXPECT_GT(offers[i].price, 0);
        EXPECT_FALSE(offers[i].isGet);
        EXPECT_FALSE(offers[i].name.empty());
        // An award that is not a true gift is written with a '*' in its text, so a shipped entry
        // without one would be malformed.
        if (!offers[i].isTrueGift) {
            EXPECT_NE(offers[i].award.find('*'), std::string::npos) << i;
        }
    }
    EXPECT_FALSE(ExchangeActivityData::Instance().GetTimeString().empty());
    EXPECT_TRUE(std::filesystem::exists(File("ExchangeActivityData")));
}

// Changes both the flag and the stock of one offer and saves. After the restart the flag is set,
// but the stock is back at its shipped value, because SetItemData stores only the former. Index 3
// is "Item4" in the record, as ids start at 1.
TEST_F(ExchangeActivity, TakenFlagPersistsButStockIsNeverWritten) {
    ExchangeActivityData& e = ExchangeActivityData::Instance();
    auto offer = e.GetItemList()[3];
    const int rest = offer.rest;
    offer.isGet = true;
    offer.rest = 0;
    e.SetItemData(offer);
    e.SaveData();
    Restart();
    auto again = ExchangeActivityData::Instance().GetItemList()[3];
    EXPECT_TRUE(again.isGet);
    EXPECT_EQ(again.rest, rest);
    EXPECT_EQ(ExchangeActivityData::Instance().GetProperty("Item4", "IsGet"), "True");
}

// Indexes outside the list give 0 and not an error. With three entries, 2 reads the last one,
// while 3 and -1 are both out of range.
TEST_F(ExchangeActivity, ServerProbabilityIsZeroPastTheList) {
    ExchangeActivityData& e = ExchangeActivityData::Instance();
    EXPECT_EQ(e.GetServerProbability(0), 0);
    e.iArrServerProbability = {1, 0, 3};
    EXPECT_EQ(e.GetServerProbability(2), 3);
    EXPECT_EQ(e.GetServerProbability(3), 0);
    EXPECT_EQ(e.GetServerProbability(-1), 0);
}

TEST_F(ExchangeActivity, AwardReportsNeedTheActivitySwitchedOn) {
    ExchangeActivityData& e = ExchangeActivityData::Instance();
    zk::PlayerData::Instance().SetPhoneNumber("555-0100");
    std::vector<std::pair<int, std::string>> sent;
    ExchangeActivityData::RequestSender() = [&](int kind, const std::string& body) { sent.emplace_back(kind, body); };
    auto offer = e.GetItemList()[3];
    e.SendAwardInfo(offer);
    EXPECT_TRUE(sent.empty());
    e.bActivityEnabled = true;
    e.SendAwardInfo(offer);
    // One claim sends two reports in a fixed order: the award first, then the same award with the
    // player's contact details. The call made before the switch was on is dropped and not sent
    // later.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], std::make_pair(ExchangeActivityData::kPostAwardInfoUrl,
                                      std::string(R"({"ActivityType":"shouji","AwardID":4})")));
    EXPECT_EQ(sent[1].first, ExchangeActivityData::kPostUserInfoUrl);
    EXPECT_EQ(sent[1].second,
              R"({"ActivityType":"shouji","AwardID":4,"UserName":"","PhoneNum":"555-0100","Address":""})");
}

// Ids run from 1 to 4. Number 5 gives one log line and must not create an "Item5" entry in the
// record.
TEST_F(ExchangeActivity, OfferOutsideTheFourIsLoggedAndIgnored) {
    ExchangeActivityData& e = ExchangeActivityData::Instance();
    ExchangeActivityData::DataStruct offer;
    offer.awardId = 5;
    offer.isGet = true;
    engine::LogCapture log;
    e.SetItemData(offer);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(e.GetProperty("Item5").is_null());
}

TEST_F(ExchangeActivity, TheEggChanceIsReadFromTheRecordAndABadOneFallsBackToItsDefault) {
    ExchangeActivityData& e = ExchangeActivityData::Instance();
    EXPECT_FLOAT_EQ(e.GetProbability(), ExchangeActivityData::kDefaultEggChance);
    struct Case {
        const char* stored;
        float chance;
        bool logged;
    };
    // Both ends of the range from 0 to 1 are valid and stay silent. Values outside it and texts
    // that are no number are logged and give 0.3, written out here, so changing the default means
    // changing these rows too.
    for (auto [stored, chance, logged] : {Case{"0.75", 0.75f, false}, Case{"1", 1.0f, false}, Case{"0", 0.0f, false},
                                          Case{"1.5", 0.3f, true}, Case{"-0.1", 0.3f, true}, Case{"often", 0.3f, true}}) {
        e.SetProperty("EggChance", stored);
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(e.GetProbability(), chance) << stored;
        EXPECT_EQ(log.Contains("EggChance"), logged) << stored;
    }
}

TEST_F(ExchangeActivity, EggsFollowThePlatformSwitchAndAreOnWithoutOne) {
    ExchangeActivityData& e = ExchangeActivityData::Instance();
    EXPECT_TRUE(e.GetActivityEnable());
    ExchangeActivityData::ActivityEnabledSource() = [] { return false; };
    EXPECT_FALSE(e.GetActivityEnable());
    ExchangeActivityData::ActivityEnabledSource() = {};
}
