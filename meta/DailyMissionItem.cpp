/*
 * Shows one mission in a row and collects its reward on a click. SetData binds the widgets if
 * Awake has not done so yet, then draws the whole row from the manager's mission record and state.
 * A click runs GetOnClick: Collect pays, the slide starts if the chain moved on, the screen fills
 * all its rows again, and the reward box opens for the mission just paid.
 */
#include "meta/DailyMissionItem.h"

#include "meta/DailyMissionRewardControllor.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/DailyMissionCheckManager.h"
#include "meta/DailyMissionControllor.h"
#include "sound/AudioManger.h"
#include "ui/TemplateWidgets.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "daily missions";


void Play(AudioManger::SoundName sound) { AudioManger::GetOrCreate().PlaySound(sound); }

}  // namespace

void DailyMissionItem::Awake() { Bind(); }

void DailyMissionItem::Bind() {
    // Awake and SetData both come here, in either order. Without the flag the click handler would
    // be added twice and one click would run GetOnClick two times.
    if (bound_) return;
    bound_ = true;
    engine::GameObject& row = *gameObject();
    // A widget that is already set is kept; only the empty handles are looked up by their path
    // under the row.
    if (!iconSprite) iconSprite = widgets::Find<engine::UISprite>(kScreen, row, "Icon");
    if (!desText) desText = widgets::Find<engine::UILabel>(kScreen, row, "Desc");
    if (!progressBar) progressBar = widgets::Find<engine::UISprite>(kScreen, row, "Bar/Fill");
    if (!countText) countText = widgets::Find<engine::UILabel>(kScreen, row, "Bar/Count");
    if (!rewardIcon) rewardIcon = widgets::Find<engine::UISprite>(kScreen, row, "Reward/Icon");
    if (!rewardEffect) rewardEffect = widgets::Find<engine::UISprite>(kScreen, row, "Reward/Effect");
    if (!rewardText) rewardText = widgets::Find<engine::UILabel>(kScreen, row, "Reward/Text");
    if (!getButton) getButton = widgets::Find<engine::UIButton>(kScreen, row, "GetButton");
    if (!notYetGO) notYetGO = widgets::Node(kScreen, row, "NotYet");
    if (!hasGotGO) hasGotGO = widgets::Node(kScreen, row, "HasGot");
    if (engine::UIButton* button = getButton.Get()) {
        engine::Handle<DailyMissionItem> self(this);
        button->onClick.Add([self] {
            if (self) self->GetOnClick();
        });
    }
}

void DailyMissionItem::SetData(int id) {
    Bind();
    missionId = id;
    const DailyMissionCheckManager& missions = DailyMissionCheckManager::Instance();
    const DailyMissionDataStruct* mission = missions.Mission(id);
    // An id without a record leaves the widgets showing what they showed before.
    if (!mission) {
        engine::Log::Warning("daily missions: row " + gameObject()->name() + " is given no mission (" +
                             std::to_string(id) + ")");
        return;
    }
    // Type 1 pays coins; every other value is drawn as jewels.
    const bool coins = mission->missionRewardType == 1;
    if (engine::UISprite* icon = iconSprite.Get()) icon->SetSpriteName(mission->icon);
    if (engine::UILabel* label = desText.Get()) label->SetText(mission->missionDes);
    if (engine::UILabel* label = rewardText.Get()) label->SetText("+" + std::to_string(mission->missionRewardCount));
    if (engine::UISprite* effect = rewardEffect.Get()) effect->SetSpriteName(coins ? "coin_1" : "jewel_1");
    if (engine::UISprite* icon = rewardIcon.Get()) icon->SetSpriteName(coins ? "coin_icon" : "jewel_icon");
    const int target = mission->missionTarget;
    // The shown progress stops at the target: 7 events against a target of 5 give 5, so the bar
    // ends at 1.0 and not 1.4.
    const int current = std::min(mission->missionCurCount, target);
    // A target of zero would divide by zero, so the bar is left empty then.
    if (engine::UISprite* bar = progressBar.Get()) bar->SetFillAmount(target > 0 ? float(current) / float(target) : 0.0f);
    using State = DailyMissionCheckManager::MissionState;
    const State state = missions.StateOf(id);
    // Past Unfinished the label no longer depends on the count. With a target of 5 it reads "2/5"
    // after two events, then "5/5" once the reward is ready or taken.
    if (engine::UILabel* label = countText.Get())
        label->SetText(state == State::Unfinished ? std::to_string(current) + "/" + std::to_string(target)
                                                  : std::to_string(target) + "/" + std::to_string(target));
    // The three states exclude each other, so one of note, button and mark is shown, and the
    // button can be clicked only while a reward is ready.
    widgets::SetShown(notYetGO, state == State::Unfinished);
    if (engine::UIButton* button = getButton.Get()) button->gameObject()->SetActive(state == State::CanGet);
    widgets::SetShown(hasGotGO, state == State::HasGot);
}

void DailyMissionItem::GetOnClick() {
    Play(AudioManger::SoundName::ButtonClick);
    bool moved = false;
    // The refresh below moves the row on to the chain's next mission: the box tells this one.
    const int collected = missionId;
    // When nothing was paid the click ends here, with no cash sound, refresh or reward box.
    if (!DailyMissionCheckManager::Instance().Collect(missionId, &moved)) return;
    Play(AudioManger::SoundName::CashMachine);
    if (moved) StartRoutine(IEChangeMission(), "IEChangeMission");
    if (DailyMissionControllor* screen = DailyMissionControllor::Instance()) screen->SetData();
    StartRoutine(IEPlayReward(), "IEPlayReward");
    DailyMissionRewardControllor::ShowFor(collected);
}

// The row slides out, and back in from the other side showing the chain's next mission.
engine::Routine DailyMissionItem::IEChangeMission() {
    engine::GameObject* row = gameObject();
    // The height is read before the slide because the jump to the other side sets the whole
    // position, not just x.
    const float y = row->transform().localPosition().y;
    engine::Tween::LocalMoveX(row, 500.0f, 0.25f);
    // The wait is slightly longer than the 0.25 second slide. Were it shorter, the first tween
    // would still be pulling the row towards 500 after the jump to -500.
    co_await engine::Seconds(0.26f);
    row->transform().SetLocalPosition(engine::Vec3(-500.0f, y, 0.0f));
    engine::Tween::LocalMoveX(row, 0.0f, 0.2f);
}

engine::Routine DailyMissionItem::IEPlayReward() {
    co_await engine::NextFrame{};
    // Looked up after the wait, so an effect that was never found or has gone since simply ends
    // the routine.
    engine::GameObject* effect = rewardEffect ? rewardEffect->gameObject() : nullptr;
    if (!effect) co_return;
    // Setting the scale first makes each run start at 1.6 and shrink to 1.0, even if an earlier
    // one was cut short.
    effect->transform().SetLocalScale(engine::Vec3(1.6f));
    engine::Tween::Scale(effect, 1.0f, 0.3f);
}

void DailyMissionItem::Register(engine::ComponentRegistry& r) {
    r.Add<DailyMissionItem>("DailyMissionItem")
        .Field("iconSprite", &DailyMissionItem::iconSprite)
        .Field("desText", &DailyMissionItem::desText)
        .Field("progressBar", &DailyMissionItem::progressBar)
        .Field("countText", &DailyMissionItem::countText)
        .Field("rewardIcon", &DailyMissionItem::rewardIcon)
        .Field("rewardEffect", &DailyMissionItem::rewardEffect)
        .Field("rewardText", &DailyMissionItem::rewardText)
        .Field("getButton", &DailyMissionItem::getButton)
        .Field("notYetGO", &DailyMissionItem::notYetGO)
        .Field("hasGotGO", &DailyMissionItem::hasGotGO);
}

}  // namespace zk
