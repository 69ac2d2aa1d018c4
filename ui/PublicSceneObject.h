#pragma once
// The process-wide object that survives every scene switch: it delivers the back key to the
// scene's module manager, keeps the buttons each input layer offers, and lets the arrow keys and
// Enter (a gamepad's d-pad and south button arrive as those) move a focus between the buttons of
// the touchable layer and press the focused one.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/MonoSingletonBase.h"
#include "ui/FocusGrid.h"
#include "ui/FocusPoint.h"

namespace engine {
class Scene;
class UIButton;
}

namespace zk {

// Navigation commands; Back, Attack and Jump have no key.
enum class KeyOrder : int { Up = 0, Down = 1, LeftDown = 2, LeftUp = 3, RightDown = 4, RightUp = 5, Enter = 6, Back = 7, Attack = 8, Jump = 9 };

class PublicSceneObject : public MonoSingletonBase<PublicSceneObject> {
public:
    using AndroidBackKeyEventHandler = std::function<void()>;
    using ButtonList = std::vector<engine::Handle<engine::UIButton>>;

    // Seconds a new layer's screen gets to switch its buttons on before the grid is built.
    static constexpr float kLayerSettleSeconds = 0.1f;
    // Seconds before buttons joining another screen's layer become navigable.
    static constexpr float kJoinSeconds = 0.5f;
    // Further looks, kLayerSettleSeconds apart, while a new layer has no button a touch reaches.
    static constexpr int kSettleRetries = 10;
    // The focus search's routine key, short enough to need no memory of its own: the search
    // starts again at every layer change, mid-race too.
    static constexpr const char* kFocusDelayKey = "FocusPointDelay";

    // Keeps the object across scenes and applies the display settings.
    void Init() override;
    void Update() override;
    // Leaving saves what the player has, as going to the background does.
    void OnDisable() override;
    // The window lost its focus or was minimised (true), or came back (false).
    void OnApplicationPause(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }
    // Drops every registered handle whose button is gone (a scene was unloaded).
    void ForgetDeadButtons();

    bool IsReceiveAndroidBackKeyEvent() const { return isReceiveAndroidBackKeyEvent; }
    void SetIsReceiveAndroidBackKeyEvent(bool on) { isReceiveAndroidBackKeyEvent = on; }

    void AddAndroidBackKeyEvent(AndroidBackKeyEventHandler handler) { backHandlers_.push_back(std::move(handler)); }
    void ClearAndroidBackKeyEvent() { backHandlers_.clear(); }
    int AndroidBackKeyEventCount() const { return static_cast<int>(backHandlers_.size()); }
    // What the back key does when delivery is on.
    void RaiseAndroidBackKeyEvent();

    // The buttons key navigation may focus while a layer mask is touchable; entries stay for good.
    void RegisterBoxAllButton(const ButtonList& buttons, int layerMask);
    const ButtonList* RegisteredButtons(int layerMask) const;
    // A UI camera's touch mask changed: the focus goes, and the new layer's buttons are gathered
    // once its screen has settled.
    void ChangeLayerEvent(int layerMask);
    // Buttons of a bar that moved onto another screen's layer join the navigable set.
    void AddButtonToSelectList(const ButtonList& buttons);

    // One navigation command, as the keys produce them.
    void HandleKeyOrder(KeyOrder order);
    // Rebuilds the grid from the navigable buttons. With focus, the cursor follows the focused
    // button; without, the screen's primary button (or the last placed one) takes the focus.
    void PlaceBtnToGrid(bool focus);
    // Moves the focus one step: (±1, 0) horizontally, (0, ±1) vertically (+1 is up).
    void SelectNextBtn(int xInc, int yInc);
    // The next button of the navigable list after the focused one, wrapping.
    void SelectNextBtnInList();

    const ButtonList& CurSelectBtnList() const { return curSelectBtnList_; }
    const FocusGrid& Grid() const { return btnPlaceGrid_; }
    FocusCell Cursor() const { return {x, y}; }
    // The race runs (its scene, not paused, not won): arrows steer instead of moving the focus.
    static bool IsPlayingGame();

    bool isReceiveAndroidBackKeyEvent = false;
    bool initialised = false;
    FocusPoint focusPoint;
    int x = 0;
    int y = 0;

private:
    void GatherLayerButtons(int layerMask);
    void ShowGatheredButtons();
    engine::Routine DelayShowFocusPoint(int layerMask);
    engine::Routine JoinSelectList(ButtonList buttons);

    std::vector<AndroidBackKeyEventHandler> backHandlers_;
    std::vector<std::pair<int, ButtonList>> layerBtnDic_;
    ButtonList curSelectBtnList_;
    FocusGrid btnPlaceGrid_;
    bool applicationPaused_ = false;
    const engine::Scene* lastScene_ = nullptr;
};

}  // namespace zk
