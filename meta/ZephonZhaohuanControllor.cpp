/*
 * Offers a hero for purchase and, once paid, records it as owned. Init binds the widgets, InitData
 * loads the hero's name, price and currency into the fields, and the summon button works from
 * those fields. The open flag, set by Show and cleared by Hide, ties the sequence together: a
 * purchase goes through only while the prompt is open.
 */
#include "meta/ZephonZhaohuanControllor.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/HeroRoster.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"
#include "ui/TemplateWidgets.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "summon prompt";

}  // namespace

void ZephonZhaohuanControllor::Init() {
    BecomeInstance();
    engine::GameObject& root = *gameObject();
    roleSprite = widgets::Find<engine::UISprite>(kScreen, root, "Role");
    textInfo = widgets::Find<engine::UILabel>(kScreen, root, "Info");
    imageCostType = widgets::Find<engine::UISprite>(kScreen, root, "Buttons/Zhaohuan/Cost/Icon");
    textCostPrice = widgets::Find<engine::UILabel>(kScreen, root, "Buttons/Zhaohuan/Cost/Text");
    UIBoxBase::Init();
}

void ZephonZhaohuanControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<ZephonZhaohuanControllor> self(this);
    handlers["CloseButtonOnClick"] = [self] {
        if (self) self->CloseButtonOnClick();
    };
    handlers["ZhaohuanButtonOnClick"] = [self] {
        if (self) self->ZhaohuanButtonOnClick();
    };
}

void ZephonZhaohuanControllor::InitData(int stateId) {
    const ModelData& heroes = ModelData::Instance();
    modelId = stateId;
    // The id holds the hero type in its hundreds and the state in its last two digits: 300 gives
    // type 3, state 0.
    modelType = stateId / 100;
    sZephonName = heroes.GetName(stateId);
    sZephonIconName = heroes.GetPlayerIcon(stateId);
    sCostType = heroes.GetZhaohuanCostType(stateId);
    iCostPrice = heroes.GetZhaohuanCost(stateId);
    if (engine::UISprite* role = roleSprite.Get()) role->SetSpriteName(heroes.GetRoleIcon(stateId));
    if (engine::UILabel* info = textInfo.Get()) info->SetText("Call " + sZephonName);
    if (engine::UILabel* price = textCostPrice.Get()) price->SetText(std::to_string(iCostPrice));
    if (engine::UISprite* icon = imageCostType.Get()) {
        // Coin has its own icon, while Jewel and both card currencies share one. Any other
        // currency leaves the sprite as it was.
        if (sCostType == "Coin") icon->SetSpriteName("coin_icon");
        else if (sCostType == "Jewel" || sCostType == "ZephMuCard" || sCostType == "ZephFuCard") icon->SetSpriteName("jewel_icon");
    }
}

void ZephonZhaohuanControllor::Show() {
    UIBoxBase::Show();
    open_ = true;
}

void ZephonZhaohuanControllor::Hide() {
    // Makes a repeated Hide harmless. The flag is cleared before the calls below, so a Hide
    // arriving from within them also returns here.
    if (!open_) return;
    open_ = false;
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void ZephonZhaohuanControllor::Back() { CloseButtonOnClick(); }

void ZephonZhaohuanControllor::CloseButtonOnClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void ZephonZhaohuanControllor::ZhaohuanButtonOnClick() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
    // Only a state ending in 00 can be summoned: 300 passes, 301 does not. The open check stops a
    // second click from paying again once the first has hidden the prompt.
    if (!open_ || modelId % 100 != 0) return;
    // A price in a currency no record holds cannot be paid (logged once by the balance).
    const int balance = ToolController::Balance(sCostType);
    // A balance equal to the price is enough.
    if (balance < 0 || iCostPrice > balance) return;
    PlayerData& player = PlayerData::Instance();
    player.ReduceItemNum(sCostType, iCostPrice);
    Hide();
    // Moves the hero from state 0 to level 1, for example 300 to 301. The prompt is already closed
    // by then, so whatever reacts to the new state finds it gone.
    player.UpdateModelState(modelId + 1);
}

void ZephonZhaohuanControllor::Register(engine::ComponentRegistry& r) {
    r.Add<ZephonZhaohuanControllor>("ZephonZhaohuanControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
