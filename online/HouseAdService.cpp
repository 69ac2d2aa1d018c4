#include "online/HouseAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "online/HouseAdCard.h"

namespace zk {
namespace {

std::unique_ptr<AdService>& Installed() {
    static std::unique_ptr<AdService> service;
    return service;
}

}  // namespace

AdService& AdService::Current() {
    static HouseAdService house;
    std::unique_ptr<AdService>& service = Installed();
    return service ? *service : house;
}

void AdService::Install(std::unique_ptr<AdService> service) { Installed() = std::move(service); }

void HouseAdService::Initialize(const std::string&, Events events) { events_ = std::move(events); }

void HouseAdService::RequestBanner(const std::string&) {
    DestroyBanner();
    // Made in the active scene, so it goes with the race when the menu comes back.
    engine::GameObject* banner = engine::Templates::Instantiate(kBannerTemplate);
    if (!banner) {
        if (events_.failedToLoad) events_.failedToLoad(std::string("no template ") + kBannerTemplate);
        return;
    }
    banner->SetActive(true);
    banner_ = banner;
}

void HouseAdService::DestroyBanner() {
    if (engine::GameObject* banner = banner_.Get()) engine::GameObject::Destroy(banner);
    banner_ = nullptr;
}

void HouseAdService::RequestInterstitial(const std::string&) { interstitialLoaded_ = true; }

void HouseAdService::RequestRewardedVideo(const std::string&) { rewardedLoaded_ = true; }

void HouseAdService::ShowInterstitial() {
    if (!interstitialLoaded_) return;
    if (ShowCard(false)) interstitialLoaded_ = false;
}

void HouseAdService::ShowRewardedVideo() {
    if (!rewardedLoaded_) return;
    if (ShowCard(true)) rewardedLoaded_ = false;
}

bool HouseAdService::ShowCard(bool rewarded) {
    engine::GameObject* node = engine::Templates::Instantiate(kCardTemplate);
    HouseAdCard* card = node ? node->GetComponent<HouseAdCard>() : nullptr;
    if (!card) {
        engine::Log::Error(std::string("template \"") + kCardTemplate + "\" gives no HouseAdCard; no ad shown");
        if (node) engine::GameObject::Destroy(node);
        return false;
    }
    // Above every scene switch: a card open while the scene changes stays until it is closed.
    engine::GameObject::DontDestroyOnLoad(node);
    node->SetActive(true);
    // The events are read when the card closes: a later Initialize is the one that hears it.
    card->Begin(rewarded, [this, rewarded](bool watchedToEnd) {
        if (!rewarded) {
            if (events_.interstitialClosed) events_.interstitialClosed();
            return;
        }
        if (watchedToEnd && events_.rewarded) events_.rewarded(kRewardAmount, "coins");
        if (events_.rewardedClosed) events_.rewardedClosed();
    });
    return true;
}

}  // namespace zk
