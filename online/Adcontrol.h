#pragma once
// The game's ads: a banner at the bottom of races, an interstitial when a race ends, and a
// rewarded video that pays 1000 coins. One per process; nothing is requested before consent.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class Adcontrol : public engine::Component {
public:
    static constexpr int kRewardCoins = 1000;

    // Settings of the scene object.
    std::string AppID;
    std::string BannerID;
    std::string InterstitialID;
    std::string VideoAd;
    bool ActivateVideoAd = false;

    static Adcontrol* instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void RequestBanner();
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void ShowAds();
    bool Started() const { return started_; }

    static void Register(engine::ComponentRegistry& r);

private:
    void StartService();
    void HandleRewardBasedVideoRewarded(int amount, const std::string& type);

    bool started_ = false;
};

}  // namespace zk
