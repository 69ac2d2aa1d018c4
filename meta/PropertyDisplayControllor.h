#pragma once
// The currency bar over the menus and the race: stamina with the time to its next point, coins
// and jewels. It keeps stamina coming back while the game runs (and brings it up to date when it
// starts), and counts coin and jewel changes up or down to the new value.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "player/Stamina.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
}

namespace zk {

class PropertyDisplayControllor : public engine::SingleInstance<PropertyDisplayControllor, UIBoxBase> {
public:
    static constexpr float kChangeSeconds = 1.0f;

    // The stamina rules' own figures, so the bar cannot disagree with them.
    static constexpr int recoverTime = Stamina::kRecoverSeconds;
    static constexpr int addStrengthEachTime = 1;
    static constexpr int strengthRecoverLimit = Stamina::kRecoverLimit;
    int countDownTime = 0;
    int strengthCount = 0, coinCount = 0, jewelCount = 0;

    engine::Handle<engine::UILabel> StrengthCountText;
    engine::Handle<engine::UILabel> StrengthRecoverCountTimeText;
    engine::Handle<engine::UILabel> CoinCountText;
    engine::Handle<engine::UILabel> JewelCountText;

    // Raised after coins or jewels change, for the screens whose badges depend on money.
    engine::Event<> MoneyChanged;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override {}
    void OnEnable() override;
    void OnDisable() override;
    void RegisterHandlers(Handlers& handlers) override;

    void InitData();
    // Brings stamina up to date with the clock and (re)starts or stops the countdown.
    void InitStrengthRecover();
    void ChangeStrength(int strength);
    void ChangeCoin(int coin);
    void ChangeJewel(int jewel);
    void AddStrengthOnClick();
    // Moves the bar to the render layer of the screen on top, so it shows over the screens that
    // show money; the screens call it as they open and close.
    void ChangeLayer();
    static constexpr int kMenuLayer = 5;

    // The countdown as shown: minutes, a colon and two-digit seconds.
    static std::string CountDownText(int seconds);

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine StrengthRecoverCountDown();
    void ShowCountDown();
    // A change told by the record: the first point below full starts its countdown now.
    void OnStrengthChanged(int strength);
    void CountTo(const engine::Handle<engine::UILabel>& label, int value, const char* id);

    int coinToken_ = 0, jewelToken_ = 0, strengthToken_ = 0;
};

}  // namespace zk
