#include "ui/UIBoxBase.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIBoxTween.h"
#include "ui/UIManagerBase.h"

namespace zk {

void UIBoxBase::Init() {
    BoxAllButtonList.clear();
    for (engine::UIButton* button : gameObject()->GetComponentsInChildren<engine::UIButton>(true))
        BoxAllButtonList.emplace_back(button);
    // Buttons that a touch cannot reach are no use to key navigation either.
    for (auto it = BoxAllButtonList.end(); it != BoxAllButtonList.begin();) {
        --it;
        engine::UIBoxCollider* collider = (*it)->collider();
        if (!collider || !collider->enabled()) it = BoxAllButtonList.erase(it);
    }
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
