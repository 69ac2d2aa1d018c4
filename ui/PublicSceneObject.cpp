#include "ui/PublicSceneObject.h"

#include "engine/core/Input.h"
#include "ui/QualitySetting.h"

namespace zk {

void PublicSceneObject::Init() {
    engine::GameObject* root = gameObject();
    if (root->transform().parent()) root->transform().SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(root);
    QualitySetting::Init();
    initialised = true;
}

void PublicSceneObject::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    if (!isReceiveAndroidBackKeyEvent) return;
    RaiseAndroidBackKeyEvent();
}

void PublicSceneObject::RaiseAndroidBackKeyEvent() {
    // A handler may clear or re-register the handlers (a box opening a scene load).
    const auto handlers = backHandlers_;
    for (const auto& handler : handlers) handler();
}

void PublicSceneObject::RegisterBoxAllButton(const std::vector<engine::Handle<engine::UIButton>>& buttons,
                                             int layerMask) {
    for (auto& [mask, list] : layerBtnDic_) {
        if (mask != layerMask) continue;
        list.insert(list.end(), buttons.begin(), buttons.end());
        return;
    }
    layerBtnDic_.emplace_back(layerMask, buttons);
}

const std::vector<engine::Handle<engine::UIButton>>* PublicSceneObject::RegisteredButtons(int layerMask) const {
    for (const auto& [mask, list] : layerBtnDic_)
        if (mask == layerMask) return &list;
    return nullptr;
}

void PublicSceneObject::ChangeLayerEvent(int /*layerMask*/) {}

}  // namespace zk
