#pragma once
// The quit box the back key opens on the main menu: confirming saves both records, then quits.
#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace zk {

class ExitGameControllor : public engine::SingleInstance<ExitGameControllor, UIBoxBase> {
public:
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void RegisterHandlers(Handlers& handlers) override;

    void CancelOnClick();
    void SureOnClick();

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
