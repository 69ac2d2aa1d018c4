/*
 * Checks how Adcontrol drives an ad network, with a scripted AdService in the network's place. The
 * fake writes requests into a log that the fixture owns and keeps the event callbacks, which the
 * tests call by hand to play a closed ad or an earned reward. Adcontrol asks for nothing until
 * ConsentGate allows it and its Update has run, so tests of later behaviour go through
 * StartWithConsent first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "online/AdService.h"
#include "online/Adcontrol.h"
#include "online/ConsentGate.h"
#include "player/PlayerData.h"
#include "tests/support/game/CleanWorld.h"

namespace zk::test {
namespace {

// An ad network that loads at once and writes down what it was asked; the test plays its events.
class ScriptedAds : public AdService {
public:
    // Kept outside the service because Install takes ownership of the ScriptedAds object; the test
    // still reads and changes this record afterwards.
    struct Log {
        std::vector<std::string> asked;
        Events events;
        bool interstitial = false;
        bool rewarded = false;
    };
    explicit ScriptedAds(Log& log) : log_(log) {}
    void Initialize(const std::string& appId, Events events) override {
        log_.asked.push_back("init " + appId);
        log_.events = std::move(events);
    }
    void RequestBanner(const std::string& id) override { log_.asked.push_back("banner " + id); }
    void DestroyBanner() override {}
    // The ad counts as loaded as soon as it is asked for, so a test can show it without playing a
    // load event.
    void RequestInterstitial(const std::string& id) override {
        log_.asked.push_back("interstitial " + id);
        log_.interstitial = true;
    }
    bool IsInterstitialLoaded() const override { return log_.interstitial; }
    // Showing uses up the loaded ad, so another show needs a new request. The close is not played
    // here: the test calls interstitialClosed itself.
    void ShowInterstitial() override {
        log_.asked.push_back("show interstitial");
        log_.interstitial = false;
    }
    void RequestRewardedVideo(const std::string& id) override {
        log_.asked.push_back("video " + id);
        log_.rewarded = true;
    }
    bool IsRewardedVideoLoaded() const override { return log_.rewarded; }
    void ShowRewardedVideo() override {
        log_.asked.push_back("show video");
        log_.rewarded = false;
    }

private:
    Log& log_;
};

class AdcontrolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake must be in place and the IDs set before the first Update with consent, since
        // that is when the network is started and the first ads are requested.
        AdService::Install(std::make_unique<ScriptedAds>(ads));
        ads_ = engine::GameObject::Create("Adcontrol")->AddComponent<Adcontrol>();
        ads_->AppID = "app";
        ads_->InterstitialID = "i1";
        ads_->VideoAd = "v1";
        ads_->BannerID = "b1";
    }
    // The service is removed while the log it refers to is still alive, and consent is withdrawn
    // because it outlasts the fixture.
    void TearDown() override {
        AdService::Install(nullptr);
        ConsentGate::SetAllowed(false);
    }
    void StartWithConsent() {
        ConsentGate::SetAllowed(true);
        ads_->Update();
        // Drops the init and the two first requests, so a test compares only what its own calls
        // caused. Both ads stay marked as loaded.
        ads.asked.clear();
    }
    CleanWorld world;
    engine::Runtime runtime;
    ScriptedAds::Log ads;
    Adcontrol* ads_ = nullptr;
};

TEST_F(AdcontrolTest, NothingIsAskedOfTheNetworkBeforeConsentAndItStartsOnceAfter) {
    ads_->Update();
    ads_->RequestBanner();
    ads_->ShowAds();
    EXPECT_TRUE(ads.asked.empty());
    ConsentGate::SetAllowed(true);
    ads_->Update();
    // The second Update shows that the start is not repeated: the list below holds one init and
    // one request of each ad.
    ads_->Update();
    EXPECT_EQ(ads.asked, (std::vector<std::string>{"init app", "interstitial i1", "video v1"}));
}

TEST_F(AdcontrolTest, TheNextInterstitialIsRequestedAfterEachClose) {
    StartWithConsent();
    for (int race = 0; race < 3; ++race) {
        ads_->ShowInterstitial();
        // Without the request made on this event, the next turn would have no loaded ad to show;
        // three turns give three pairs of show and request.
        ads.events.interstitialClosed();
    }
    EXPECT_EQ(ads.asked, (std::vector<std::string>{"show interstitial", "interstitial i1", "show interstitial",
                                                   "interstitial i1", "show interstitial", "interstitial i1"}));
}

TEST_F(AdcontrolTest, AVideoThatIsNotReadyIsRequestedAndSaidSo) {
    StartWithConsent();
    // Undoes the load from the start. The first call then finds no video and asks for v1, which
    // the fake loads at once, so the later ShowAds can show it.
    ads.rewarded = false;
    engine::LogCapture log;
    ads_->ShowRewardBasedVideo();
    EXPECT_EQ(ads.asked, (std::vector<std::string>{"video v1"}));
    EXPECT_TRUE(log.Contains("Reward based video ad is not ready yet"));
    ads_->ActivateVideoAd = true;
    ads_->ShowAds();
    EXPECT_EQ(ads.asked.back(), "show video");
}

TEST_F(AdcontrolTest, TheRewardPays1000CoinsAndIsOnDiskAtOnce) {
    StartWithConsent();
    PlayerData& player = PlayerData::Instance();
    const int before = player.GetItemNum(ItemType::Coin);
    ads_->ShowRewardBasedVideo();
    // The coins are paid on this event, and the close after it brings the request for the next
    // video.
    ads.events.rewarded(1000, "coins");
    ads.events.rewardedClosed();
    EXPECT_EQ(player.GetItemNum(ItemType::Coin), before + 1000);
    EXPECT_EQ(ads.asked.back(), "video v1") << "a new video for the next offer";

    world.Restart();  // a crash now: nothing else saved the record
    EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::Coin), before + 1000);
}

TEST_F(AdcontrolTest, ASecondCopyGivesWayToTheFirst) {
    // The first Adcontrol comes from SetUp; the later one must destroy its own object and leave
    // instance() unchanged.
    Adcontrol* copy = engine::GameObject::Create("Adcontrol2")->AddComponent<Adcontrol>();
    EXPECT_EQ(Adcontrol::instance(), ads_);
    EXPECT_TRUE(copy->gameObject()->IsDestroyed());
}

}  // namespace
}  // namespace zk::test
