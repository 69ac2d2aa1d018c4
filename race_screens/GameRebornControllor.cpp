/*
 * Runs the box that offers a revive once the race clock is empty. Show decides whether this revive
 * is free, and the wording, the charge in Reborn and the counting in RebornCall all follow that
 * decision. A revive goes from the button through Reborn to RebornCall, which closes the box,
 * books the revive and hands over to GameController. Giving up closes the box and opens the final
 * score instead. Reborn and GiveUp act only while open_ is set, which lasts from Show to Hide.
 */
#include "race_screens/GameRebornControllor.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "foundation/UIGuideType.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "race/GameController.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"
#include "ui/TemplateWidgets.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "revive offer";
using widgets::SetShown;
using widgets::SetText;

template <typename T>
engine::Handle<T> Widget(engine::GameObject& root, std::string_view path) {
    return widgets::Find<T>(kScreen, root, path);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& root, std::string_view path) {
    return widgets::Node(kScreen, root, path);
}

}  // namespace

// Binds the widgets by their path under the box's own node, so renaming a node in the template
// breaks its binding here. The "GiveUp" node is bound twice, once as a node and once as its
// sprite.
void GameRebornControllor::Init() {
    BecomeInstance();
    engine::GameObject& root = *gameObject();
    goCloseBtn = Node(root, "GiveUp");
    goRebornBtn = Node(root, "Reborn");
    goUpgradeBtn = Node(root, "Upgrade");
    goCancelBtn = Node(root, "CloseButton");
    goUpgradeDesc = Node(root, "UpgradeDesc");
    goManjiDesc = Node(root, "ManjiDesc");
    goTips = Node(root, "Upgrade/Tips");
    textTipsNum = Widget<engine::UILabel>(root, "Upgrade/Tips/Num");
    textHint1 = Widget<engine::UILabel>(root, "Hint1");
    textHint2 = Widget<engine::UILabel>(root, "Hint2");
    textDesc1 = Widget<engine::UILabel>(root, "Desc1");
    textDesc2 = Widget<engine::UILabel>(root, "Desc2");
    textPayBt = Widget<engine::UILabel>(root, "Reborn/Label");
    imageCostType = Widget<engine::UISprite>(root, "Reborn/CostIcon");
    imageCloseBt = Widget<engine::UISprite>(root, "GiveUp");
    UIBoxBase::Init();
}

void GameRebornControllor::RegisterHandlers(Handlers& handlers) {
    // The handlers hold a checked handle rather than a bare this, so a click that arrives after
    // the box is gone does nothing.
    engine::Handle<GameRebornControllor> self(this);
    handlers["RebornBtnOnClick"] = [self] { if (self) self->RebornBtnOnClick(); };
    handlers["UpgradeBtnOnClick"] = [self] { if (self) self->UpgradeBtnOnClick(); };
    handlers["CloseBtnOnClick"] = [self] { if (self) self->CloseBtnOnClick(); };
}

bool GameRebornControllor::IsBeginnerLevel() {
    PlayerData& player = PlayerData::Instance();
    return player.GetSelectedLevel() < 3 && !player.IsWuJinGameMode();
}

void GameRebornControllor::Show() {
    UIBoxBase::Show();
    open_ = true;
    PlayerData& player = PlayerData::Instance();
    // Read before bIsFreeReborn is worked out below, because a tutorial revive is free. RebornCall
    // uses it again to choose what to book.
    isGuideReborn = player.GetUIGuideState(UIGuideType::GameRebornGuide);
    if (isGuideReborn)
        UIGuideControllor::ShowStep(UIGuideType::GameRebornGuide, [] {
            // Looks the box up when the step is pressed instead of capturing it, and goes through
            // the same handler as a real tap.
            if (GameRebornControllor* box = Instance()) box->RebornBtnOnClick();
        });
    if (goRebornBtn)
        if (engine::GameObject* finger = goRebornBtn->FindChild("FingerGuide")) finger->SetActive(!isGuideReborn);
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    // Must be settled before FillWording, which words the offer by it. With an allowance of 1, a
    // player with 0 free revives used gets this one free; with 1 used, level 3 or higher and no
    // tutorial, it costs the price.
    bIsFreeReborn = player.GetFreeRebornTimes() < freeRebornAllowance || IsBeginnerLevel() || isGuideReborn;
    FillWording();
    RefreshTipsNum();
}

void GameRebornControllor::FillWording() {
    const int owned = PlayerData::Instance().GetItemNum(rebornPriceType);
    const std::string price = std::to_string(rebornPriceCount) + " " + std::string(ItemTypeName(rebornPriceType));
    SetText(textHint1, "Out of time!");
    if (bIsFreeReborn) {
        SetText(textDesc1, "Revive for free and race on");
        SetText(textDesc2, "with 20 more seconds and a speed-up.");
        SetText(textHint2, "");
        SetText(textPayBt, "Free revive");
    } else {
        SetText(textDesc1, "Revive for " + price);
        SetText(textDesc2, "and race on with 20 more seconds.");
        SetText(textHint2, "You have " + std::to_string(owned));
        SetText(textPayBt, std::to_string(rebornPriceCount));
    }
    if (imageCostType) {
        imageCostType->gameObject()->SetActive(!bIsFreeReborn);
        imageCostType->SetSpriteName(rebornPriceIcon);
    }
    // The caption sits at x 0 when the cost icon is hidden and moves to x 9 when the icon is shown
    // beside it. Its height is kept from the template.
    if (textPayBt) {
        engine::Transform& caption = textPayBt->transform();
        caption.SetLocalPosition(engine::Vec3(bIsFreeReborn ? 0.0f : 9.0f, caption.localPosition().y, 0.0f));
    }
}

// Hero ids carry the hero in the hundreds and the level in the last two digits. Hero 103 with a
// top level of 5 gives top 105. With 500 coins and costs of 200 on row 104 and 400 on row 105, the
// first upgrade leaves 300, the second is too dear, and the result is 1.
int GameRebornControllor::CountAffordableUpgrades(int heroId, int coins, const ModelData& heroes) {
    const int top = (heroId / 100) * 100 + heroes.GetMaxLevel(heroId);
    int n = 0;
    while (heroId + n < top) {
        const int nextRow = heroId + n + 1;
        if (heroes.GetUpgradeCostType(nextRow) != "Coin") break;
        const int cost = heroes.GetUpgradeCost(nextRow);
        if (coins < cost) break;
        coins -= cost;
        ++n;
    }
    return n;
}

// Below the top level the upgrade button and its text show; at the top the other text replaces
// them. The badge appears only when at least one upgrade can be paid, so a 0 is never visible.
void GameRebornControllor::RefreshTipsNum() {
    PlayerData& player = PlayerData::Instance();
    const ModelData& heroes = ModelData::Instance();
    const int hero = player.GetSelectedModel();
    const int top = (hero / 100) * 100 + heroes.GetMaxLevel(hero);
    const bool atTop = hero >= top;
    SetShown(goUpgradeBtn, !atTop);
    SetShown(goUpgradeDesc, !atTop);
    SetShown(goManjiDesc, atTop);
    const int n = atTop ? 0 : CountAffordableUpgrades(hero, player.GetItemNum(ItemType::Coin), heroes);
    SetShown(goTips, n > 0);
    SetText(textTipsNum, std::to_string(n));
}

void GameRebornControllor::RebornBtnOnClick() {
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    Reborn();
}

void GameRebornControllor::Reborn() {
    if (!open_) return;  // a late second tap must not revive twice
    // The price is taken before RebornCall. With too few items nothing is charged and the box
    // stays open, so the player can still upgrade or give up.
    if (!bIsFreeReborn) {
        PlayerData& player = PlayerData::Instance();
        if (player.GetItemNum(rebornPriceType) < rebornPriceCount) return;
        player.ReduceItemNum(rebornPriceType, rebornPriceCount);
    }
    RebornCall("Success");
}

// Any result other than "Success" leaves the box open and books nothing. This method does not
// check open_ or charge anything; Reborn does both before calling it.
void GameRebornControllor::RebornCall(const std::string& result) {
    if (result != "Success") return;
    Hide();
    PlayerData& player = PlayerData::Instance();
    // A tutorial revive ends the tutorial step and leaves the free count alone. A free revive
    // counts against the allowance only outside the beginner levels, and a paid one changes
    // neither.
    if (isGuideReborn)
        player.SetUIGuideToFalse(UIGuideType::GameRebornGuide);
    else if (bIsFreeReborn && !IsBeginnerLevel())
        player.AddFreeRebornTimes();
    if (GameController* race = GameController::Instance()) race->Reborn();
}

// Opens the hero screen without closing the offer: open_ stays set, so reviving or giving up is
// still possible afterwards.
void GameRebornControllor::UpgradeBtnOnClick() {
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    if (UIManagerBase* owner = Manager()) owner->ShowModule(UISceneModuleType::CharacterDetail);
}

void GameRebornControllor::CloseBtnOnClick() {
    AudioManger::Play(AudioManger::SoundName::CloseBtClick);
    GiveUp();
}

// The back key counts as giving up, with the same sound and path as the close button.
void GameRebornControllor::Back() {
    AudioManger::Play(AudioManger::SoundName::CloseBtClick);
    GiveUp();
}

void GameRebornControllor::GiveUp() {
    // A second tap finds open_ already cleared by Hide and cannot open the final score twice.
    if (!open_) return;
    Hide();
    if (UIManagerBase* owner = Manager()) owner->ShowModule(UISceneModuleType::GameEndingScore);
}

void GameRebornControllor::Hide() {
    // The sound is stopped only if the box was really open, so hiding an already closed box does
    // not cut it off.
    if (open_)
        if (AudioManger* audio = AudioManger::Instance()) audio->StopSound(AudioManger::SoundName::ZephonDeath);
    open_ = false;
    UIBoxBase::Hide();
    gameObject()->SetActive(false);
    gameObject()->transform().SetLocalPosition(GlobalConst::LeftHidePos);
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

// The item charged, rebornPriceType, is not among these fields: a template can set the number and
// the icon through them, but not the currency.
void GameRebornControllor::Register(engine::ComponentRegistry& r) {
    r.Add<GameRebornControllor>("GameRebornControllor")
        .Inherit<UIBoxBase>()
        .Field("freeRebornAllowance", &GameRebornControllor::freeRebornAllowance)
        .Field("rebornPriceCount", &GameRebornControllor::rebornPriceCount)
        .Field("rebornPriceIcon", &GameRebornControllor::rebornPriceIcon);
}

}  // namespace zk
