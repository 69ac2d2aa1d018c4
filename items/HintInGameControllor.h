#pragma once
// The end banner of a race: the win or loss picture with its effects, shown for a few seconds,
// then hidden, handing over to the results through its callback.
#include "engine/core/SingleInstance.h"
#include <functional>

#include "ui/UIBoxBase.h"

namespace engine {
class UIParticle;
}

namespace zk {

class HintInGameControllor : public engine::SingleInstance<HintInGameControllor, UIBoxBase> {
public:
    enum class HintType : int { RoleRelay = 0, DeadFly = 1, Win = 2, Fail = 3 };

    std::function<void()> HideHintTextEvent;
    engine::Handle<engine::UIParticle> psHint;
    engine::Handle<engine::UIParticle> psWin;
    engine::Handle<engine::UIParticle> psLihua;
    engine::Handle<engine::GameObject> failGO;
    float modelDelayHideTime = 2.0f;

    void Init() override;
    void InitData(HintType type, std::function<void()> callBack);
    void Show() override;
    // Hides the banner and runs the callback, once per showing.
    void Hide() override;
    void Back() override { Hide(); }

    bool isShowing() const { return showing_; }

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Routine HideHintIE();
    engine::Routine IEPlayLihua(float delay);

    bool showing_ = false;
    float lihuaDelay_ = -1.0f;  // fireworks due after this many seconds of the next showing
};

}  // namespace zk
