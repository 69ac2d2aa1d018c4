#include "online/Adcontrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "online/AdService.h"
#include "online/ConsentGate.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

engine::ObjectId& Current() {
    static engine::ObjectId id;
    return id;
}

}  // namespace

Adcontrol* Adcontrol::instance() { return static_cast<Adcontrol*>(engine::Object::Lookup(Current())); }

void Adcontrol::Awake() {
    if (instance() && instance() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Current() = Id();
}

void Adcontrol::OnDestroy() {
    if (Current() == Id()) Current() = {};
}

void Adcontrol::Update() {
    // The ad network is asked nothing until the player has consented.
    if (!started_ && ConsentGate::Allowed()) StartService();
}

void Adcontrol::StartService() {
    started_ = true;
    engine::Handle<Adcontrol> self(this);
    AdService::Events events;
    events.interstitialClosed = [self] {
        engine::Log::Info("HandleInterstitialClosed event received");
        // The next race end needs an ad of its own.
        if (Adcontrol* ads = self.Get()) AdService::Current().RequestInterstitial(ads->InterstitialID);
    };
    events.rewarded = [self](int amount, const std::string& type) {
        if (Adcontrol* ads = self.Get()) ads->HandleRewardBasedVideoRewarded(amount, type);
    };
    events.rewardedClosed = [self] {
        engine::Log::Info("HandleRewardBasedVideoClosed event received");
        // Watched or skipped, the next offer needs a video of its own.
        if (Adcontrol* ads = self.Get()) AdService::Current().RequestRewardedVideo(ads->VideoAd);
    };
    events.failedToLoad = [](const std::string& message) {
        engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    };
    AdService& service = AdService::Current();
    service.Initialize(AppID, std::move(events));
    service.RequestInterstitial(InterstitialID);
    service.RequestRewardedVideo(VideoAd);
}

void Adcontrol::RequestBanner() {
    // Asked for by the race scene only; before consent the race simply has none.
    if (!started_) return;
    AdService::Current().RequestBanner(BannerID);
}

void Adcontrol::ShowInterstitial() {
    if (!started_) return;
    AdService& service = AdService::Current();
    if (service.IsInterstitialLoaded()) service.ShowInterstitial();
    else engine::Log::Info("Interstitial ad is not ready yet");
}

void Adcontrol::ShowRewardBasedVideo() {
    if (!started_) return;
    AdService& service = AdService::Current();
    if (service.IsRewardedVideoLoaded()) {
        service.ShowRewardedVideo();
    } else {
        service.RequestRewardedVideo(VideoAd);
        engine::Log::Info("Reward based video ad is not ready yet");
    }
}

void Adcontrol::ShowAds() {
    if (ActivateVideoAd) ShowRewardBasedVideo();
    else ShowInterstitial();
}

void Adcontrol::HandleRewardBasedVideoRewarded(int amount, const std::string& type) {
    PlayerData& player = PlayerData::Instance();
    player.SetItemNum(PlayerData::ItemType::Coin, player.GetItemNum(PlayerData::ItemType::Coin) + kRewardCoins);
    // Saved at once: coins paid for a watched video are not lost to a crash before the next save.
    if (!player.SaveData()) engine::Log::Error("rewarded video: the coins could not be saved yet");
    engine::Log::Info("HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) + " " + type);
}

void Adcontrol::Register(engine::ComponentRegistry& r) {
    r.Add<Adcontrol>("Adcontrol")
        .Field("AppID", &Adcontrol::AppID)
        .Field("BannerID", &Adcontrol::BannerID)
        .Field("InterstitialID", &Adcontrol::InterstitialID)
        .Field("VideoAd", &Adcontrol::VideoAd)
        .Field("ActivateVideoAd", &Adcontrol::ActivateVideoAd);
}

}  // namespace zk
