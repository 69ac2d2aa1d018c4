#pragma once
// The desktop's ads: no network, only the game's own cards. The interstitial and the rewarded
// video are a full-screen card promoting the game's features with a short countdown; the banner
// is a strip at the bottom of the scene it was requested in, and goes with that scene.
#include "engine/core/Object.h"
#include "online/AdService.h"

namespace engine {
class GameObject;
}

namespace zk {

class HouseAdService : public AdService {
public:
    static constexpr const char* kCardTemplate = "UIScene/HouseAd";
    static constexpr const char* kBannerTemplate = "UIScene/HouseBanner";
    static constexpr int kRewardAmount = 1000;

    void Initialize(const std::string& appId, Events events) override;
    void RequestBanner(const std::string& unitId) override;
    void DestroyBanner() override;
    void RequestInterstitial(const std::string& unitId) override;
    bool IsInterstitialLoaded() const override { return interstitialLoaded_; }
    void ShowInterstitial() override;
    void RequestRewardedVideo(const std::string& unitId) override;
    bool IsRewardedVideoLoaded() const override { return rewardedLoaded_; }
    void ShowRewardedVideo() override;

private:
    bool ShowCard(bool rewarded);

    Events events_;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    engine::Handle<engine::GameObject> banner_;
};

}  // namespace zk
