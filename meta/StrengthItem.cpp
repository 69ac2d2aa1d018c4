/*
 * Shows one stamina offer and sells it. InitData copies the table row into the public fields and
 * the labels, and a click on the buy button later checks and pays from those fields without
 * reading the table again. Both Awake and InitData go through Bind, so the widgets are ready
 * whichever runs first. After a purchase the row stays as it is and can be bought again.
 */
#include "meta/StrengthItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tables/StrengthData.h"

namespace zk {
namespace {

// A missing node is logged and gives an empty handle, which the callers test before use, so the
// rest of the row keeps working.
template <typename T>
engine::Handle<T> Find(engine::GameObject& item, const char* path) {
    engine::GameObject* node = item.FindChild(path);
    if (!node) engine::Log::Error("template UIItems/StrengthItem: no " + std::string(path));
    return engine::Handle<T>(node ? node->GetComponent<T>() : nullptr);
}

}  // namespace

void StrengthItem::Awake() { Bind(); }

void StrengthItem::Bind() {
    // Bind runs again for each InitData, including on rows reused from the pool. Without this
    // guard every pass would add another click listener, and one click would buy several times.
    if (bound_) return;
    bound_ = true;
    engine::GameObject& item = *gameObject();
    // A handle that is already set is kept; the lookup by path fills only the empty ones.
    if (!CostText) CostText = Find<engine::UILabel>(item, "BuyButton/CostText");
    if (!CountText) CountText = Find<engine::UILabel>(item, "CountText");
    if (!CountTipsText) CountTipsText = Find<engine::UILabel>(item, "Icon/CountTipsText");
    if (!TypeIcon) TypeIcon = Find<engine::UISprite>(item, "BuyButton/TypeIcon");
    if (!BuyButton) BuyButton = Find<engine::UIButton>(item, "BuyButton");
    if (engine::UIButton* button = BuyButton.Get()) {
        engine::Handle<StrengthItem> self(this);
        button->onClick.Add([self] {
            if (self) self->BuyButtonOnClick();
        });
    }
}

void StrengthItem::InitData(int id) {
    Bind();
    const StrengthData& table = StrengthData::Instance();
    iItemID = id;
    count = table.GetCount(id);
    price = table.GetCostCount(id);
    // May be empty, in which case the row is still drawn but BuyButtonOnClick refuses the sale.
    itemType = table.GetItemType(id);
    if (engine::UILabel* label = CostText.Get()) label->SetText(std::to_string(price));
    if (engine::UILabel* label = CountText.Get()) label->SetText("x" + std::to_string(count));
    if (engine::UILabel* label = CountTipsText.Get()) label->SetText(std::to_string(count));
    if (engine::UISprite* icon = TypeIcon.Get()) icon->SetSpriteName(table.GetTypeName(id));
}

bool StrengthItem::BuyButtonOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::ButtonClick);
    // A row without a currency or with a price below one would give stamina away.
    if (!itemType || price < 1 || count < 1) return false;
    PlayerData& player = PlayerData::Instance();
    // A balance equal to the price is enough. Both checks come before the first change to the
    // player, so a refused purchase leaves the record untouched.
    if (player.GetItemNum(*itemType) < price) return false;
    player.ReduceItemNum(*itemType, price);
    player.AddItemNum(ItemType::Strength, count);
    if (engine::UILabel* tip = CountTipsText.Get()) {
        // The label sits under Icon, so its parent is the picture to animate. It jumps to 1.3
        // times its size and the tween brings it back to 1.
        engine::GameObject* icon = tip->gameObject()->transform().parent()->gameObject();
        icon->transform().SetLocalScale(engine::Vec3(1.3f));
        engine::Tween::Scale(icon, 1.0f, 0.3f);
    }
    return true;
}

void StrengthItem::Register(engine::ComponentRegistry& r) {
    r.Add<StrengthItem>("StrengthItem");
}

}  // namespace zk
