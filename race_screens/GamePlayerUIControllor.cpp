#include "race_screens/GamePlayerUIControllor.h"

#include <cmath>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "items/DropItemManage.h"
#include "items/PropControl.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/PropState.h"
#include "tables/PropConfigData.h"
#include "ui/GameUIManager.h"
#include "ui/UIBoxBase.h"
#include "ui/UIItemData.h"

namespace zk {
namespace {

engine::UILabel* LabelAt(engine::GameObject* root, const char* path) {
    engine::GameObject* node = root->FindChild(path);
    return node ? node->GetComponent<engine::UILabel>() : nullptr;
}

// A widget the HUD template must have; a missing one is one line naming the template and the path.
template <typename T>
T* Required(engine::GameObject& root, const char* path) {
    engine::GameObject* node = root.FindChild(path);
    T* widget = node ? node->template GetComponent<T>() : nullptr;
    if (!widget) engine::Log::Warning("HUD: template " + root.name() + " has no widget at \"" + std::string(path) + "\"");
    return widget;
}

// The first two races teach steering before the stored power-ups.
constexpr int kLastLevelWithoutItems = 2;

}  // namespace

std::string GamePlayerUIControllor::SecondsToTimeStr(float sec) {
    if (!(sec > 0.0f)) sec = 0.0f;
    const int s = static_cast<int>(sec);
    const int h = static_cast<int>((sec - static_cast<float>(s)) * 100.0f);
    // "m:ss:hh" put together by hand: the HUD shows it every frame, and snprintf alone cost more
    // than the rest of the HUD's frame.
    std::string text = std::to_string(s / 60);
    for (const int part : {s % 60, h}) {
        text += part < 10 ? ":0" : ":";
        text += std::to_string(part);
    }
    return text;
}

const char* GamePlayerUIControllor::RankSuffix(int rank) {
    switch (rank) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

void GamePlayerUIControllor::BindWidgets() {
    GameUIManager* ui = GameUIManager::Instance();
    UIBoxBase* box = ui ? ui->GetBox(UISceneModuleType::GamePlayerUI) : nullptr;
    if (!box) return;
    engine::GameObject* root = box->gameObject();
    bound_ = true;
    speedText_ = LabelAt(root, "Hud/Speed");
    rankText_ = LabelAt(root, "Hud/Rank");
    lapText_ = LabelAt(root, "Hud/Lap");
    timeText_ = LabelAt(root, "Hud/Time");
    textCoinCount_ = Required<engine::UILabel>(*root, "Hud/Coins");
    iCoinCount = 0;
    if (engine::UILabel* coins = textCoinCount_.Get()) {
        coins->SetText("0");
        // The coin icons of the track fly to this counter.
        engine::GameObject* icon = root->FindChild("Hud/CoinIcon");
        DropItemManage* drops = DropItemManage::Instance();
        GameUIManager* manager = GameUIManager::Instance();
        if (drops && icon && manager && manager->UICanvas)
            drops->coinBarPos = manager->UICanvas->transform().InverseTransformPoint(icon->transform().position());
    }
    engine::Handle<GamePlayerUIControllor> self(this);
    auto hold = [&](const char* path, void (GamePlayerUIControllor::*down)(), void (GamePlayerUIControllor::*up)()) {
        engine::GameObject* node = root->FindChild(path);
        auto* button = node ? node->GetComponent<engine::UIButton>() : nullptr;
        if (!button) return;
        button->onPress.Add([self, down](engine::Vec2) {
            if (self) (self.Get()->*down)();
        });
        button->onRelease.Add([self, up](engine::Vec2) {
            if (self) (self.Get()->*up)();
        });
    };
    hold("Steer/LeftBtn", &GamePlayerUIControllor::LeftDown, &GamePlayerUIControllor::LeftUp);
    if (engine::GameObject* slot = root->FindChild("PropSlot"))
        if (auto* button = slot->GetComponent<engine::UIButton>())
            button->onClick.Add([self] {
                if (self) self->UsePropOnClick();
            });
    hold("Steer/RightBtn", &GamePlayerUIControllor::RightDown, &GamePlayerUIControllor::RightUp);

    propIconSprite = engine::Handle<engine::UISprite>(Required<engine::UISprite>(*root, "PropSlot/PropIcon"));
    if (engine::GameObject* ink = root->FindChild("Ink")) inkGO = engine::Handle<engine::GameObject>(ink);
    if (engine::GameObject* effect = root->FindChild("PropSlot/PropEffect"))
        propEffectGO = engine::Handle<engine::GameObject>(effect);
    else
        engine::Log::Warning("HUD: template " + root->name() + " has no widget at \"PropSlot/PropEffect\"");
    SetPropIcon("");
    shownPropId_ = 0;
    BindItems(*root);
}

void GamePlayerUIControllor::BindItems(engine::GameObject& root) {
    struct Slot {
        const char* path;
        ItemType type;
        engine::Handle<UIItemData> GamePlayerUIControllor::*widget;
    };
    static constexpr Slot kSlots[] = {
        {"Items/SpeedUpBtn", ItemType::SpeedUp, &GamePlayerUIControllor::SpeedUpItemData},
        {"Items/FlyBombBtn", ItemType::FlyBomb, &GamePlayerUIControllor::FlyBombItemData},
        {"Items/ShieldBtn", ItemType::ProtectShield, &GamePlayerUIControllor::ShieldItemData},
    };
    PlayerData& player = PlayerData::Instance();
    const bool shown = player.GetCurrentChallengeLevel() > kLastLevelWithoutItems;
    for (const Slot& slot : kSlots) {
        UIItemData* item = Required<UIItemData>(root, slot.path);
        this->*slot.widget = engine::Handle<UIItemData>(item);
        if (!item) continue;
        item->Init(slot.type);
        item->gameObject()->SetActive(shown);
    }
    Unsubscribe();
    engine::Handle<GamePlayerUIControllor> self(this);
    if (GameData* session = GameData::Instance())
        coinToken_ = session->CoinChangeEvnet.Add([self](int coins) {
            if (self) self->OnCoinChange(coins);
        });
    auto follow = [](engine::Handle<UIItemData> item) {
        return [item](int count) {
            if (UIItemData* widget = item.Get()) widget->SetNumberText(count);
        };
    };
    speedUpToken_ = player.SpeedUpChangeEvent.Add(follow(SpeedUpItemData));
    flyBombToken_ = player.FlyBombChangeEvent.Add(follow(FlyBombItemData));
    shieldToken_ = player.ShieldChangeEvent.Add(follow(ShieldItemData));
}

void GamePlayerUIControllor::Unsubscribe() {
    PlayerData& player = PlayerData::Instance();
    if (speedUpToken_) player.SpeedUpChangeEvent.Remove(speedUpToken_);
    if (flyBombToken_) player.FlyBombChangeEvent.Remove(flyBombToken_);
    if (shieldToken_) player.ShieldChangeEvent.Remove(shieldToken_);
    if (GameData* session = GameData::Instance(); session && coinToken_) session->CoinChangeEvnet.Remove(coinToken_);
    speedUpToken_ = flyBombToken_ = shieldToken_ = coinToken_ = 0;
}

void GamePlayerUIControllor::OnCoinChange(int coins) {
    // A new count starts from what is shown now, as a running count is cut short.
    coinFrom_ = iCoinCount;
    coinTo_ = coins;
    coinElapsed_ = 0.0f;
}

void GamePlayerUIControllor::CountCoins() {
    if (coinElapsed_ < 0.0f) return;
    coinElapsed_ += engine::Time::deltaTime();
    const float t = std::min(coinElapsed_ / kCoinCountSeconds, 1.0f);
    const int shown = coinFrom_ + static_cast<int>(std::lround(static_cast<float>(coinTo_ - coinFrom_) *
                                                                engine::EvaluateEase(engine::kDefaultEase, t)));
    if (t >= 1.0f) coinElapsed_ = -1.0f;
    if (shown == iCoinCount) return;
    iCoinCount = shown;
    if (engine::UILabel* label = textCoinCount_.Get()) label->SetText(std::to_string(iCoinCount));
}

void GamePlayerUIControllor::OnDestroy() { Unsubscribe(); }

void GamePlayerUIControllor::SetPropIcon(const std::string& iconName) {
    const bool held = !iconName.empty();
    if (engine::UISprite* icon = propIconSprite.Get()) {
        if (held) icon->SetSpriteName(iconName);
        icon->gameObject()->SetActive(held);
    }
    if (engine::GameObject* effect = propEffectGO.Get()) effect->SetActive(held);
}

void GamePlayerUIControllor::UsePropOnClick() {
    CarManager* director = CarManager::Instance();
    CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    if (PropState* props = car ? car->propCon.Get() : nullptr) props->UseCurProp();
}

void GamePlayerUIControllor::ShowHeldProp(int propId) {
    if (propId == shownPropId_) return;
    shownPropId_ = propId;
    // An id the prop table lacks (logged by the table) leaves the slot empty.
    SetPropIcon(propId == 0 ? std::string() : PropConfigData::Instance().GetIconName(propId));
}

void GamePlayerUIControllor::Update() {
    if (!bound_) BindWidgets();
    CarManager* director = CarManager::Instance();
    CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    CountCoins();
    if (!car) return;
    if (bound_)
        if (const PropState* props = car->propCon.Get()) {
            ShowHeldProp(props->curHavePropId);
            // Ink from a cuttlefish covers the view while it lasts.
            const auto* control = dynamic_cast<const PropControl*>(props);
            if (engine::GameObject* ink = inkGO.Get()) ink->SetActive(control && control->cuttleFishTime > 0.0f);
        }
    isOpponentTipsShown = director->opponentTip.shown;
    tipsCarId = director->opponentTip.carId;
    tipsXPercent = director->opponentTip.xPercent;
    tipsDistance = director->opponentTip.distance;

    // Space or the gamepad's east button fires the held power-up, as the slot's button does.
    if (engine::Input::GetKeyDown(engine::Key::Space) || engine::Input::GetKeyDown(engine::Key::PadEast)) UsePropOnClick();

    // Keyboard and gamepad steer like the buttons: left wins only while right is not held.
    const bool keyLeft = engine::Input::GetKey(engine::Key::Left) || engine::Input::GetKey(engine::Key::A);
    const bool keyRight = engine::Input::GetKey(engine::Key::Right) || engine::Input::GetKey(engine::Key::D);
    const bool left = isLeft || (keyLeft && !keyRight && !isRight);
    const bool right = !left && (isRight || keyRight);
    car->isTurnLeft = left;
    car->isTurnRight = right;

    if (speedText_) speedText_->SetText(std::to_string(static_cast<int>(car->speed * 2.0f)) + " km/h");
    if (++frame_ % 9 == 1 && rankText_) {
        const int rank = director->GetPlayerRank();
        rankText_->SetText(std::to_string(rank) + RankSuffix(rank));
    }
    if (lapText_)
        lapText_->SetText("Lap " + std::to_string(std::min(car->circleCount, director->circleCount)) + "/" +
                          std::to_string(director->circleCount));
    if (timeText_) {
        // Time-limited modes count down, the others show the race clock.
        const bool countdown = director->totalUseTime > 0.0f;
        const float t = countdown ? director->totalUseTime - director->playerUseTime : car->runningTime;
        timeText_->SetText(SecondsToTimeStr(t));
    }
}

}  // namespace zk
