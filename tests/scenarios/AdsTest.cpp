// The desktop's house ads: a banner in races only, an interstitial card at every race end, and a
// rewarded card that pays 1000 coins once, on disk at once.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/ui/UITouch.h"
#include "online/AdService.h"
#include "online/Adcontrol.h"
#include "online/HouseAdCard.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "boot/LoadingPage.h"
#include "tests/harness/Harness.h"
#include "tests/support/TempDir.h"

namespace {

using zk::test::Harness;
using zk::test::HarnessOptions;

// Switches on only the house ads and leaves every other option at its default. The default counts
// as consent given, so the test without consent has to clear consentGiven on top of this.
HarnessOptions WithHouseAds() {
    HarnessOptions options;
    options.houseAds = true;
    return options;
}

// Asks for the controller as well as the visible race, so a test that waited on this can call
// FinishGame through Instance() without meeting a null pointer.
bool RaceStarted() { return zk::GameController::Instance() && Harness::RaceShown(); }
// Interstitial and rewarded video are both found under the same object name, so this tells that a
// card is up, not which kind it is.
bool CardShown() { return engine::GameObject::Find("HouseAd") != nullptr; }

// A failed ASSERT leaves only this helper, not the calling test, which carries on with its next
// line.
void GoToRace(Harness& game) {
    ASSERT_EQ(game.TapIntoRace(), "");
    ASSERT_TRUE(game.RunUntil(RaceStarted, 600));
}

// LoadScene takes no arguments: the scene and the menu module to open are read from GlobalConst,
// so both must be set before the call.
void BackToMenu(Harness& game) {
    zk::GlobalConst::SceneName = zk::SceneType::UIScene;
    zk::GlobalConst::ShowModuleType = zk::UISceneModuleType::MainInterface;
    zk::LoadingPage::Instance()->LoadScene();
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 600));
}

TEST(Ads, TheBannerShowsInRacesOnly) {
    Harness game(WithHouseAds());
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    EXPECT_EQ(engine::GameObject::Find("HouseBanner"), nullptr);
    GoToRace(game);
    EXPECT_NE(engine::GameObject::Find("HouseBanner"), nullptr);
    // The race is on screen before its buttons can be touched. Waiting for the pause button first
    // means a failed tap below points at the banner and not at the race's start.
    ASSERT_TRUE(game.RunUntil([] { return engine::CanTouch("GamePlayerUI/Buttons/GamePause").ok; }, 900));
    EXPECT_EQ(game.Tap("GamePlayerUI/Buttons/GamePause"), "") << "the banner takes no touch from the race";
    BackToMenu(game);
    EXPECT_EQ(engine::GameObject::Find("HouseBanner"), nullptr);
}

TEST(Ads, EveryRaceEndShowsAnInterstitialAndTheNextIsRequestedWhenItCloses) {
    Harness game(WithHouseAds());
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    // The second round proves that the ad requested when the first card closed is really shown at
    // the next race end.
    for (int race = 1; race <= 2; ++race) {
        GoToRace(game);
        EXPECT_FALSE(CardShown()) << race;
        zk::GameController::Instance()->FinishGame(true);
        game.RunFrames(2);
        ASSERT_TRUE(CardShown()) << "race " << race;
        // Showing the card uses up the loaded ad, and no new one is there while the card is open.
        // The same check turns true only after the close button, which ties the new request to
        // closing.
        EXPECT_FALSE(zk::AdService::Current().IsInterstitialLoaded());
        EXPECT_EQ(game.Tap("HouseAd/Panel/CloseButton"), "");
        game.RunFrames(2);
        EXPECT_FALSE(CardShown()) << race;
        EXPECT_TRUE(zk::AdService::Current().IsInterstitialLoaded()) << "requested again after race " << race;
        BackToMenu(game);
    }
}

TEST(Ads, TheRewardedVideoPaysOnlyWhenWatchedToItsEndAndSavesAtOnce) {
    // Declared outside the block so that the folder outlives the first game and can be the second
    // game's data folder.
    zk::test::TempDir kept;
    int coinsBefore = 0;
    {
        Harness game(WithHouseAds());
        ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
        zk::PlayerData& player = zk::PlayerData::Instance();
        coinsBefore = player.GetItemNum(zk::ItemType::Coin);
        zk::Adcontrol* ads = zk::Adcontrol::instance();
        ASSERT_NE(ads, nullptr);

        // Skipped: no coins, and a new video is ready for the next offer.
        ads->ShowRewardBasedVideo();
        // Closing after 30 frames is far short of the 180 frames that the watched run below gets,
        // so this counts as skipped.
        game.RunFrames(30);
        ASSERT_TRUE(CardShown());
        EXPECT_EQ(game.Tap("HouseAd/Panel/CloseButton"), "");
        game.RunFrames(2);
        EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coinsBefore);
        EXPECT_TRUE(zk::AdService::Current().IsRewardedVideoLoaded());

        // Watched to the end: 1000 coins, once, and in the save file before any scene switch.
        ads->ShowRewardBasedVideo();
        ASSERT_TRUE(CardShown());
        game.RunFrames(6 * 30);
        EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coinsBefore) << "paid when the card closes";
        EXPECT_EQ(game.Tap("HouseAd/Panel/CloseButton"), "");
        game.RunFrames(2);
        EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coinsBefore + 1000);
        // Two more frames after the payment would reveal a reward that is handed out again on
        // later updates.
        game.RunFrames(2);
        EXPECT_EQ(player.GetItemNum(zk::ItemType::Coin), coinsBefore + 1000) << "paid once";
        // Copied while the first game is still running, so a save made at shutdown cannot be what
        // puts the coins in the file.
        std::filesystem::copy_file(game.dataDir() / "PlayerData", kept.Path() / "PlayerData");
    }
    // The second game gets only the copied file. With 500 coins before the video, for example, it
    // must start with 1500.
    HarnessOptions options;
    options.dataDir = kept.Path();
    Harness again(options);
    EXPECT_EQ(zk::PlayerData::Instance().GetItemNum(zk::ItemType::Coin), coinsBefore + 1000);
}

TEST(Ads, WithoutConsentNoAdIsRequestedOrShown) {
    HarnessOptions options = WithHouseAds();
    options.consentGiven = false;
    Harness game(options);
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    zk::Adcontrol* ads = zk::Adcontrol::instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->Started());
    // Both show calls are made directly, so they must do nothing by themselves, whatever the menu
    // or the race would have checked before.
    ads->ShowRewardBasedVideo();
    ads->ShowInterstitial();
    game.RunFrames(2);
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(zk::AdService::Current().IsInterstitialLoaded());
}

// The menu's free-coins button is the player's way to the rewarded video.
TEST(Ads, TheMenusFreeCoinsButtonOpensTheRewardedVideo) {
    Harness game(WithHouseAds());
    ASSERT_TRUE(game.RunUntil(Harness::MenuShown, 300));
    game.RunFrames(30);
    // Tapping the button, where the other tests call ShowRewardBasedVideo themselves, covers the
    // link from the menu to the card.
    ASSERT_EQ(game.Tap("MainInterface/Buttons/ShowIt"), "");
    game.RunFrames(5);
    EXPECT_TRUE(CardShown());
}

}  // namespace
