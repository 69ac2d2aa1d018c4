/*
 * Drives one power-up button: Init ties it to an item type and loads its count and cool-down
 * length, and SetNumberText switches between count and price. ShowClippedEffect starts a per-frame
 * routine that lowers the overlay and ends by unlocking the button, while HideClippedEffect
 * reaches the same end state at once. Both paths share coolTime, coolFlag and the overlay sprite,
 * so only one routine may run at a time.
 */
#include "ui/UIItemData.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "player/GameData.h"
#include "player/PlayerData.h"
#include "tables/BuySkillData.h"
#include "tables/PropConfigData.h"

namespace zk {

namespace {

// Any item other than the bomb and the shield gets the speed-up's cool-down time.
PropType SkillProp(ItemType type) {
    switch (type) {
        case ItemType::FlyBomb: return PropType::FlyBmob;
        case ItemType::ProtectShield: return PropType::Shield;
        default: return PropType::SpeedUp;
    }
}

void SetShown(const engine::Handle<engine::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// SkillType is set first because SetNumberText reads it to look up the price.
void UIItemData::Init(ItemType type) {
    SkillType = type;
    SetNumberText(PlayerData::Instance().GetItemNum(type));
    skillTime = PropConfigData::Instance().GetSkillTime(SkillProp(type));
    coolFlag = false;
}

// A count of 3 shows "X3" and hides both prices. At 0 or below the count gives way to one price:
// jewels when the buy type is "Jewel", coins for anything else.
void UIItemData::SetNumberText(int n) {
    if (n >= 1) {
        if (UINumberText) {
            UINumberText->SetText("X" + std::to_string(n));
            UINumberText->gameObject()->SetActive(true);
        }
        SetShown(UIJewelCostObj, false);
        SetShown(UICoinCostObj, false);
        return;
    }
    if (UINumberText) UINumberText->gameObject()->SetActive(false);
    const int id = static_cast<int>(SkillType);
    const std::string& cost = BuySkillData::Instance().GetCost(id);
    const bool jewel = BuySkillData::Instance().GetBuyType(id) == "Jewel";
    SetShown(UIJewelCostObj, jewel);
    SetShown(UICoinCostObj, !jewel);
    if (jewel && UIJewelCostText) UIJewelCostText->SetText(cost);
    if (!jewel && UICoinCostText) UICoinCostText->SetText(cost);
}

void UIItemData::SetPressAnimation(bool on) {
    if (engine::UIButton* button = GetComponent<engine::UIButton>()) button->SetPressAnimationEnabled(on);
}

void UIItemData::SetClip(const engine::Vec4& rect) {
    if (ClippedSprite) ClippedSprite->SetClipRect(rect);
}

void UIItemData::ShowClippedEffect() {
    // An inactive button starts no cool-down, and its state stays as it was.
    if (!gameObject()->activeInHierarchy()) return;
    coolTime = skillTime;
    SetPressAnimation(false);
    coolFlag = true;
    // y = 0 is the full overlay; the routine lowers it towards -1, where nothing is left.
    SetClip({0, 0, 1, 1});
    if (ClippedSprite) ClippedSprite->SetEnabled(true);
    // A second start (after a revive) restarts the one cool-down instead of running two.
    StartRoutine(HideClippedSprite(), kCoolRoutine);
}

// With 10 s in total and 4 s left, `left` is 0.4 and the clip's y is -0.6. A skillTime of 0 skips
// the loop and goes straight to the end state.
engine::Routine UIItemData::HideClippedSprite() {
    while (coolTime > 0) {
        GameData* race = GameData::Instance();
        // Paused frames are waited out without subtracting time. With no race object the cool-down
        // simply runs.
        if (race && race->IsPause()) {
            co_await engine::NextFrame{};
            continue;
        }
        coolTime -= engine::Time::deltaTime();
        // The last frame may overshoot, making this slightly negative and y a little below -1; the
        // sprite is disabled right after the loop.
        const float left = skillTime > 0 ? coolTime / skillTime : 0.0f;
        SetClip({0, left - 1, 1, 1});
        co_await engine::NextFrame{};
    }
    SetPressAnimation(true);
    coolFlag = false;
    if (ClippedSprite) ClippedSprite->SetEnabled(false);
}

// The routine is stopped first, otherwise its next frame would overwrite the clip set here.
// coolTime keeps its old value, so coolFlag is the one to ask whether a cool-down runs.
void UIItemData::HideClippedEffect() {
    StopRoutine(kCoolRoutine);
    SetClip({0, -1, 1, 1});
    SetPressAnimation(true);
    coolFlag = false;
    if (ClippedSprite) ClippedSprite->SetEnabled(false);
}

// skillTime is registered, but Init replaces it with the table's value.
void UIItemData::Register(engine::ComponentRegistry& r) {
    r.Add<UIItemData>("UIItemData")
        .Field("ClippedSprite", &UIItemData::ClippedSprite)
        .Field("UINumberText", &UIItemData::UINumberText)
        .Field("UIJewelCostText", &UIItemData::UIJewelCostText)
        .Field("UICoinCostText", &UIItemData::UICoinCostText)
        .Field("UIJewelCostObj", &UIItemData::UIJewelCostObj)
        .Field("UICoinCostObj", &UIItemData::UICoinCostObj)
        .Field("skillTime", &UIItemData::skillTime);
}

}  // namespace zk
