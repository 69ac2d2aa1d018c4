/*
 * Runs the race HUD: binds the template's widgets once a box exists, then each frame mirrors the
 * player's car, its held power-up and the lap count into them and writes the steering flags back
 * to the car. Buttons and keys meet in the same methods; touch steering goes through isLeft and
 * isRight, which Update merges with the keyboard. Coin and stored power-up counts arrive by events
 * instead, subscribed in BindItems and dropped in Unsubscribe. Most texts are rewritten only when
 * a remembered shown value differs, so whatever changes a widget directly must keep that value in
 * step.
 */
#include "race_screens/GamePlayerUIControllor.h"

#include <algorithm>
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
#include "items/GuideItem.h"
#include "items/PropControl.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "race/AnimatorManager.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/PropState.h"
#include "sound/AudioManger.h"
#include "tables/PropConfigData.h"
#include "ui/GameUIManager.h"
#include "ui/UIBoxBase.h"
#include "ui/UIItemData.h"
#include "race_screens/HudNodes.h"

namespace zk {
namespace {

using hud::SetShown;

// A widget the HUD template must have; a missing one is one line naming the template and the path.
template <typename T>
T* Required(engine::GameObject& root, const char* path) {
    // Null comes back both for a missing node and for a node without the component, so callers
    // must check or wrap the result in a handle.
    engine::GameObject* node = root.FindChild(path);
    T* widget = node ? node->template GetComponent<T>() : nullptr;
    if (!widget) engine::Log::Warning("HUD: template " + root.name() + " has no widget at \"" + std::string(path) + "\"");
    return widget;
}

engine::GameObject* RequiredNode(engine::GameObject& root, const char* path) {
    engine::GameObject* node = root.FindChild(path);
    if (!node) engine::Log::Warning("HUD: template " + root.name() + " has no widget at \"" + std::string(path) + "\"");
    return node;
}

void PlayClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
}

// The first race teaches steering, the first two steering before the stored power-ups.
constexpr int kLastLevelWithoutItems = 2;
constexpr int kFirstRace = 1;
}  // namespace

std::string GamePlayerUIControllor::SecondsToTimeStr(float sec) {
    // Written as a negated comparison so that NaN, as well as zero and negative times, becomes 0.
    if (!(sec > 0.0f)) sec = 0.0f;
    const int s = static_cast<int>(sec);
    // The fraction is cut, not rounded. 65.25 gives s = 65 and h = 25, shown as "1:05:25". Minutes
    // have no hour to carry into: 3600 shows "60:00:00".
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
    // Everything outside the first three places falls to the default, so 11 gives "11th".
    switch (rank) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

engine::GameObject* GamePlayerUIControllor::Box() const {
    GameUIManager* ui = GameUIManager::Instance();
    if (!ui) return nullptr;
    // The lookup is cached per manager id, so a new manager triggers a fresh search. The id is
    // stored only once a box is found; until then each call searches again.
    if (ui->Id() != boxManager_) {
        UIBoxBase* found = ui->GetBox(UISceneModuleType::GamePlayerUI);
        if (!found) return nullptr;
        boxManager_ = ui->Id();
        box_ = engine::Handle<UIBoxBase>(found);
    }
    // The handle is read on every call, so a box destroyed under the same manager yields null and
    // not a stale pointer.
    UIBoxBase* box = box_.Get();
    return box ? box->gameObject() : nullptr;
}

const PropControl* GamePlayerUIControllor::AsPropControl(const PropState* props) {
    // Update asks this every frame, so the dynamic_cast runs only when the id changes; a failed
    // cast is remembered as null too. The argument must not be null.
    if (props->Id() != castFrom_) {
        castFrom_ = props->Id();
        castTo_ = dynamic_cast<const PropControl*>(props);
    }
    return castTo_;
}

PropControl* GamePlayerUIControllor::PlayerProps() const {
    // Any link may be absent: no director, no player car, or a controller of another type all give
    // null.
    CarManager* director = CarManager::Instance();
    CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    return car ? dynamic_cast<PropControl*>(car->propCon.Get()) : nullptr;
}

AnimatorManager* GamePlayerUIControllor::PlayerHero() const {
    CarManager* director = CarManager::Instance();
    CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    return car ? car->animManager.Get() : nullptr;
}

void GamePlayerUIControllor::LeftDown() {
    // The latest press wins: pressing one side clears the other, so isLeft and isRight are never
    // both set by the buttons.
    isLeft = true, isRight = false;
    CarManager* director = CarManager::Instance();
    const CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    // Left is the side of growing xOffset. The lean plays only while more than 0.5 remains to the
    // edge: with a maximum of 3 it stops at 2.5. The steering flag is set regardless. A non-null
    // hero implies a non-null car, since both come from the same director, so the car needs no
    // check of its own.
    if (AnimatorManager* hero = PlayerHero(); hero && car->xOffset < car->maxXOffset - 0.5f) hero->LeftMove();
}

void GamePlayerUIControllor::LeftUp() {
    // Clears its own side only; a right press made meanwhile keeps steering.
    isLeft = false;
    if (AnimatorManager* hero = PlayerHero()) hero->LeftMoveBack();
}

void GamePlayerUIControllor::RightDown() {
    isRight = true, isLeft = false;
    CarManager* director = CarManager::Instance();
    const CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    // Mirror of LeftDown: the right edge is the minimum, so with a minimum of -3 the lean plays
    // only above -2.5.
    if (AnimatorManager* hero = PlayerHero(); hero && car->xOffset > car->minXOffset + 0.5f) hero->RightMove();
}

void GamePlayerUIControllor::RightUp() {
    isRight = false;
    if (AnimatorManager* hero = PlayerHero()) hero->RightMoveBack();
}

void GamePlayerUIControllor::BindWidgets() {
    engine::GameObject* root = Box();
    // No box yet leaves bound_ false, and Update tries again next frame.
    if (!root) return;
    // Set before the widgets are looked up, so a template lacking some of them logs each once
    // instead of on every frame. The missing ones stay as empty handles.
    bound_ = true;
    // Forces the first speed and lap texts to be written, whatever their values.
    shownSpeed_ = shownLap_ = shownLaps_ = kNotShown;
    auto label = [root](const char* path) { return engine::Handle<engine::UILabel>(Required<engine::UILabel>(*root, path)); };
    auto node = [root](const char* path) { return engine::Handle<engine::GameObject>(RequiredNode(*root, path)); };
    speedText_ = label("Hud/Speed");
    rankText_ = label("Hud/Rank");
    lapText_ = label("Hud/Lap");
    textTime = label("Hud/Time");
    timePanel_ = node("Hud/TimePanel");
    timeDownText = label("Hud/TimeDown");
    SetShown(timeDownText, false);
    textCoinCount_ = label("Hud/Coins");
    // Must match the "0" written below, because CountCoins skips the label while the number is
    // unchanged and starts its next count from here.
    iCoinCount = 0;
    if (engine::UILabel* coins = textCoinCount_.Get()) {
        coins->SetText("0");
        // The coin icons of the track fly to this counter.
        engine::GameObject* icon = root->FindChild("Hud/CoinIcon");
        DropItemManage* drops = DropItemManage::Instance();
        GameUIManager* manager = GameUIManager::Instance();
        // Stored in the canvas's local space, not in world space.
        if (drops && icon && manager && manager->UICanvas)
            drops->coinBarPos = manager->UICanvas->transform().InverseTransformPoint(icon->transform().position());
    }

    pathLenGO = node("Progress");
    pathProgressFront = engine::Handle<engine::UISprite>(Required<engine::UISprite>(*root, "Progress/Front"));
    imageCarProgerss = node("Progress/Car");
    // Emptied first so that binding again does not append the same points twice.
    carPointList.clear();
    if (engine::GameObject* points = RequiredNode(*root, "Progress/Point"))
        for (engine::Transform* child : points->transform().children())
            carPointList.emplace_back(child->gameObject());

    opponentTipsGO = node("OpponentTips");
    opponentIcon = engine::Handle<engine::UISprite>(Required<engine::UISprite>(*root, "OpponentTips/Icon"));
    opponentDisText = label("OpponentTips/Distance");
    HideOpponentTips();

    propIconSprite = engine::Handle<engine::UISprite>(Required<engine::UISprite>(*root, "PropSlot/PropIcon"));
    if (propIconSprite) propIconSprite->ReserveNameRoom();
    propEffectGO = node("PropSlot/PropEffect");
    lockGO = node("PropSlot/Lock");
    // Looked up without a warning: the ink overlay is optional, and Update skips it when absent.
    if (engine::GameObject* ink = root->FindChild("Ink")) inkGO = engine::Handle<engine::GameObject>(ink);
    SetPropIcon("");
    SetPropLock(false);
    // Zero means an empty slot, agreeing with the icon just cleared; the next non-zero id then
    // draws itself.
    shownPropId_ = 0;
    BindButtons(*root);
    BindItems(*root);
}

void GamePlayerUIControllor::BindButtons(engine::GameObject& root) {
    // The callbacks capture this handle, not the raw pointer, so a button outliving the HUD calls
    // nothing.
    engine::Handle<GamePlayerUIControllor> self(this);
    auto hold = [&](const char* path, void (GamePlayerUIControllor::*down)(), void (GamePlayerUIControllor::*up)()) {
        auto* button = Required<engine::UIButton>(root, path);
        // A missing button was already logged; the empty handle lets the show rules pass over it.
        if (!button) return engine::Handle<engine::GameObject>();
        button->onPress.Add([self, down](engine::Vec2) {
            if (self) (self.Get()->*down)();
        });
        button->onRelease.Add([self, up](engine::Vec2) {
            if (self) (self.Get()->*up)();
        });
        return engine::Handle<engine::GameObject>(button->gameObject());
    };
    leftBtnGO = hold("Steer/LeftBtn", &GamePlayerUIControllor::LeftDown, &GamePlayerUIControllor::LeftUp);
    rightBtnGO = hold("Steer/RightBtn", &GamePlayerUIControllor::RightDown, &GamePlayerUIControllor::RightUp);
    auto click = [&](const char* path, void (GamePlayerUIControllor::*action)()) {
        auto* button = Required<engine::UIButton>(root, path);
        if (!button) return engine::Handle<engine::GameObject>();
        button->onClick.Add([self, action] {
            if (self) (self.Get()->*action)();
        });
        return engine::Handle<engine::GameObject>(button->gameObject());
    };
    pickPropBtnGO = click("PropSlot", &GamePlayerUIControllor::UsePropOnClick);
    // The returned nodes are dropped here because these buttons are shown and hidden through their
    // UIItemData handles.
    click("Items/SpeedUpBtn", &GamePlayerUIControllor::UseSpeedUpProp);
    click("Items/FlyBombBtn", &GamePlayerUIControllor::UseFlyBmobProp);
    click("Items/ShieldBtn", &GamePlayerUIControllor::UseShieldProp);
    // The pause button acts through the box's own handler (it opens the pause module by name).
    pauseBtnGO = engine::Handle<engine::GameObject>(RequiredNode(root, "Buttons/GamePause"));
}

void GamePlayerUIControllor::BindItems(engine::GameObject& root) {
    // Ties a template path to its item type and to the member that receives the widget, so one
    // loop fills all three.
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
    for (const Slot& slot : kSlots) {
        UIItemData* item = Required<UIItemData>(root, slot.path);
        this->*slot.widget = engine::Handle<UIItemData>(item);
        if (item) item->Init(slot.type);
    }
    // Drops earlier subscriptions before adding new ones, otherwise a second binding would deliver
    // each change twice and lose the old tokens.
    Unsubscribe();
    engine::Handle<GamePlayerUIControllor> self(this);
    if (GameData* session = GameData::Instance())
        coinToken_ = session->CoinChangeEvnet.Add([self](int coins) {
            if (self) self->OnCoinChange(coins);
        });
    // Copies the widget handle by value, so the three item handles must be filled before this is
    // used. A widget destroyed later is simply skipped.
    auto follow = [](engine::Handle<UIItemData> item) {
        return [item](int count) {
            if (UIItemData* widget = item.Get()) widget->SetNumberText(count);
        };
    };
    PlayerData& player = PlayerData::Instance();
    speedUpToken_ = player.SpeedUpChangeEvent.Add(follow(SpeedUpItemData));
    flyBombToken_ = player.FlyBombChangeEvent.Add(follow(FlyBombItemData));
    // The shield is never bought mid-race, so its button shows no price.
    auto shieldFollow = [item = ShieldItemData](int count) {
        UIItemData* widget = item.Get();
        if (!widget) return;
        widget->SetNumberText(count);
        SetShown(widget->UIJewelCostObj, false);
        SetShown(widget->UICoinCostObj, false);
    };
    shieldToken_ = player.ShieldChangeEvent.Add(shieldFollow);
    // Applied once now, so the count and the hidden prices do not wait for the first change event.
    shieldFollow(player.GetItemNum(ItemType::ProtectShield));
}

void GamePlayerUIControllor::Unsubscribe() {
    PlayerData& player = PlayerData::Instance();
    // A token of 0 means not subscribed. All are zeroed at the end, which makes a repeated call,
    // or one before any binding, harmless.
    if (speedUpToken_) player.SpeedUpChangeEvent.Remove(speedUpToken_);
    if (flyBombToken_) player.FlyBombChangeEvent.Remove(flyBombToken_);
    if (shieldToken_) player.ShieldChangeEvent.Remove(shieldToken_);
    if (GameData* session = GameData::Instance(); session && coinToken_) session->CoinChangeEvnet.Remove(coinToken_);
    speedUpToken_ = flyBombToken_ = shieldToken_ = coinToken_ = 0;
}

// The events belong to objects that can outlive the HUD, so the subscriptions must end with it.
void GamePlayerUIControllor::OnDestroy() { Unsubscribe(); }

void GamePlayerUIControllor::Show() {
    // The module is opened before the rules run, because ApplyShowRules records whether the box is
    // active. Binding may still fail here and is then retried by Update.
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowModule(UISceneModuleType::GamePlayerUI);
    if (!bound_) BindWidgets();
    ApplyShowRules();
}

void GamePlayerUIControllor::ApplyShowRules() {
    engine::GameObject* box = Box();
    // Recorded so that Update reapplies the rules only on a change from hidden to shown.
    boxShown_ = box && box->activeInHierarchy();
    CarManager* director = CarManager::Instance();
    // Without a director the layout is that of a Rank race: progress bar with its points, no
    // clock.
    const GameLevelModel model = director ? director->gameLevelModel : GameLevelModel::Rank;
    const bool weedout = model == GameLevelModel::Weedout;
    const bool endless = model == GameLevelModel::WuJing;

    // Weedout hides the whole bar; WuJing keeps the bar but hides the points on it.
    SetShown(pathLenGO, !weedout);
    if (engine::GameObject* bar = pathLenGO.Get())
        if (engine::GameObject* points = bar->FindChild("Point")) points->SetActive(!endless);

    // The clock counts down only where running out of it ends the race.
    isShowTime = endless || weedout;
    SetShown(textTime, isShowTime);
    SetShown(timePanel_, isShowTime);
    if (!isShowTime) {
        // The countdown routine is stopped along with its label, so it cannot go on in a race
        // without a clock.
        StopRoutine(kTimeDownRoutine);
        SetShown(timeDownText, false);
    }

    const int level = PlayerData::Instance().GetCurrentChallengeLevel();
    // The first race hides these only while the tutorial is there to bring them in; without it a
    // touch player could neither steer nor pause.
    const bool firstRaceTaught = level <= kFirstRace && static_cast<bool>(GuideItem::ShowGuide());
    for (const auto* button : {&pickPropBtnGO, &leftBtnGO, &rightBtnGO, &pauseBtnGO}) SetShown(*button, !firstRaceTaught);
    // Level 2 has steering buttons but no stored power-ups; level 3 is the first with both.
    const bool items = level > kLastLevelWithoutItems;
    for (const auto* item : {&SpeedUpItemData, &FlyBombItemData, &ShieldItemData}) SetShown(*item, items);
}

void GamePlayerUIControllor::OnCoinChange(int coins) {
    // A new count starts from what is shown now, as a running count is cut short.
    coinFrom_ = iCoinCount;
    // Only the target is set here; zero elapsed time starts the count and CountCoins moves the
    // number.
    coinTo_ = coins;
    coinElapsed_ = 0.0f;
}

void GamePlayerUIControllor::CountCoins() {
    // Negative elapsed time marks that no count is running.
    if (coinElapsed_ < 0.0f) return;
    coinElapsed_ += engine::Time::deltaTime();
    // Capped at 1 so a long frame cannot run past the target. From 10 to 20, an eased value of 0.5
    // shows 15.
    const float t = std::min(coinElapsed_ / kCoinCountSeconds, 1.0f);
    const int shown = coinFrom_ + static_cast<int>(std::lround(static_cast<float>(coinTo_ - coinFrom_) *
                                                                engine::EvaluateEase(engine::kDefaultEase, t)));
    // Must come before the early return below: a last step that leaves the number unchanged would
    // otherwise keep the count running.
    if (t >= 1.0f) coinElapsed_ = -1.0f;
    if (shown == iCoinCount) return;
    iCoinCount = shown;
    if (engine::UILabel* label = textCoinCount_.Get()) label->SetText(std::to_string(iCoinCount));
}

void GamePlayerUIControllor::SetPropIcon(const std::string& iconName) {
    // An empty name means an empty slot: the icon is hidden with its old sprite name left in
    // place, and the effect and the use guide go with it.
    const bool held = !iconName.empty();
    if (engine::UISprite* icon = propIconSprite.Get()) {
        // Assigned in place: the name's room is kept from one held item to the next.
        if (held) icon->spriteName.assign(iconName);
        icon->gameObject()->SetActive(held);
    }
    SetShown(propEffectGO, held);
    if (held) StartUsePropGuide();
    else StopUsePropGuide();
}

void GamePlayerUIControllor::SetPropLock(bool lockFlag) {
    // This is the HUD's copy of the lock; Update compares it with the controller's flag each frame
    // and calls here only on a difference.
    isPropLock = lockFlag;
    SetShown(lockGO, lockFlag);
}

void GamePlayerUIControllor::UsePropOnClick() {
    PropControl* props = PlayerProps();
    // The controller's own flag, not last frame's copy: the lock may have come this very step.
    if (isPropLock || !props || props->isPropLock) return;
    PlayClick();
    props->UseCurProp();
    // Checked after use, since the slot is emptied only if the controller no longer holds
    // anything.
    if (props->curHavePropId == 0) {
        SetPropIcon("");
        // Reset with the icon. If the old id stayed, picking up the same power-up again before the
        // next update would look unchanged and leave the slot blank.
        shownPropId_ = 0;
    }
}

void GamePlayerUIControllor::ShowHeldProp(int propId) {
    // Called every frame; returning on an unchanged id avoids restarting the guide and looking up
    // the icon again.
    if (propId == shownPropId_) return;
    shownPropId_ = propId;
    // An id the prop table lacks (logged by the table) leaves the slot empty.
    // Passed by reference: the table's name, or the shared empty one, never a copy.
    static const std::string kNoIcon;
    SetPropIcon(propId == 0 ? kNoIcon : PropConfigData::Instance().GetIconName(propId));
}

void GamePlayerUIControllor::ReadKeys(engine::GameObject* box) {
    using engine::Input;
    using engine::Key;
    GameData* session = GameData::Instance();
    // No keys act without a visible box or during a pause. Without a session the race counts as
    // not paused.
    if (!box || !box->activeInHierarchy() || (session && session->IsPause())) return;
    // Space or the gamepad's east button fires the held power-up, as the slot's button does; the
    // stored power-ups' keys act only while their buttons are there.
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::PadEast)) UsePropOnClick();
    struct Binding {
        Key key, pad;
        const engine::Handle<UIItemData>* item;
        void (GamePlayerUIControllor::*use)();
    };
    const Binding bindings[] = {
        {Key::Num1, Key::PadLeftShoulder, &SpeedUpItemData, &GamePlayerUIControllor::UseSpeedUpProp},
        {Key::Num2, Key::PadRightShoulder, &FlyBombItemData, &GamePlayerUIControllor::UseFlyBmobProp},
        {Key::Num3, Key::PadNorth, &ShieldItemData, &GamePlayerUIControllor::UseShieldProp},
    };
    for (const Binding& b : bindings) {
        // Key and pad button are one test, so pressing both in the same frame uses the item once.
        if (!Input::GetKeyDown(b.key) && !Input::GetKeyDown(b.pad)) continue;
        const UIItemData* item = b.item->Get();
        // The button's visibility is the permission: levels that hide the stored power-ups also
        // disable their keys.
        if (item && item->gameObject()->activeInHierarchy()) (this->*b.use)();
    }
}

void GamePlayerUIControllor::Update() {
    if (!bound_) BindWidgets();
    // Without its box (a bare race scene) the HUD still steers and mirrors the director. Unbound,
    // the binding has just found no box.
    engine::GameObject* box = bound_ ? Box() : nullptr;
    if (bound_) {
        const bool shown = box && box->activeInHierarchy();
        // Catches a box opened by something other than Show, which would otherwise keep the layout
        // of its last showing.
        if (shown && !boxShown_) ApplyShowRules();
        boxShown_ = shown;
    }
    // Runs before the car check, so a coin count finishes even when there is no player car.
    CountCoins();
    CarManager* director = CarManager::Instance();
    CarMove* car = director ? director->playerCarMove.Get() : nullptr;
    // Everything below needs the car. The director needs no further check, because the car was
    // reached through it.
    if (!car) return;
    if (const PropState* props = car->propCon.Get(); props && bound_) {
        ShowHeldProp(props->curHavePropId);
        const PropControl* control = AsPropControl(props);
        // The controller sits below the HUD and cannot call it, so its lock is read here.
        const bool locked = control && control->isPropLock;
        // Also releases the lock: without a PropControl, locked is false and the overlay is taken
        // away.
        if (locked != isPropLock) SetPropLock(locked);
        // Ink from a cuttlefish covers the view while it lasts.
        if (engine::GameObject* ink = inkGO.Get()) ink->SetActive(control && control->cuttleFishTime > 0.0f);
    }
    UpdateOpponentTips();
    // Comes after the lock has been read, so a key press meets this frame's state.
    ReadKeys(box);

    // Keyboard and gamepad steer like the buttons: left wins only while right is not held.
    const bool keyLeft = engine::Input::GetKey(engine::Key::Left) || engine::Input::GetKey(engine::Key::A);
    const bool keyRight = engine::Input::GetKey(engine::Key::Right) || engine::Input::GetKey(engine::Key::D);
    // The touch button outranks the keys: isLeft steers left even with the right key held, while
    // both keys together steer right.
    const bool left = isLeft || (keyLeft && !keyRight && !isRight);
    const bool right = !left && (isRight || keyRight);
    // Written every frame, so letting go clears the flags; right is computed from left, so both
    // are never true.
    car->isTurnLeft = left;
    car->isTurnRight = right;

    // The texts are built only when what they show changes, not every frame.
    if (const int kmh = static_cast<int>(car->speed * 2.0f); kmh != shownSpeed_)
        if (engine::UILabel* speed = speedText_.Get()) {
            speed->SetText(std::to_string(kmh) + " km/h");
            shownSpeed_ = kmh;
        }
    // The rank is refreshed every ninth frame, when the counter leaves remainder 1 (1, 10, 19),
    // and is handed to the session even if the label is missing.
    if (++frame_ % 9 == 1) {
        const int rank = director->GetPlayerRank();
        if (GameData* session = GameData::Instance()) session->Setrank(rank);
        if (engine::UILabel* label = rankText_.Get()) label->SetText(std::to_string(rank) + RankSuffix(rank));
    }
    // Capped at the race's total, so a car whose count has reached 4 in a 3-lap race still shows
    // "Lap 3/3". The total is compared as well, since it can change while the lap does not.
    const int lapNow = std::min(car->circleCount, director->circleCount);
    if (lapNow != shownLap_ || director->circleCount != shownLaps_)
        if (engine::UILabel* lap = lapText_.Get()) {
            lap->SetText("Lap " + std::to_string(lapNow) + "/" + std::to_string(director->circleCount));
            shownLap_ = lapNow;
            shownLaps_ = director->circleCount;
        }
    UpdateProgress();
    UpdateTime();
}

}  // namespace zk
