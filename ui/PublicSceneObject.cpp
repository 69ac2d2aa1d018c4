#include "ui/PublicSceneObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/TimeManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITouch.h"
#include "player/ExchangeActivityData.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "ui/QualitySetting.h"
#include "ui/UIGuideControllor.h"

namespace zk {

namespace {

bool IsLive(const engine::UIButton* button) { return button && button->gameObject()->activeInHierarchy(); }

// Drops the handles of buttons that are gone (their box was destroyed with its scene).
void DropDead(PublicSceneObject::ButtonList& list) {
    std::erase_if(list, [](const auto& handle) { return handle.Get() == nullptr; });
}

// Saves the records that are loaded; one never read has nothing new to keep.
void SaveRecords() {
    if (PlayerData::HasInstance()) PlayerData::Instance().SaveData();
    if (ExchangeActivityData::HasInstance()) ExchangeActivityData::Instance().SaveData();
}

}  // namespace

void PublicSceneObject::Init() {
    engine::GameObject* root = gameObject();
    if (root->transform().parent()) root->transform().SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(root);
    QualitySetting::Init();
    initialised = true;
}

void PublicSceneObject::Update() {
    using engine::Input;
    using engine::Key;
    // A scene switch destroyed the old scene's boxes: their buttons leave the registry.
    const engine::Scene* scene = engine::Runtime::Current().scenes().ActiveScene();
    if (scene != lastScene_) {
        lastScene_ = scene;
        ForgetDeadButtons();
    }
    if (Input::ApplicationPauseChanged()) OnApplicationPause(Input::ApplicationPaused());
    // In a race the east button fires the held power-up; everywhere else it is back. Asked only
    // when the button is down: nothing above changes whether a race runs.
    auto racing = [] { return TimeManager::isRaceRunning && TimeManager::isRaceRunning(); };
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::PadBack) || (Input::GetKeyDown(Key::PadEast) && !racing())) {
        // While delivery is off (a scene is loading) no key of this frame may act.
        if (!isReceiveAndroidBackKeyEvent) return;
        RaiseAndroidBackKeyEvent();
    }
    if (Input::GetKeyDown(Key::Enter)) HandleKeyOrder(KeyOrder::Enter);
    if (Input::GetKeyDown(Key::Left)) HandleKeyOrder(KeyOrder::LeftDown);
    if (Input::GetKeyUp(Key::Left)) HandleKeyOrder(KeyOrder::LeftUp);
    if (Input::GetKeyDown(Key::Right)) HandleKeyOrder(KeyOrder::RightDown);
    if (Input::GetKeyUp(Key::Right)) HandleKeyOrder(KeyOrder::RightUp);
    if (Input::GetKeyDown(Key::Up)) HandleKeyOrder(KeyOrder::Up);
    if (Input::GetKeyDown(Key::Down)) HandleKeyOrder(KeyOrder::Down);
}

void PublicSceneObject::OnApplicationPause(bool paused) {
    applicationPaused_ = paused;
    if (paused) SaveRecords();
}

void PublicSceneObject::OnDisable() { SaveRecords(); }

void PublicSceneObject::RaiseAndroidBackKeyEvent() {
    // A handler may clear or re-register the handlers (a box opening a scene load).
    const auto handlers = backHandlers_;
    for (const auto& handler : handlers) handler();
}

bool PublicSceneObject::IsPlayingGame() {
    if (GlobalConst::SceneName != SceneType::GameScene) return false;
    const GameData* data = GameData::Instance();
    return data && !data->IsPause() && !data->IsWin;
}

void PublicSceneObject::HandleKeyOrder(KeyOrder order) {
    // The race HUD reads the arrows itself to steer, so during a race only Enter and Down act here.
    const bool racing = IsPlayingGame();
    // While a tutorial step points at the power-up or a steering button, that arrow presses its copy.
    auto guideCheck = [this](UIGuideType step) {
        if (UIGuideControllor::StepShows(step)) focusPoint.OnClick();
    };
    switch (order) {
        case KeyOrder::Up:
            guideCheck(UIGuideType::GamePlayerUIUseCurPropGuide);
            if (!racing) SelectNextBtn(0, +1);
            break;
        case KeyOrder::Down:
            if (racing) SelectNextBtnInList();
            else SelectNextBtn(0, -1);
            break;
        case KeyOrder::LeftDown:
            guideCheck(UIGuideType::GamePlayerUILeftGuide);
            if (!racing) SelectNextBtn(-1, 0);
            break;
        case KeyOrder::RightDown:
            guideCheck(UIGuideType::GamePlayerUIRightGuide);
            if (!racing) SelectNextBtn(+1, 0);
            break;
        case KeyOrder::Enter:
            focusPoint.OnClick();
            break;
        case KeyOrder::LeftUp:
        case KeyOrder::RightUp:
        case KeyOrder::Back:
        case KeyOrder::Attack:
        case KeyOrder::Jump:
            break;
    }
}

void PublicSceneObject::RegisterBoxAllButton(const ButtonList& buttons, int layerMask) {
    // Boxes of scenes left behind register nothing again; their handles are dropped here.
    ForgetDeadButtons();
    for (auto& [mask, list] : layerBtnDic_) {
        if (mask != layerMask) continue;
        list.insert(list.end(), buttons.begin(), buttons.end());
        return;
    }
    layerBtnDic_.emplace_back(layerMask, buttons);
}

void PublicSceneObject::ForgetDeadButtons() {
    for (auto& entry : layerBtnDic_) DropDead(entry.second);
    std::erase_if(layerBtnDic_, [](const auto& entry) { return entry.second.empty(); });
    DropDead(curSelectBtnList_);
    btnPlaceGrid_.Clear();
    if (!focusPoint.curFocusItem()) focusPoint.RemoveFocusItem();
}

const PublicSceneObject::ButtonList* PublicSceneObject::RegisteredButtons(int layerMask) const {
    for (const auto& [mask, list] : layerBtnDic_)
        if (mask == layerMask) return &list;
    return nullptr;
}

void PublicSceneObject::ChangeLayerEvent(int layerMask) {
    StopRoutine(kFocusDelayKey);
    focusPoint.RemoveFocusItem();
    // Boxes register under their own layer's bit; a touch mask may hold several layers.
    const bool anyRegistered = std::any_of(layerBtnDic_.begin(), layerBtnDic_.end(),
                                           [layerMask](const auto& entry) { return (entry.first & layerMask) != 0; });
    if (layerMask != 0 && anyRegistered) StartRoutine(DelayShowFocusPoint(layerMask), kFocusDelayKey);
}

engine::Routine PublicSceneObject::DelayShowFocusPoint(int layerMask) {
    co_await engine::Seconds(kLayerSettleSeconds);
    GatherLayerButtons(layerMask);
    ShowGatheredButtons();
    // A box still sliding in from off screen has nothing a touch could reach yet: look again.
    for (int tries = 0; tries < kSettleRetries && !focusPoint.curFocusItem() && !curSelectBtnList_.empty(); ++tries) {
        co_await engine::Seconds(kLayerSettleSeconds);
        ShowGatheredButtons();
    }
}

void PublicSceneObject::AddButtonToSelectList(const ButtonList& buttons) { StartRoutine(JoinSelectList(buttons)); }

engine::Routine PublicSceneObject::JoinSelectList(ButtonList buttons) {
    co_await engine::Seconds(kJoinSeconds);
    for (const auto& button : buttons)
        if (IsLive(button.Get())) curSelectBtnList_.push_back(button);
    ShowGatheredButtons();
}

void PublicSceneObject::GatherLayerButtons(int layerMask) {
    curSelectBtnList_.clear();
    for (const auto& [mask, list] : layerBtnDic_) {
        if ((mask & layerMask) == 0) continue;
        for (const auto& button : list)
            if (IsLive(button.Get())) curSelectBtnList_.push_back(button);
    }
}

void PublicSceneObject::ShowGatheredButtons() {
    if (curSelectBtnList_.empty()) {
        focusPoint.RemoveFocusItem();
        return;
    }
    // A focus the player already moved stays where it is.
    const engine::UIButton* focused = focusPoint.curFocusItem();
    const bool keep = focused && std::any_of(curSelectBtnList_.begin(), curSelectBtnList_.end(),
                                             [focused](const auto& b) { return b.Get() == focused; });
    PlaceBtnToGrid(keep);
}

void PublicSceneObject::PlaceBtnToGrid(bool focus) {
    btnPlaceGrid_.Clear();
    engine::UIButton* first = nullptr;
    bool primaryMet = false;
    for (const auto& handle : curSelectBtnList_) {
        engine::UIButton* button = handle.Get();
        if (!IsLive(button)) continue;
        const std::optional<FocusCell> cell = btnPlaceGrid_.Place(*button);
        if (focus) {
            if (cell && button == focusPoint.curFocusItem()) x = cell->x, y = cell->y;
            continue;
        }
        // The first primary button in list order, else the last one; a button off the screen or
        // covered by another layer cannot take it.
        if (primaryMet || !cell || !FocusGrid::IsFocusable(*button)) continue;
        first = button;
        if (cell) x = cell->x, y = cell->y;
        primaryMet = IsFirstBtn(*button->gameObject());
    }
    if (!focus) {
        if (first) focusPoint.SetCurrentFocusItem(first);
        else focusPoint.RemoveFocusItem();
    }
}

void PublicSceneObject::SelectNextBtn(int xInc, int yInc) {
    // Positions are read afresh: the screen may have slid or scrolled since the layer changed.
    PlaceBtnToGrid(focusPoint.curFocusItem() != nullptr);
    FocusCell cursor{x, y};
    if (engine::UIButton* next = btnPlaceGrid_.SelectNext(cursor, xInc, yInc)) {
        x = cursor.x;
        y = cursor.y;
        focusPoint.SetCurrentFocusItem(next);
    }
}

void PublicSceneObject::SelectNextBtnInList() {
    const engine::UIButton* focused = focusPoint.curFocusItem();
    if (!focused) return;
    auto it = std::find_if(curSelectBtnList_.begin(), curSelectBtnList_.end(),
                           [focused](const auto& b) { return b.Get() == focused; });
    if (it == curSelectBtnList_.end()) return;
    ++it;
    if (it == curSelectBtnList_.end()) it = curSelectBtnList_.begin();
    focusPoint.SetCurrentFocusItem(it->Get());
}

}  // namespace zk
