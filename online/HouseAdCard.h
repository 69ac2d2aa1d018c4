#pragma once
// The full-screen house ad: a card promoting the game's own features, with a countdown. A
// rewarded card is watched to its end when the countdown has run out before it is closed.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class UIButton;
class UILabel;
}  // namespace engine

namespace zk {

class HouseAdCard : public engine::Component {
public:
    float seconds = 5.0f;  // set from the template
    engine::Handle<engine::UILabel> countdownLabel;
    engine::Handle<engine::UILabel> offerLabel;
    engine::Handle<engine::UIButton> closeButton;

    // Starts the countdown; `closed` runs once, with whether the card was watched to its end.
    void Begin(bool rewarded, std::function<void(bool watchedToEnd)> closed);
    // The close button: the card goes and reports.
    void Close();
    bool WatchedToEnd() const { return remaining_ <= 0; }

    void Start() override;
    void OnDestroy() override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine IECountdown();
    void ShowRemaining();
    void Report();

    bool rewarded_ = false;
    int remaining_ = 0;
    std::function<void(bool)> closed_;
};

}  // namespace zk
