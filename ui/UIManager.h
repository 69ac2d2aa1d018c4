#pragma once
// The module manager of the menu scene: creates every menu box at its start and opens and closes
// them. Both ready flags rise once the boxes of the first screen exist.
#include "ui/UIManagerBase.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class UIManager : public UIManagerBase {
public:
    static UIManager* Instance() { return Slot().Get(); }
    void Awake() override;
    void Start() override;

    static const std::vector<BoxPlan>& Plan();
    static void Register(engine::ComponentRegistry& r);

protected:
    const std::vector<BoxPlan>& CreationPlan() const override { return Plan(); }
    void RaiseReadyFlags() override;

private:
    static engine::Handle<UIManager>& Slot() {
        static engine::Handle<UIManager> slot;
        return slot;
    }
};

}  // namespace zk
