#pragma once
// The module manager of the menu scene: creates every menu box at its start and opens and closes
// them. Both ready flags rise once the boxes of the first screen exist.
#include "engine/core/SingleInstance.h"
#include "ui/UIManagerBase.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class UIManager : public engine::SingleInstance<UIManager, UIManagerBase> {
public:
    void Start() override;

    static const std::vector<BoxPlan>& Plan();
    static void Register(engine::ComponentRegistry& r);

protected:
    const std::vector<BoxPlan>& CreationPlan() const override { return Plan(); }
    void RaiseReadyFlags() override;
};

}  // namespace zk
