#pragma once
// The stamina shop: three offers from the shop table, each selling stamina for coins or jewels.
#include <vector>

#include "engine/core/SingleInstance.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
}

namespace zk {

class StrengthItem;

class StrengthControllor : public engine::SingleInstance<StrengthControllor, UIBoxBase> {
public:
    static constexpr const char* kPoolName = "UIItemsPool";
    static constexpr const char* kItemTemplate = "UIItems/StrengthItem";

    engine::Handle<engine::GameObject> ItemContainer;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void RegisterHandlers(Handlers& handlers) override;

    void InitData();
    void CloseButtonOnClick();
    const std::vector<engine::Handle<StrengthItem>>& Items() const { return items_; }

    static void Register(engine::ComponentRegistry& r);

private:
    std::vector<engine::Handle<StrengthItem>> items_;
};

}  // namespace zk
