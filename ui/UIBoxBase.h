#pragma once
// The base of every screen box: remembers the module that was current when it opened, collects its
// buttons for key navigation, and runs its show/hide movement when it carries a UIBoxTween.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/UIBase.h"
#include "foundation/UISceneModuleType.h"

namespace engine {
class ComponentRegistry;
class UIButton;
}

namespace zk {

class UIManagerBase;

class UIBoxBase : public UIBase {
public:
    // Written only by the module managers.
    UISceneModuleType preBoxType = UISceneModuleType::MainInterface;
    // The box's enabled buttons (those with a collider that is switched on).
    std::vector<engine::Handle<engine::UIButton>> BoxAllButtonList;

    void Init() override;
    // Activates the node and starts the entry movement.
    void Show() override;
    // Starts the exit movement (which deactivates the node at its end); a box without a UIBoxTween
    // moves itself out of view.
    void Hide() override;
    void Back() override {}

    // The named click handlers this box offers the buttons of its template ("handler" field).
    using Handlers = std::map<std::string, std::function<void()>>;
    virtual void RegisterHandlers(Handlers& /*handlers*/) {}
    // Binds every button's named handler (when bind is true) and returns one line for each name
    // this box does not offer; Init logs those lines, the template check reads them.
    std::vector<std::string> BindHandlers(bool bind);

    // The module this box was created for, and the manager that owns it; set at creation.
    UISceneModuleType moduleType = UISceneModuleType::MainInterface;
    engine::Handle<UIManagerBase> manager;
    UIManagerBase* Manager() const;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
