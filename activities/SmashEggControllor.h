#pragma once
// The smash egg: one free hit after each countdown, up to a daily number. The prize is drawn and
// paid the moment the hit is taken, so closing the box during the hammer's swing loses nothing.
#include <optional>
#include <string>
#include <vector>

#include "activities/ActivityBox.h"
#include "activities/ActivityTables.h"

namespace zk {

class SmashEggControllor : public ActivityBox {
public:
    static constexpr float kHitToBreak = 1.5f;   // hammer swing, then the egg breaks
    static constexpr float kBreakToWhole = 2.0f;
    static SmashEggControllor* Instance();

    bool isCanSmash = false;
    bool isSmashing = false;
    int leftSecond = 0, intervalSecond = 0, TotalTime = 0, leftUseTime = 0;
    std::vector<float> probabiliryList;
    std::vector<AwardItemStruct> itemList;
    int rewardIndex = 0;

    void Init() override;
    void Show() override;
    void Back() override;
    void Update() override;
    // A box closed mid-swing ends the swing; the prize it paid waits for the next opening.
    void OnDisable() override;
    void RegisterHandlers(Handlers& handlers) override;

    void SetData();
    void InitTimeRecover();
    void SetCanSmash(bool can);
    void SmashEggOnCick();
    int BadgeCount() const { return isCanSmash ? 1 : 0; }

    static void Register(engine::ComponentRegistry& r);

private:
    void GetReward();
    void ShowAward();
    void GetPhoneNumber();
    void SendInfo(int index);

    float effectTime_ = -1.0f;
    // The paid prize waiting to be shown in the award box.
    std::optional<int> pendingAward_;
};

}  // namespace zk
