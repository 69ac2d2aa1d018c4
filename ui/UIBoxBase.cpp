/*
 * Gives each screen box its shared opening steps. Init asks the derived box for its named
 * handlers, attaches them to the template's buttons, then collects the reachable buttons and
 * registers them for key navigation. Show and Hide pass the movement on to a UIBoxTween if the
 * node has one.
 */
#include "ui/UIBoxBase.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIBoxTween.h"
#include "ui/UIManagerBase.h"

namespace zk {

std::vector<std::string> UIBoxBase::BindHandlers(bool bind) {
    Handlers handlers;
    RegisterHandlers(handlers);
    std::vector<std::string> problems;
    const std::string root = gameObject()->transform().Path();
    for (engine::UIButton* button : gameObject()->GetComponentsInChildren<engine::UIButton>(true)) {
        // A button without a handler name is allowed and is not reported.
        if (button->handler.empty()) continue;
        auto it = handlers.find(button->handler);
        if (it == handlers.end()) {
            std::string path = button->transform().Path();
            // Makes the path relative to the box: under root A/Box, A/Box/Top/Close becomes
            // Top/Close. The added slash keeps A/Box2 from matching.
            if (path.rfind(root + "/", 0) == 0) path = path.substr(root.size() + 1);
            problems.push_back("template " + gameObject()->name() + ": button " + path + " names handler \"" +
                               button->handler + "\", which its box does not have");
            continue;
        }
        if (bind) button->onClick.Add(it->second);
    }
    return problems;
}

void UIBoxBase::Init() {
    for (const std::string& problem : BindHandlers(true)) engine::Log::Error(problem);
    BoxAllButtonList.clear();
    for (engine::UIButton* button : gameObject()->GetComponentsInChildren<engine::UIButton>(true))
        BoxAllButtonList.emplace_back(button);
    // Buttons that a touch cannot reach are no use to key navigation either.
    for (auto it = BoxAllButtonList.end(); it != BoxAllButtonList.begin();) {
        // Walking backwards keeps erase simple: it returns the element after the erased one,
        // already checked, and the next step moves to the one before.
        --it;
        engine::UIBoxCollider* collider = (*it)->collider();
        if (!collider || !collider->enabled()) it = BoxAllButtonList.erase(it);
    }
    // The layer number becomes a single-bit mask: layer 5 gives 32.
    PublicSceneObject::Instance().RegisterBoxAllButton(BoxAllButtonList, 1 << gameObject()->layer());
}

void UIBoxBase::Show() {
    gameObject()->SetActive(true);
    if (UIBoxTween* tween = GetComponent<UIBoxTween>()) tween->ShowUIBoxTween();
}

void UIBoxBase::Hide() {
    if (UIBoxTween* tween = GetComponent<UIBoxTween>()) tween->HideUIBoxTween();
}

UIManagerBase* UIBoxBase::Manager() const { return manager.Get(); }

void UIBoxBase::Register(engine::ComponentRegistry& r) { r.Add<UIBoxBase>("UIBoxBase"); }

}  // namespace zk
