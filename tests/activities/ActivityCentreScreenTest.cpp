// The activity centre, its milestone boxes, the conversion centre and the egg exchange in the
// real game.
#include <gtest/gtest.h>

#include "activities/ActivityCentre.h"
#include "activities/ActivityRules.h"
#include "activities/ActivityTables.h"
#include "activities/ExchangeActivityControllor.h"
#include "engine/ui/UITextField.h"
#include "player/ExchangeActivityData.h"
#include "online/HostCalls.h"
#include "tests/activities/ActivityFixture.h"

namespace {

// --host options for one game, forgotten when it ends.
struct HostOptions {
    // Declare this before the ActivityGame: the options are then set when the game is built, and
    // because locals are destroyed in reverse order they are cleared only after the game is gone.
    explicit HostOptions(std::vector<std::string> options) { zk::HostCalls::SetCommandLine(options); }
    ~HostOptions() { zk::HostCalls::SetCommandLine({}); }
};

using zk::ItemType;
using zk::UISceneModuleType;
using zk::UrlType;
using zk::test::ActivityGame;
using Json = engine::json::Value;

zk::PlayerData& Player() { return zk::PlayerData::Instance(); }

// Walks one game through two activities and checks after each take that the centre's count drops
// by exactly one, so the later expectations depend on the earlier steps.
TEST(ActivityCentreScreen, FourEntriesOpenTheirActivitiesAndTheBadgesCountWhatCanBeTaken) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    // Makes exactly one lucky number prize ready, which supplies the 1 in the expected tip count
    // below.
    zk::SetLuckyNumberState(zk::LuckyNumbersType::Eight, true);
    Player().SetCurrentChallengeLevel(50);   // every envelope's level cleared
    ASSERT_EQ(game.Tap("MainInterface/Buttons/Activity"), "");
    // Frames must run between a tap and the checks on the screen it opens; the same pause follows
    // the other openings and closings.
    game.RunFrames(15);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::Activity));
    const zk::ActivityData& table = zk::ActivityData::Instance();
    for (int i = 1; i <= 4; ++i) {
        const std::string entry = "Activity/Entries/ActivityItem" + std::to_string(i);
        EXPECT_EQ(ActivityGame::Text(entry + "/Title"), table.GetTitle(i)) << i;
        EXPECT_TRUE(ActivityGame::Shown(entry + "/GoButton")) << i;
    }
    // Kept for the whole test, so later counts are read through it while other screens are open on
    // top of the centre.
    zk::ActivityControllor* centre = zk::ActivityControllor::Instance();
    ASSERT_TRUE(centre);
    // One ready lucky number plus one per red envelope row, as level 50 clears them all. With 10
    // rows this would be 11, then 10 after the prize and 9 after one envelope.
    EXPECT_EQ(centre->TipCount(), 1 + zk::ClearanceRedPaperData::Instance().GetDataRow());
    EXPECT_EQ(zk::ActivityBadges::activity, centre->TipCount());
    EXPECT_TRUE(ActivityGame::Shown("Activity/Entries/ActivityItem1/Tips"));
    EXPECT_FALSE(ActivityGame::Shown("Activity/Entries/ActivityItem3/Tips")) << "no race points yet";

    // Lucky numbers: the ready prize is collected once.
    ASSERT_EQ(game.Tap("Activity/Entries/ActivityItem1/GoButton"), "");
    game.RunFrames(15);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::LuckyNumbers));
    // Read before the tap so that the check compares the gain, not an absolute amount that depends
    // on the starting stamina.
    const int stamina = Player().GetItemNum(ItemType::Strength);
    ASSERT_EQ(game.Tap("LuckyNumbers/Rows/LuckyNumbersItem3/Collect"), "");
    // Row 3 of the table, item 3 on the screen and LuckyNumbersType::Eight are the same prize;
    // changing one here means changing all three.
    EXPECT_EQ(Player().GetItemNum(ItemType::Strength), stamina + zk::LuckyNumbersData::Instance().GetAwardCount(3));
    EXPECT_FALSE(zk::GetLuckyNumberState(zk::LuckyNumbersType::Eight));
    EXPECT_FALSE(ActivityGame::Shown("LuckyNumbers/Rows/LuckyNumbersItem3/Collect"));
    EXPECT_EQ(centre->TipCount(), zk::ClearanceRedPaperData::Instance().GetDataRow());
    // The centre's entries are tapped again next, so this screen has to be closed first.
    ASSERT_EQ(game.Tap("LuckyNumbers/CloseButton"), "");
    game.RunFrames(15);

    // Red envelopes: one take, both counters down.
    ASSERT_EQ(game.Tap("Activity/Entries/ActivityItem4/GoButton"), "");
    game.RunFrames(15);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::ClearanceRedPaper));
    // Envelope rows are numbered from 0 in the scene, while the centre's entries are numbered from
    // 1.
    ASSERT_EQ(game.Tap("ClearanceRedPaper/Scroll/Rows/ClearanceRePaperItem0/GetButton"), "");
    EXPECT_EQ(centre->TipCount(), zk::ClearanceRedPaperData::Instance().GetDataRow() - 1);
    EXPECT_TRUE(ActivityGame::Shown("ClearanceRedPaper/Scroll/Rows/ClearanceRePaperItem0/Plate"));
}

TEST(ActivityCentreScreen, WithEverySwitchOffEveryEntryIsClosedAndNoBadgeShows) {
    // The host starts the game with every activity of the centre switched off.
    const HostOptions host({"SetOpenExchangeActivity=false", "SetOpenLuckyNumbersActivity=false",
                            "SetOpenGamePlayingActivity=false", "SetOpenClearanceRedPaper=false"});
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    // A prize is made ready on purpose: without it a count of 0 would hold even if the switches
    // were ignored.
    zk::SetLuckyNumberState(zk::LuckyNumbersType::One, true);
    ASSERT_EQ(game.Tap("MainInterface/Buttons/Activity"), "");
    game.RunFrames(15);
    for (int i = 1; i <= 4; ++i) {
        const std::string entry = "Activity/Entries/ActivityItem" + std::to_string(i);
        EXPECT_FALSE(ActivityGame::Shown(entry + "/GoButton")) << i;
        EXPECT_TRUE(ActivityGame::Shown(entry + "/GrayButton")) << i;
        EXPECT_FALSE(ActivityGame::Shown(entry + "/Tips")) << i;
    }
    EXPECT_EQ(zk::ActivityControllor::Instance()->TipCount(), 0);
    EXPECT_FALSE(Player().GetClearanceRedInit()) << "a closed activity stores nothing";
}

TEST(ActivityCentreScreen, ThePlayScoreBoxTakesOneStagePerPress) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    // Enough for the first two stages at once, so that taking them one press at a time is a real
    // check.
    zk::AddPlayScore(zk::GamePlayingActivityData::Instance().GetScore(2) + 1);
    // Opens the centre directly instead of through the menu button, which the first test covers.
    zk::UIManager::Instance()->ShowModule(UISceneModuleType::Activity);
    game.RunFrames(15);
    ASSERT_EQ(game.Tap("Activity/Entries/ActivityItem3/GoButton"), "");
    game.RunFrames(15);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::GamePlayingActivity));
    for (int stage = 1; stage <= 2; ++stage) {
        ASSERT_EQ(game.Tap("GamePlayingActivity/LightBtn"), "") << stage;
        // The stored stage is the next one to take: 2 after the first press and 3 after the
        // second. A press that took both stages would fail on the first pass.
        EXPECT_EQ(Player().GetGamePlayingActivityStage(), stage + 1);
    }
    // The score stops short of the third stage, so the button turns grey although stages remain.
    EXPECT_FALSE(ActivityGame::Shown("GamePlayingActivity/LightBtn"));
    EXPECT_TRUE(ActivityGame::Shown("GamePlayingActivity/GrayBtn"));
    EXPECT_TRUE(ActivityGame::Shown("GamePlayingActivity/Stages/Stage0/Taken"));
}

TEST(ConvertCenterScreen, ARowConvertsOnlyWithEnoughMaterialAndTheBadgeFollows) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    const zk::ConvertCenterData& table = zk::ConvertCenterData::Instance();
    // Dereferenced without a check, so row 1 must name a valid item type.
    const ItemType material = *table.GetFruitItemType(1);
    const int need = table.GetMaterialCount(1);
    // Pays for two conversions and leaves 5, which must be less than one conversion needs. With a
    // need of 10 the stock goes 25, 15, 5 and the label starts as "25/10".
    Player().SetItemNum(material, 2 * need + 5);
    ASSERT_EQ(game.Tap("MainInterface/Buttons/ConvertCenter"), "");
    game.RunFrames(15);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::ConvertCenter));
    const std::string row = "ConvertCenter/Scroll/Items/ConvertItem1";
    EXPECT_EQ(ActivityGame::Text(row + "/FruitCount"), std::to_string(2 * need + 5) + "/" + std::to_string(need));
    // The badge is 1 although the material would pay for two conversions: it counts the row, not
    // how often it can be converted.
    EXPECT_EQ(zk::ActivityBadges::convertCenter, 1);
    ASSERT_EQ(game.Tap(row + "/ConvertButton"), "");
    ASSERT_EQ(game.Tap(row + "/ConvertButton"), "");
    EXPECT_EQ(Player().GetItemNum(material), 5);
    // With 5 left the button gives way to the hint text, and the badge drops to 0 without the
    // screen being reopened.
    EXPECT_FALSE(ActivityGame::Shown(row + "/ConvertButton"));
    EXPECT_TRUE(ActivityGame::Shown(row + "/TipText"));
    EXPECT_EQ(zk::ActivityBadges::convertCenter, 0);
}

TEST(ExchangeScreen, AnOrdinaryOfferPaysAtOnceAndATrueGiftIsClaimedThroughTheServer) {
    ActivityGame game;
    // The answers, the consent and the binding are all in place before the game first runs, so
    // requests made on the way to the menu already meet this server.
    auto server = std::make_shared<zk::test::FakeActivityServer>();
    server->answers[UrlType::PostPhoneInfoUrl] = Json{{"ActivityEnabled", "True"}};
    server->answers[UrlType::GetUserStateUrl] = Json{{"UserEnabled", -1}, {"Probability", {1, 1, 1, 1}}};
    server->answers[UrlType::PostAwardInfoUrl] = Json{{"SaveSuccessful", "True"}};
    server->answers[UrlType::PostUserInfoUrl] = Json{{"Successful", "True"}};
    zk::ConsentGate::SetAllowed(true);
    zk::ActivityRequests::Get().Bind(server);
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    const auto offers = zk::ExchangeActivityData::Instance().GetItemList();
    // Exactly the price of both purchases, so each balance check below is exact. The list counts
    // from 0 and the scene from 1: offers[0] is Item1 and offers[3] is Item4.
    Player().SetItemNum(ItemType::ColorEgg, offers[0].price + offers[3].price);
    ASSERT_EQ(game.Tap("MainInterface/Buttons/ExchangeActivity"), "");
    game.RunFrames(15);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::ExchangeActivity));
    EXPECT_TRUE(ActivityGame::Shown("ExchangeActivity/Offers/Item4/GetBtn")) << "the server allowed the gift";

    ASSERT_EQ(game.Tap("ExchangeActivity/Offers/Item1/GetBtn"), "");
    game.RunFrames(15);
    EXPECT_TRUE(ActivityGame::IsOpen(UISceneModuleType::AwardItemBox));
    // Only the gift's price remains, so the ordinary offer was paid for by the press itself.
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), offers[3].price);
    // The award box must be dismissed before the next offer can be tapped.
    ASSERT_EQ(game.Tap("AwardItemBox/GetButton"), "");
    game.RunFrames(15);

    ASSERT_EQ(game.Tap("ExchangeActivity/Offers/Item4/GetBtn"), "");
    game.RunFrames(15);
    ASSERT_TRUE(ActivityGame::IsOpen(UISceneModuleType::PhoneNumberInput));
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), offers[3].price) << "nothing taken before the claim";
    engine::UITextField::FeedText("13800138000");
    // One frame lets the text field take the fed text before the commit button is pressed.
    game.RunFrames(1);
    ASSERT_EQ(game.Tap("PhoneNumberInput/CommitButton"), "");
    // Gives the claim time to go to the fake server and its answer time to be applied; only then
    // are the eggs taken.
    game.RunFrames(5);
    EXPECT_EQ(Player().GetItemNum(ItemType::ColorEgg), 0);
    // The list is fetched again because `offers` was taken before the purchases.
    EXPECT_TRUE(zk::ExchangeActivityData::Instance().GetItemList()[3].isGet);
    // The label reads "already claimed".
    EXPECT_EQ(ActivityGame::Text("ExchangeActivity/Offers/Item4/GrayBtn/Label"), "已领取");
}

TEST(ExchangeScreen, WithNoServerTheTrueGiftIsClosedAndTheBoxSaysOffline) {
    ActivityGame game;
    ASSERT_TRUE(game.RunUntil(ActivityGame::MenuShown));
    // More than enough eggs, so a closed gift can only be due to the absent server and not to the
    // price.
    Player().SetItemNum(ItemType::ColorEgg, 100000);
    ASSERT_EQ(game.Tap("MainInterface/Buttons/ExchangeActivity"), "");
    game.RunFrames(15);
    EXPECT_EQ(ActivityGame::Text("ExchangeActivity/ServerText"), "Prize claims are offline");
    EXPECT_FALSE(ActivityGame::Shown("ExchangeActivity/Offers/Item4/GetBtn"));
    // The label reads "could not be claimed", as opposed to the "already claimed" of a successful
    // claim.
    EXPECT_EQ(ActivityGame::Text("ExchangeActivity/Offers/Item4/GrayBtn/Label"), "未能领取");
    EXPECT_EQ(ActivityGame::Text("ExchangeActivity/Offers/Item4/Rest"), "0");
    EXPECT_TRUE(ActivityGame::Shown("ExchangeActivity/Offers/Item1/GetBtn"));
    // The closed gift is not counted, however many eggs are held.
    EXPECT_EQ(zk::ActivityBadges::exchangeActivity, 3);
}

}  // namespace
