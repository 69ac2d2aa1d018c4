/*
 * Presents the reward of a mission already collected. ShowFor is the way in: it makes sure the box
 * exists, has InitData fill it from the mission record, and opens it only if that worked. Both
 * buttons and the back key end in Hide, which also tells the owning manager.
 */
#include "meta/DailyMissionRewardControllor.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/DailyMissionCheckManager.h"
#include "sound/AudioManger.h"
#include "ui/TemplateWidgets.h"
#include "ui/UIManager.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "daily mission reward";
constexpr int kCoinReward = 1;

void Play(AudioManger::SoundName sound) {
    // Without an audio manager the sound is skipped; none is created for it.
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(sound);
}

}  // namespace

void DailyMissionRewardControllor::Init() {
    BecomeInstance();
    engine::GameObject& root = *gameObject();
    missionNameText = widgets::Find<engine::UILabel>(kScreen, root, "MissionName");
    rewardIcon = widgets::Find<engine::UISprite>(kScreen, root, "Reward/Icon");
    rewardCountText = widgets::Find<engine::UILabel>(kScreen, root, "Reward/Count");
    UIBoxBase::Init();
}

bool DailyMissionRewardControllor::InitData(int id) {
    const DailyMissionDataStruct* mission = DailyMissionCheckManager::Instance().Mission(id);
    if (!mission) {
        engine::Log::Warning("daily mission reward: no mission " + std::to_string(id) + " in Data/DailyMissionData");
        return false;
    }
    missionId = id;
    // The same rule as in the mission row, so both show the same icon: type 1 is coins, anything
    // else jewels.
    const bool coins = mission->missionRewardType == kCoinReward;
    widgets::SetText(missionNameText, mission->missionName);
    if (engine::UISprite* icon = rewardIcon.Get()) icon->SetSpriteName(coins ? "coin_icon" : "jewel_icon");
    widgets::SetText(rewardCountText, "+" + std::to_string(mission->missionRewardCount));
    return true;
}

void DailyMissionRewardControllor::ShowFor(int id) {
    UIManager* ui = UIManager::Instance();
    // The box becomes the instance in its own Init, so Instance is asked only after EnsureBox has
    // succeeded.
    if (!ui || !ui->EnsureBox(UISceneModuleType::DailyMissionReward)) return;
    DailyMissionRewardControllor* box = Instance();
    // Filling comes before showing, so the box does not open with an earlier mission's text, and
    // an unknown id does not open it at all.
    if (box && box->InitData(id)) ui->ShowModule(UISceneModuleType::DailyMissionReward);
}

void DailyMissionRewardControllor::GetOnClick() {
    Play(AudioManger::SoundName::ButtonClick);
    Hide();
}

void DailyMissionRewardControllor::CloseOnClick() {
    Play(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void DailyMissionRewardControllor::Hide() {
    UIBoxBase::Hide();
    // A box without a manager is still hidden; there is just nobody to tell.
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void DailyMissionRewardControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<DailyMissionRewardControllor> self(this);
    handlers["GetOnClick"] = [self] {
        if (self) self->GetOnClick();
    };
    handlers["CloseOnClick"] = [self] {
        if (self) self->CloseOnClick();
    };
}

void DailyMissionRewardControllor::Register(engine::ComponentRegistry& r) {
    r.Add<DailyMissionRewardControllor>("DailyMissionRewardControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
