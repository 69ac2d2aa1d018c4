/*
 * Runs a countdown on a card and hands the outcome to one callback. Begin stores the callback and
 * starts the routine, which lowers remaining_ once a second; the label text and the watched result
 * both come from that counter. Close and OnDestroy both end in Report, and whichever comes first
 * uses up the callback.
 */
#include "online/HouseAdCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "sound/AudioManger.h"

namespace zk {

void HouseAdCard::Start() {
    if (closeButton) {
        // The listener holds a handle, checked at each click, instead of a bare pointer to a card
        // that may be gone.
        engine::Handle<HouseAdCard> self(this);
        closeButton->onClick.Add([self] {
            AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::CloseBtClick);
            if (HouseAdCard* card = self.Get()) card->Close();
        });
    }
}

void HouseAdCard::Begin(bool rewarded, std::function<void(bool)> closed) {
    rewarded_ = rewarded;
    closed_ = std::move(closed);
    // Rounds up to whole ticks: 4.2 seconds counts down from 5, while 0 counts as watched at once.
    remaining_ = static_cast<int>(std::ceil(seconds));
    if (offerLabel)
        offerLabel->SetText(rewarded ? "Watch to the end for 1000 coins" : "Thanks for playing Zephon Kart");
    ShowRemaining();
    StartRoutine(IECountdown(), "IECountdown");
}

engine::Routine HouseAdCard::IECountdown() {
    while (remaining_ > 0) {
        co_await engine::Seconds(1.0f);
        --remaining_;
        ShowRemaining();
    }
}

void HouseAdCard::ShowRemaining() {
    if (!countdownLabel) return;
    if (remaining_ > 0)
        countdownLabel->SetText((rewarded_ ? "Reward in " : "Closes in ") + std::to_string(remaining_));
    else
        countdownLabel->SetText(rewarded_ ? "1000 coins earned: close to collect" : "Tap close to go on");
}

void HouseAdCard::Close() {
    Report();
    engine::GameObject::Destroy(gameObject());
}

void HouseAdCard::OnDestroy() {
    // A scene switch under the card closes it too; the ad service must hear of it either way.
    Report();
}

void HouseAdCard::Report() {
    if (!closed_) return;
    const auto closed = std::move(closed_);
    // Cleared before the call, so a callback that leads back into Report finds nothing left to
    // run.
    closed_ = nullptr;
    closed(WatchedToEnd());
}

void HouseAdCard::Register(engine::ComponentRegistry& r) {
    r.Add<HouseAdCard>("HouseAdCard")
        .Field("seconds", &HouseAdCard::seconds)
        .Field("countdownLabel", &HouseAdCard::countdownLabel)
        .Field("offerLabel", &HouseAdCard::offerLabel)
        .Field("closeButton", &HouseAdCard::closeButton);
}

}  // namespace zk
