// The smash egg and its award box in the real game.
#include <gtest/gtest.h>

#include "activities/ActivityTables.h"
#include "activities/AwardBoxes.h"
#include "activities/PhoneNumberInputControllor.h"
#include "activities/SmashEggControllor.h"
#include "player/ExchangeActivityData.h"
#include "engine/ui/UITextField.h"
#include "tables/RewardData.h"
#include "tests/activities/ActivityFixture.h"

namespace {

using zk::ItemType;
using zk::SmashEggControllor;
using zk::UISceneModuleType;
using zk::UrlType;
using zk::test::ActivityGame;
using Json = engine::json::Value;

zk::PlayerData& Player() { return zk::PlayerData::Instance(); }

// Gives how many the player owns of the item's kind. A reward with no inventory type, as a real
// gift may be, counts as 0, so comparing two totals still works for it.
int Total(const zk::AwardItemStruct& item) {
    auto type = zk::RewardData::Instance().GetItemType(item.rewardId);
    return type ? Player().GetItemNum(*type) : 0;
}

// A game together with quick access to the smash egg box. The box is looked up on every call
// instead of being kept, so nothing is held from before the screen was opened.
struct Egg {
    ActivityGame game;
    SmashEggControllor& box() { return *SmashEggControllor::Instance(); }
    // Opens the box from the menu and lets the waiting time run out, so a hit can be taken at
    // once. A failed ASSERT leaves only this method and not the calling test, which would then go
    // on with a box that is not ready.
    void OpenReady() {
        game.OpenFromMenu("SmashEgg", UISceneModuleType::SmashEgg);
        engine::Clock::Advance(box().intervalSecond + 1);
        game.RunFrames(2);
        ASSERT_TRUE(box().isCanSmash);
    }
};

TEST(SmashEggScreen, TheRewardIsPaidWhenTheHitIsTakenEvenIfTheBoxIsClosedMidSwing) {
    Egg egg;
    egg.OpenReady();
    EXPECT_EQ(zk::ActivityBadges::smashEgg, 1);
    ASSERT_EQ(egg.game.Tap("SmashEgg/HitButton"), "");
    // A copy, taken right after the tap. The prize is fixed at that moment and not at the end of
    // the swing, and the copy stays valid for the checks made after the box has closed.
    const zk::AwardItemStruct item = egg.box().itemList[egg.box().rewardIndex];
    // The draw is known and, unless it is a real gift, already in the inventory.
    if (!item.isTrueGift) {
        EXPECT_GT(Total(item), 0);
    }
    // Taken right after the hit, so a second payment at the end of the swing or on coming back
    // would show as a larger number further down.
    const int owned = Total(item);
    EXPECT_EQ(zk::ActivityBadges::smashEgg, 0);
    EXPECT_EQ(Player().GetUseSmashTime(), 1);
    egg.game.RunFrames(5);
    // Makes sure that the swing is still going on; otherwise hiding the box would not test an
    // interruption at all.
    ASSERT_TRUE(egg.box().isSmashing);
    egg.box().Hide();   // the box goes away in the middle of the swing
    // Far longer than what is left of the swing, so anything still waiting to pay or to open a box
    // would have had its turn.
    egg.game.RunFrames(120);
    EXPECT_EQ(Total(item), owned) << "paid once, kept";
    // Coming back shows the prize that was won.
    zk::UIManager::Instance()->ShowModule(UISceneModuleType::SmashEgg);
    egg.game.RunFrames(5);
    EXPECT_TRUE(ActivityGame::IsOpen(UISceneModuleType::AwardItemBox));
    EXPECT_EQ(ActivityGame::Text("AwardItemBox/Count"), "X" + std::to_string(item.rewardCount));
}

TEST(SmashEggScreen, TheAwardBoxShowsThePrizeAndOnlyItsTakeButtonClosesIt) {
    Egg egg;
    egg.OpenReady();
    ASSERT_EQ(egg.game.Tap("SmashEgg/HitButton"), "");
    // The award box opens only after the swing, so the test waits for it, for at most 120 frames.
    ASSERT_TRUE(egg.game.RunUntil([] { return ActivityGame::IsOpen(UISceneModuleType::AwardItemBox); }, 120));
    egg.game.RunFrames(15);
    egg.game.PressKey(engine::Key::Escape);
    EXPECT_TRUE(ActivityGame::IsOpen(UISceneModuleType::AwardItemBox)) << "the back key does nothing here";
    ASSERT_EQ(egg.game.Tap("AwardItemBox/GetButton"), "");
    EXPECT_FALSE(ActivityGame::IsOpen(UISceneModuleType::AwardItemBox));
}

TEST(SmashEggScreen, TheDailyHitsRunOutUntilTheNextDay) {
    Egg egg;
    egg.OpenReady();
    // The day's hits are used up by setting the count to the table's daily total. The box has
    // worked out its state already, so InitTimeRecover is called to make it read the new count.
    Player().SetUseSmashTime(zk::SmashEggData::Instance().GetTotalTime());
    egg.box().InitTimeRecover();
    EXPECT_FALSE(egg.box().isCanSmash);
    EXPECT_EQ(ActivityGame::Text("SmashEgg/TimeText"), "Come back tomorrow");
    EXPECT_FALSE(ActivityGame::Shown("SmashEgg/HitButton"));
    EXPECT_TRUE(ActivityGame::Shown("SmashEgg/GrayHitButton"));
    // The box stays open over midnight: a day passes on the clock, and two frames are enough for
    // the used hits to go back to 0 without opening it again.
    engine::Clock::Advance(24 * 3600);
    egg.game.RunFrames(2);
    EXPECT_EQ(Player().GetUseSmashTime(), 0);
}

TEST(SmashEggScreen, ARealGiftAsksForThePhoneNumberAndSendsTheClaim) {
    Egg egg;
    auto server = std::make_shared<zk::test::FakeActivityServer>();
    server->answers[UrlType::PostAwardInfoUrl] = Json{{"SaveSuccessful", "True"}};
    zk::ConsentGate::SetAllowed(true);
    zk::ActivityRequests::Get().Bind(server);
    // With this already true the claim can be sent straight away, so PostAwardInfoUrl is the one
    // answer the server needs here.
    zk::ExchangeActivityData::Instance().bActivityEnabled = true;
    egg.OpenReady();
    // Only the real gift can be drawn.
    for (zk::AwardItemStruct& item : egg.box().itemList) {
        // The loop changes the box's own list through the reference and must run after OpenReady,
        // as the box exists only then, and before the hit, which makes the draw.
        item.weight = item.isTrueGift ? 1 : 0;
        item.probability = item.isTrueGift ? 1.0f : 0.0f;
    }
    const int coins = Player().GetItemNum(ItemType::Coin);
    ASSERT_EQ(egg.game.Tap("SmashEgg/HitButton"), "");
    const zk::AwardItemStruct gift = egg.box().itemList[egg.box().rewardIndex];
    ASSERT_TRUE(gift.isTrueGift);
    EXPECT_EQ(Player().GetItemNum(ItemType::Coin), coins) << "a real gift adds nothing";
    ASSERT_TRUE(egg.game.RunUntil([] { return ActivityGame::IsOpen(UISceneModuleType::AwardItemBox); }, 120));
    egg.game.RunFrames(15);
    ASSERT_EQ(egg.game.Tap("AwardItemBox/GetButton"), "");
    egg.game.RunFrames(15);
    // For a real gift, taking the prize leads on to the phone number screen, because the claim
    // cannot be sent without a number.
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::PhoneNumberInput));
    engine::UITextField::FeedText("13912345678");
    egg.game.RunFrames(1);
    ASSERT_EQ(egg.game.Tap("PhoneNumberInput/CommitButton"), "");
    ASSERT_EQ(server->Count(UrlType::PostAwardInfoUrl), 1);
    // The claim has to be the last request sent. The fallback values make a missing field show up
    // as an empty number or an award id of 0 instead of stopping the test.
    EXPECT_EQ(server->sent.back().body.value("PhoneNum", ""), "13912345678");
    EXPECT_EQ(server->sent.back().body.value("AwardID", 0), gift.rewardId);
}

}  // namespace

namespace {

// Follows the claim from the drawn gift to the text on the egg screen, this time with the activity
// not yet confirmed, so two questions go to the server before the claim itself.
TEST(SmashEggScreen, TheRealGiftsClaimSaysWhetherTheServerKeptIt) {
    struct Case { const char* name; Json answer; const char* text; };
    // Success has to be said outright: an answer without the SaveSuccessful field ends in the same
    // text as a refusal, so the player is not promised a call nobody will make.
    const Case cases[] = {
        {"kept", Json{{"SaveSuccessful", "True"}}, "Claim received: we will call you"},
        {"refused", Json{{"SaveSuccessful", "False"}}, "The claim did not go through"},
        {"empty", Json::object(), "The claim did not go through"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Egg egg;
        auto server = std::make_shared<zk::test::FakeActivityServer>();
        // Both answers have to say yes, the first for the activity and the second for this player,
        // or the claim would not be reached and the case would not test its answer.
        server->answers[UrlType::PostPhoneInfoUrl] = Json{{"ActivityEnabled", "True"}};
        server->answers[UrlType::GetUserStateUrl] = Json{{"UserEnabled", 1}};
        server->answers[UrlType::PostAwardInfoUrl] = c.answer;
        zk::ConsentGate::SetAllowed(true);
        zk::ActivityRequests::Get().Bind(server);
        zk::ExchangeActivityData::Instance().bActivityEnabled = false;   // the server is asked first
        egg.OpenReady();
        // All the chance goes to the real gift, so the hit cannot draw an ordinary prize, which
        // would end without asking for a phone number.
        for (zk::AwardItemStruct& item : egg.box().itemList) item.probability = item.isTrueGift ? 1.0f : 0.0f;
        ASSERT_EQ(egg.game.Tap("SmashEgg/HitButton"), "");
        ASSERT_TRUE(egg.game.RunUntil([] { return ActivityGame::IsOpen(UISceneModuleType::AwardItemBox); }, 120));
        egg.game.RunFrames(15);
        ASSERT_EQ(egg.game.Tap("AwardItemBox/GetButton"), "");
        egg.game.RunFrames(15);
        engine::UITextField::FeedText("13912345678");
        egg.game.RunFrames(1);
        ASSERT_EQ(egg.game.Tap("PhoneNumberInput/CommitButton"), "");
        // One question and one claim for a single press of the commit button, whatever the server
        // answers: a refused claim is not sent again by itself.
        EXPECT_EQ(server->Count(UrlType::PostPhoneInfoUrl), 1);
        EXPECT_EQ(server->Count(UrlType::PostAwardInfoUrl), 1);
        EXPECT_EQ(ActivityGame::Text("SmashEgg/ServerText"), c.text);
    }
}

}  // namespace
