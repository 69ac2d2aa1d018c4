/*
 * Keeps the strength, coin and jewel numbers in step with the player's record. While enabled it is
 * subscribed to the record's three change events; coins and jewels roll to the new value, whereas
 * strength is set at once and may start the recovery countdown. That countdown is a routine that
 * has Stamina recover what is due, redraws the time and waits a second, until strength reaches the
 * limit.
 */
#include "meta/PropertyDisplayControllor.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/resources/Parse.h"
#include "player/PlayerData.h"
#include "player/Stamina.h"
#include "sound/AudioManger.h"
#include "ui/GameUIManager.h"
#include "ui/UIManager.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

// Starting, testing and stopping the routine go by this one key, which is what keeps two
// countdowns from running side by side.
constexpr const char* kCountDownKey = "StrengthRecoverCountDown";

void SetNumber(const engine::Handle<engine::UILabel>& label, int value) {
    if (engine::UILabel* l = label.Get()) l->SetText(std::to_string(value));
}

}  // namespace

// 125 gives "2:05" and 3600 gives "60:00", as there is no hours part. Negative input reads "0:00".
std::string PropertyDisplayControllor::CountDownText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void PropertyDisplayControllor::Init() {
    BecomeInstance();
    gameObject()->SetLayerRecursively(kMenuLayer);
    // Recovery runs before InitData, so the strength read there comes after any points that were
    // due.
    InitStrengthRecover();
    InitData();
    UIBoxBase::Init();
}

void PropertyDisplayControllor::InitData() {
    PlayerData& p = PlayerData::Instance();
    // Calls ChangeStrength and not OnStrengthChanged: loading the number is not spending, and must
    // not restart the recovery clock.
    ChangeStrength(p.GetItemNum(ItemType::Strength));
    coinCount = p.GetItemNum(ItemType::Coin);
    jewelCount = p.GetItemNum(ItemType::Jewel);
    SetNumber(CoinCountText, coinCount);
    SetNumber(JewelCountText, jewelCount);
}

void PropertyDisplayControllor::OnEnable() {
    PlayerData& p = PlayerData::Instance();
    engine::Handle<PropertyDisplayControllor> self(this);
    // The tokens are kept for OnDisable. The callbacks hold a handle and test it, so a call
    // arriving after this object is gone does nothing.
    strengthToken_ = p.StrengthChangeEvent.Add([self](int v) {
        if (self) self->OnStrengthChanged(v);
    });
    coinToken_ = p.CoinChangeEvent.Add([self](int v) {
        if (self) self->ChangeCoin(v);
    });
    jewelToken_ = p.JewelChangeEvent.Add([self](int v) {
        if (self) self->ChangeJewel(v);
    });
    // Disabling stopped the countdown; whatever passed meanwhile is counted now.
    InitStrengthRecover();
}

void PropertyDisplayControllor::OnDisable() {
    // The record may already have dropped these subscribers at a scene switch; removing is harmless.
    PlayerData& p = PlayerData::Instance();
    p.StrengthChangeEvent.Remove(strengthToken_);
    p.CoinChangeEvent.Remove(coinToken_);
    p.JewelChangeEvent.Remove(jewelToken_);
}

void PropertyDisplayControllor::Show() {
    UIBoxBase::Show();
    InitData();
}

void PropertyDisplayControllor::Hide() {
    UIBoxBase::Hide();
    gameObject()->SetActive(false);
}

void PropertyDisplayControllor::InitStrengthRecover() {
    Stamina stamina(PlayerData::Instance());
    stamina.Recover();
    ShowCountDown();
    if (stamina.Count() < strengthRecoverLimit) {
        // An inactive object starts no routine; OnEnable calls this method again, so the countdown
        // is picked up then.
        if (gameObject()->activeInHierarchy() && !IsRoutineRunning(kCountDownKey))
            StartRoutine(StrengthRecoverCountDown(), kCountDownKey);
    } else {
        StopRoutine(kCountDownKey);
    }
}

// Each second the clock decides, not a count of the seconds waited: a frame stall, a pause of the
// app or a clock change cannot make the countdown drift from what the record says.
engine::Routine PropertyDisplayControllor::StrengthRecoverCountDown() {
    while (true) {
        Stamina stamina(PlayerData::Instance());
        stamina.Recover();
        ShowCountDown();
        // Tested after the recovery, so the point that fills strength also ends the routine. A
        // later drop below the limit starts it again through ChangeStrength.
        if (stamina.Count() >= strengthRecoverLimit) co_return;
        co_await engine::Seconds(1.0f);
    }
}

void PropertyDisplayControllor::ShowCountDown() {
    // No value means no point is being waited for: the label is hidden and countDownTime becomes
    // 0.
    const std::optional<int> next = Stamina(PlayerData::Instance()).SecondsToNextPoint();
    countDownTime = next.value_or(0);
    if (engine::UILabel* label = StrengthRecoverCountTimeText.Get()) {
        label->gameObject()->SetActive(next.has_value());
        label->SetText(CountDownText(countDownTime));
    }
}

// strengthCount still holds the old value here, which is how the drop from full is noticed, so
// ChangeStrength must come last. If the limit were 10, going from 10 to 9 would restart the clock
// and from 9 to 8 would not.
void PropertyDisplayControllor::OnStrengthChanged(int strength) {
    // Whoever spent it, the first point below full is timed from now.
    if (strengthCount >= strengthRecoverLimit && strength < strengthRecoverLimit)
        Stamina(PlayerData::Instance()).StartCountdownNow();
    ChangeStrength(strength);
}

void PropertyDisplayControllor::ChangeStrength(int strength) {
    strengthCount = strength;
    SetNumber(StrengthCountText, strength);
    // There is no branch for full strength, because a running countdown sees that on its next pass
    // and ends by itself.
    if (strength < strengthRecoverLimit) {
        if (gameObject()->activeInHierarchy() && !IsRoutineRunning(kCountDownKey))
            StartRoutine(StrengthRecoverCountDown(), kCountDownKey);
    }
    ShowCountDown();
}

void PropertyDisplayControllor::CountTo(const engine::Handle<engine::UILabel>& label, int value, const char* id) {
    // Raised before the label is looked at, so listeners hear of the change even without a label.
    // The count field is already new while the text may still show the old number.
    MoneyChanged.Invoke();
    engine::UILabel* l = label.Get();
    if (!l) return;
    // The running roll stops before the text is read, so the next one starts from the number on
    // screen: a roll from 100 to 200 cut off at 150 by a change to 300 goes on from 150.
    engine::Tween::Kill(id);
    // Text that is no number falls back to the target, and the new value is then written without a
    // roll.
    const int from = engine::ParseInt(l->GetText()).value_or(value);
    if (from == value || !gameObject()->activeInHierarchy()) {
        l->SetText(std::to_string(value));
        return;
    }
    // The roll outlives this call, so it captures its own copy of the handle, not the reference
    // passed in.
    engine::Handle<engine::UILabel> target = label;
    engine::Tween::Value(from, value, kChangeSeconds, [target](int v) {
        if (engine::UILabel* t = target.Get()) t->SetText(std::to_string(v));
    }, gameObject()).SetId(id);
}

void PropertyDisplayControllor::ChangeCoin(int coin) {
    coinCount = coin;
    // Coins and jewels use different ids, so a change of one does not cut off the other's roll.
    CountTo(CoinCountText, coin, "ChangeCoinId");
}

void PropertyDisplayControllor::ChangeJewel(int jewel) {
    jewelCount = jewel;
    CountTo(JewelCountText, jewel, "ChangeJewelId");
}

void PropertyDisplayControllor::AddStrengthOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::ButtonClick);
    UIManagerBase* owner = Manager();
    // Does nothing when the strength box is already the current one or no manager is set.
    if (owner && owner->curBoxType != UISceneModuleType::Strength) owner->ShowModule(UISceneModuleType::Strength);
}

void PropertyDisplayControllor::ChangeLayer() {
    using M = UISceneModuleType;
    // The menu's manager is asked first and the race's only when there is none; with neither, the
    // bar goes to the menu layer.
    UIManagerBase* owner = UIManager::Instance();
    if (!owner) owner = GameUIManager::Instance();
    if (!owner) {
        gameObject()->SetLayerRecursively(kMenuLayer);
        return;
    }
    switch (owner->curBoxType) {
        case M::MainInterface:
        case M::LevelSelect:
            gameObject()->SetLayerRecursively(kMenuLayer);
            break;
        case M::Activity:
        case M::LevelInfo:
            gameObject()->SetLayerRecursively(11);
            break;
        case M::CharacterDetail:
            gameObject()->SetLayerRecursively(12);
            break;
        // Other boxes leave the bar on the layer it already had.
        default:
            break;
    }
}

void PropertyDisplayControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<PropertyDisplayControllor> self(this);
    handlers["AddStrengthOnClick"] = [self] {
        if (self) self->AddStrengthOnClick();
    };
}

void PropertyDisplayControllor::Register(engine::ComponentRegistry& r) {
    r.Add<PropertyDisplayControllor>("PropertyDisplayControllor")
        .Inherit<UIBoxBase>()
        .Field("StrengthCountText", &PropertyDisplayControllor::StrengthCountText)
        .Field("StrengthRecoverCountTimeText", &PropertyDisplayControllor::StrengthRecoverCountTimeText)
        .Field("CoinCountText", &PropertyDisplayControllor::CoinCountText)
        .Field("JewelCountText", &PropertyDisplayControllor::JewelCountText);
}

}  // namespace zk
