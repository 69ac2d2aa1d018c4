#pragma once
// The ad network as the game sees it: a banner, an interstitial and a rewarded video, each loaded
// on request and reported back through the events. Events arrive on the main thread.
#include <functional>
#include <memory>
#include <string>

namespace zk {

class AdService {
public:
    struct Events {
        std::function<void()> interstitialClosed;
        std::function<void(int amount, const std::string& type)> rewarded;
        std::function<void()> rewardedClosed;
        std::function<void(const std::string& message)> failedToLoad;
    };

    virtual ~AdService() = default;
    virtual void Initialize(const std::string& appId, Events events) = 0;
    virtual void RequestBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner() = 0;
    virtual void RequestInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void RequestRewardedVideo(const std::string& unitId) = 0;
    virtual bool IsRewardedVideoLoaded() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // The service in use: the installed one, else the desktop's house ads.
    static AdService& Current();
    // Replaces the service (nullptr: back to the house ads).
    static void Install(std::unique_ptr<AdService> service);
};

// A network with nothing to show: every request fails to load. The game plays on without ads.
class NoFillAdService : public AdService {
public:
    void Initialize(const std::string&, Events events) override { events_ = std::move(events); }
    void RequestBanner(const std::string&) override { Fail(); }
    void DestroyBanner() override {}
    void RequestInterstitial(const std::string&) override { Fail(); }
    bool IsInterstitialLoaded() const override { return false; }
    void ShowInterstitial() override {}
    void RequestRewardedVideo(const std::string&) override { Fail(); }
    bool IsRewardedVideoLoaded() const override { return false; }
    void ShowRewardedVideo() override {}

private:
    void Fail() {
        if (events_.failedToLoad) events_.failedToLoad("no fill");
    }
    Events events_;
};

}  // namespace zk
