#pragma once
// The pause box: opening it freezes the race; continue (or the back key) closes it into the resume
// countdown, restart reloads the race for one stamina, the menu button abandons the race.
#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace zk {

class GamePauseControllor : public engine::SingleInstance<GamePauseControllor, UIBoxBase> {
public:
    void Init() override;
    void RegisterHandlers(Handlers& handlers) override;
    void Show() override;
    void Hide() override;
    void Back() override;

    void ContinueBtnOnClick();
    void RestartBtnOnClick();
    void BackMainUIBtnOnClick();

    // Open and holding the race paused.
    bool IsHolding() const { return holding_; }

    static void Register(engine::ComponentRegistry& r);

private:
    void CloseBox();

    bool holding_ = false;
};

}  // namespace zk
