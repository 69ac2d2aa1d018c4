/*
 * Pays out a day's sign-in rewards and shows them in a box. Init collects the slots and hides
 * them; InitData then builds the reward list, grants each entry and fills the slots and the hint
 * text in the same pass. The player's click on the box comes after the payout, so it just closes
 * the box and passes control to the sign-in screen. Init has to come before InitData, or there are
 * no slots to fill.
 */
#include "meta/SignInRewardControllor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/SignInControllor.h"
#include "meta/SignInDayRewards.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tables/SignInData.h"
#include "ui/UIManagerBase.h"

namespace zk {

void SignInRewardControllor::Init() {
    BecomeInstance();
    Contents.clear();
    iconImages.clear();
    countTexts.clear();
    for (int i = 1; i <= kContents; ++i) {
        engine::GameObject* slot = gameObject()->FindChild("Contents/Content" + std::to_string(i));
        engine::GameObject* icon = slot ? slot->FindChild("IconImage") : nullptr;
        engine::GameObject* count = slot ? slot->FindChild("CountText") : nullptr;
        if (!icon || !count) {
            engine::Log::Error("template " + gameObject()->name() + ": no Contents/Content" + std::to_string(i) +
                               " with IconImage and CountText");
            break;
        }
        // The three lists grow together, which lets InitData use one index for slot, icon and
        // label after checking it against Contents alone.
        Contents.emplace_back(slot);
        iconImages.emplace_back(icon->GetComponent<engine::UISprite>());
        countTexts.emplace_back(count->GetComponent<engine::UILabel>());
        slot->SetActive(false);
    }
    UIBoxBase::Init();
}

// Granting is part of filling: a second call for the same day pays again, so this is not a way to
// refresh the display.
void SignInRewardControllor::InitData(int day) {
    index = day;
    rewardIdArr = SignInData::Instance().GetRewardIdArr(day);
    rewardCountArr = SignInData::Instance().GetRewardCountArr(day);
    modelState = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
    // Ownership is read and the list completed before the first grant, so nothing granted in the
    // loop can change what the later entries are.
    const std::vector<SignInDayReward> rewards = SignInDayRewards(day, modelState);
    std::string hint = "Congratulations：";
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Every reward is granted, also one the box has no slot left to show.
        GrantSignInReward(rewards[i]);
        if (i > 0) hint += "、";
        hint += rewards[i].name + "x" + std::to_string(rewards[i].amount);
        // Comes after the grant and the hint text, so a fourth reward is still paid and named in
        // the hint although it gets no slot.
        if (i >= Contents.size()) continue;
        if (engine::GameObject* slot = Contents[i].Get()) {
            slot->SetActive(true);
            // The slots in use sit centred in the box.
            const size_t shown = std::min(rewards.size(), Contents.size());
            // Two rewards land at x -70 and 70, three at -140, 0 and 140.
            const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2.0f) * kContentSpacing;
            slot->transform().SetLocalPosition(engine::Vec3(x, slot->transform().localPosition().y, 0.0f));
        }
        if (engine::UISprite* icon = iconImages[i].Get()) icon->SetSpriteName(rewards[i].icon);
        if (engine::UILabel* count = countTexts[i].Get()) count->SetText("+" + std::to_string(rewards[i].amount));
    }
    // Clears slots left on by an earlier, larger day: after three rewards, a day with one hides
    // the second and third. With as many rewards as slots, or more, the loop does not run.
    for (size_t i = rewards.size(); i < Contents.size(); ++i)
        if (engine::GameObject* slot = Contents[i].Get()) slot->SetActive(false);
    if (engine::UILabel* label = textRewardHint.Get()) label->SetText(hint);
}

void SignInRewardControllor::Show() { UIBoxBase::Show(); }

void SignInRewardControllor::Hide() {
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

// Grants nothing itself, as InitData has already paid. The box is hidden before SetSignIn runs,
// and without a live sign-in screen that last step is skipped.
void SignInRewardControllor::GetOnClick() {
    AudioManger& audio = AudioManger::GetOrCreate();
    audio.PlaySound(AudioManger::SoundName::ButtonClick);
    Hide();
    audio.PlaySound(AudioManger::SoundName::CashMachine);
    if (SignInControllor* signIn = SignInControllor::Instance()) signIn->SetSignIn();
}

void SignInRewardControllor::RegisterHandlers(Handlers& handlers) {
    // The handler holds a handle instead of a bare this, so a click arriving after the box is
    // destroyed does nothing.
    engine::Handle<SignInRewardControllor> self(this);
    handlers["GetOnClick"] = [self] {
        if (self) self->GetOnClick();
    };
}

void SignInRewardControllor::Register(engine::ComponentRegistry& r) {
    r.Add<SignInRewardControllor>("SignInRewardControllor")
        .Inherit<UIBoxBase>()
        .Field("textRewardHint", &SignInRewardControllor::textRewardHint);
}

}  // namespace zk
