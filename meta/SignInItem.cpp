/*
 * Fills a sign-in card from the reward list of its day, without granting anything. Awake collects
 * the slot widgets once, and Init then lays the rewards out over whatever slots were found, so
 * Awake has to run first. The icon and label lists run in parallel: the same index means the same
 * slot and the same reward. The taken mark is separate state, set through GetedReward and left
 * alone by Init.
 */
#include "meta/SignInItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/SignInDayRewards.h"
#include "player/PlayerData.h"
#include "tables/SignInData.h"

namespace zk {

void SignInItem::Awake() {
    IconImages.clear();
    CountTexts.clear();
    for (int i = 1; i <= kSlots; ++i) {
        engine::GameObject* slot = gameObject()->FindChild("Slot" + std::to_string(i));
        engine::GameObject* icon = slot ? slot->FindChild("IconImage") : nullptr;
        engine::GameObject* count = slot ? slot->FindChild("CountText") : nullptr;
        if (!icon || !count) {
            engine::Log::Error("sign-in card " + gameObject()->name() + ": no Slot" + std::to_string(i) +
                               " with IconImage and CountText");
            // Stopping at the first gap keeps the indices contiguous; if Slot2 is incomplete, the
            // card works with Slot1 alone even when Slot3 is complete.
            break;
        }
        IconImages.emplace_back(icon->GetComponent<engine::UISprite>());
        CountTexts.emplace_back(count->GetComponent<engine::UILabel>());
    }
}

void SignInItem::Init(int day) {
    day_ = day;
    if (engine::UILabel* title = TitleText.Get()) title->SetText(SignInData::Instance().GetTitle(day));
    const std::vector<SignInDayReward> rewards =
        SignInDayRewards(day, PlayerData::Instance().GetModelState().value_or(std::vector<int>{}));
    const size_t shown = std::min(rewards.size(), IconImages.size());
    // Walks all slots, not just those needed, so that a card given a new day with fewer rewards
    // switches its spare slots off.
    for (size_t i = 0; i < IconImages.size(); ++i) {
        const bool used = i < shown;
        if (engine::UISprite* icon = IconImages[i].Get()) {
            // No handle to the slot itself is kept, so it is reached as the icon's parent; the
            // icon must therefore stay a child of its slot.
            engine::Transform& slot = *icon->gameObject()->transform().parent();
            slot.gameObject()->SetActive(used);
            // The slots in use sit centred on the card.
            const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2.0f) * kSlotSpacing;
            // The position is applied to used slots only, where shown is at least 1. Two rewards
            // land at x -35 and 35, three at -70, 0 and 70; the slot's own y is kept.
            if (used) {
                slot.SetLocalPosition(engine::Vec3(x, slot.localPosition().y, 0.0f));
                icon->SetSpriteName(rewards[i].icon);
            }
        }
        if (engine::UILabel* count = CountTexts[i].Get(); count && used)
            count->SetText("+" + std::to_string(rewards[i].amount));
    }
    if (rewards.size() > IconImages.size())
        engine::Log::Warning("sign-in card " + gameObject()->name() + ": day " + std::to_string(day) + " has " +
                             std::to_string(rewards.size()) + " rewards, the card shows " +
                             std::to_string(IconImages.size()));
}

void SignInItem::GetedReward(bool taken) {
    if (engine::GameObject* mark = GetedImage.Get()) mark->SetActive(taken);
}

// The icon and label lists are not registered as fields because Awake rebuilds them from the slot
// children.
void SignInItem::Register(engine::ComponentRegistry& r) {
    r.Add<SignInItem>("SignInItem")
        .Field("TitleText", &SignInItem::TitleText)
        .Field("GetedImage", &SignInItem::GetedImage);
}

}  // namespace zk
