#pragma once
// The process-wide object that survives every scene switch: it delivers the back key to the
// scene's module manager and keeps the buttons each input layer offers. Key navigation between
// buttons arrives with the focus work; this keeps what start-up and the module managers call.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/MonoSingletonBase.h"

namespace engine {
class UIButton;
}

namespace zk {

class PublicSceneObject : public MonoSingletonBase<PublicSceneObject> {
public:
    using AndroidBackKeyEventHandler = std::function<void()>;

    // Keeps the object across scenes and applies the display settings.
    void Init() override;
    void Update() override;

    bool IsReceiveAndroidBackKeyEvent() const { return isReceiveAndroidBackKeyEvent; }
    void SetIsReceiveAndroidBackKeyEvent(bool on) { isReceiveAndroidBackKeyEvent = on; }

    void AddAndroidBackKeyEvent(AndroidBackKeyEventHandler handler) { backHandlers_.push_back(std::move(handler)); }
    void ClearAndroidBackKeyEvent() { backHandlers_.clear(); }
    int AndroidBackKeyEventCount() const { return static_cast<int>(backHandlers_.size()); }
    // What the back key does when delivery is on.
    void RaiseAndroidBackKeyEvent();

    // The buttons key navigation may focus while a layer mask is touchable; entries stay for good.
    void RegisterBoxAllButton(const std::vector<engine::Handle<engine::UIButton>>& buttons, int layerMask);
    const std::vector<engine::Handle<engine::UIButton>>* RegisteredButtons(int layerMask) const;
    // A UI camera's touch mask changed; focus navigation rebuilds its grid here.
    void ChangeLayerEvent(int layerMask);

    bool isReceiveAndroidBackKeyEvent = false;
    bool initialised = false;

private:
    std::vector<AndroidBackKeyEventHandler> backHandlers_;
    std::vector<std::pair<int, std::vector<engine::Handle<engine::UIButton>>>> layerBtnDic_;
};

}  // namespace zk
