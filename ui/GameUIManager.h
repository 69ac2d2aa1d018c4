#pragma once
// The module manager of the race scene: the race lifecycle starts it (Init); the HUD's boxes come
// first, then the input-ready flag rises, then the in-race dialogs.
#include "engine/core/SingleInstance.h"
#include "ui/UIManagerBase.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class GameUIManager : public engine::SingleInstance<GameUIManager, UIManagerBase> {
public:
    // Once, when the race scene starts; a second call does nothing.
    void Init();
    bool initialised() const { return initialised_; }

    static const std::vector<BoxPlan>& Plan();
    static void Register(engine::ComponentRegistry& r);

protected:
    const std::vector<BoxPlan>& CreationPlan() const override { return Plan(); }
    void RaiseReadyFlags() override;
    bool ResetBoxPosition() const override { return true; }

private:
    bool initialised_ = false;
};

}  // namespace zk
