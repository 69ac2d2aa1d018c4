#pragma once
// The daily sign-in box: a seven-day cycle whose next day opens 24 h after the last sign-in and
// whose streak is lost 48 h after it. Signing in grants the day's reward at once and shows it in
// the reward box.
#include "engine/core/Clock.h"
#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace zk {

class PlayerData;
class SignInItem;

class SignInControllor : public engine::SingleInstance<SignInControllor, UIBoxBase> {
public:
    // Where the cycle stands at a moment, from the record.
    struct State {
        bool isSignIn = false;  // taken within the last 24 h
        int signInCount = 0;    // days signed in the current cycle (0 when it starts again)
        float deltaDay = 0;     // days since the last sign-in, with fraction
    };
    // An unreadable or missing last date reads as no sign-in yet. A date ahead of the clock
    // (set back) counts as taken, so turning the clock back cannot sign in twice.
    static State ReadState(PlayerData& player, const engine::DateTime& now);
    // The cycle day a sign-in in this state takes: the next day 24 h to 48 h after the last one,
    // else day 1.
    static int NextDay(const State& state) {
        return state.deltaDay >= 1 && state.deltaDay <= 2 ? state.signInCount + 1 : 1;
    }
    // Brings GlobalConst::IsSignIn up to the clock; true while today's sign-in is still open.
    static bool SignInAvailable();
    // For the main menu's badge: 1 while today's sign-in is open, else 0.
    static int GetSignInBadgeCount() { return SignInAvailable() ? 1 : 0; }

    engine::DateTime nowTime;
    int SignInCount = 0;
    float DeltaDay = 0;

    engine::Handle<engine::GameObject> goSignInButton;
    engine::Handle<engine::GameObject> goCloseButton;
    engine::Handle<engine::UILabel> SignInBtnText;
    engine::Handle<SignInItem> toDaySignInItem;
    engine::Handle<SignInItem> nextDaySignInItem;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void RegisterHandlers(Handlers& handlers) override;

    void InitData();
    void SignInOnClick();
    void CloseOnClick();
    // The reward box was closed: today's card shows it taken.
    void SetSignIn();

    static void Register(engine::ComponentRegistry& r);

private:
    // Algorithm of the cycle state at the clock's now.
    void ReadNow();
    void ShowButtons();
};

}  // namespace zk
