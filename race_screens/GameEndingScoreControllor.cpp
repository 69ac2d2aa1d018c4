/*
 * Shows the result of a finished race and leads the player on from it. Init collects the
 * template's nodes, then Show picks the endless or the level page, which reads the race, stores
 * its result through the player data and fills the labels. A won level locks the buttons, slides
 * the page in and counts the stars in a routine, whose end unlocks them and may start a guide. The
 * buttons then either load the menu scene or restart the race, and each of them is ignored while
 * isButtonEnable is false.
 */
#include "race_screens/GameEndingScoreControllor.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UISprite.h"
#include "player/GameData.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "player/ProgressReport.h"
#include "player/Stamina.h"
#include "race/CarManager.h"
#include "race/AnimatorManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/ModelAnimatorController.h"
#include "race/RaceVisuals.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"
#include "tables/RewardData.h"
#include "ui/TemplateWidgets.h"
#include "ui/PublicSceneObject.h"
#include "ui/QualitySetting.h"
#include "ui/SceneSwitch.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "final score";
using widgets::SetShown;
using widgets::SetText;

// What a won level race counts toward the achievements, in this order.
void CheckAchievement(GameLevelModel model) {
    PlayerData& player = PlayerData::Instance();
    const GameData* session = GameData::Instance();
    // Without a session the item count is reported as zero, and the win is still counted.
    ProgressReport::Achievement(AchievementType::UsePropCount_Total, session ? session->itemUseCount() : 0);
    ProgressReport::Achievement(AchievementType::WinCountTotal, 1);
    switch (model) {
    case GameLevelModel::Rank: ProgressReport::Achievement(AchievementType::RankWinCount, 1); break;
    case GameLevelModel::DualMeet: ProgressReport::Achievement(AchievementType::DealMeatWinCount, 1); break;
    case GameLevelModel::Weedout: ProgressReport::Achievement(AchievementType::WeedoutWinCount, 1); break;
    case GameLevelModel::LimitTime: ProgressReport::Achievement(AchievementType::LimitTimeWinCount, 1); break;
    default: break;
    }
    // The star figure is the sum over all stored levels, not this race's gain. value_or returns a
    // vector by value, which the loop keeps alive, and missing star data gives an empty one and so
    // a total of 0.
    int stars = 0;
    for (int s : player.GetLevelStarState().value_or(std::vector<int>{})) stars += s;
    ProgressReport::Achievement(AchievementType::Level_Star_Count_Total, stars);
    ProgressReport::Achievement(AchievementType::Level_Count, player.GetCurrentChallengeLevel());
}

template <typename T>
engine::Handle<T> Widget(engine::GameObject& root, std::string_view path) {
    return widgets::Find<T>(kScreen, root, path);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& root, std::string_view path) {
    return widgets::Node(kScreen, root, path);
}

}  // namespace

// The paths are relative to this object and must match the template's node names. The handles
// filled here are what the later steps work on, so Init has to come before Show.
void GameEndingScoreControllor::Init() {
    BecomeInstance();
    engine::GameObject& root = *gameObject();
    goLevelMode = Node(root, "LevelMode");
    LeftContent = Node(root, "LevelMode/LeftContent");
    RightContent = Node(root, "LevelMode/RightContent");
    tranCharacterParent = Node(root, "LevelMode/LeftContent/HeroView/CharacterParent");
    goClassicMode = Node(root, "ClassicMode");
    goLevelColorEgg = Node(root, "LevelMode/RightContent/ColorEgg");
    goClassColorEgg = Node(root, "ClassicMode/ColorEgg");
    WinPS = Node(root, "LevelMode/RightContent/WinPS");
    starBGLight = Node(root, "LevelMode/RightContent/StarBGLight");
    starBGGray = Node(root, "LevelMode/RightContent/StarBGGray");
    barLight = Node(root, "LevelMode/RightContent/BarLight");
    barGray = Node(root, "LevelMode/RightContent/BarGray");
    titleSprite = Widget<engine::UISprite>(root, "LevelMode/Title");
    textNextLevelBtn = Widget<engine::UILabel>(root, "LevelMode/RightContent/NextLevel/Label");
    textLevelScoreCount = Widget<engine::UILabel>(root, "LevelMode/RightContent/Score");
    textLevelCoinCount = Widget<engine::UILabel>(root, "LevelMode/RightContent/Coins");
    textClassicJewelCount = Widget<engine::UILabel>(root, "ClassicMode/Jewels");
    textClassicCoinCount = Widget<engine::UILabel>(root, "ClassicMode/Coins");
    textClassDistance = Widget<engine::UILabel>(root, "ClassicMode/Distance");
    textClassicColorEggCount = Widget<engine::UILabel>(root, "ClassicMode/ColorEgg/Count");
    // The order of the children is the order of the stars: index 0 is the first to light up in
    // IEShowStars.
    if (engine::GameObject* stars = root.FindChild("LevelMode/RightContent/Stars"))
        for (engine::Transform* star : stars->transform().children()) transArrStarsFront.emplace_back(star->gameObject());
    // The three lists grow together, one entry per slot, even where an icon or count is not found.
    // SetProps relies on this to use one index for all of them.
    if (engine::GameObject* props = root.FindChild("LevelMode/RightContent/Props"))
        for (engine::Transform* slot : props->transform().children()) {
            engine::GameObject& node = *slot->gameObject();
            tranArrProps.emplace_back(&node);
            imageArrPropsIcon.push_back(Widget<engine::UISprite>(node, "Icon"));
            textPropsCount.push_back(Widget<engine::UILabel>(node, "Count"));
        }
    // Taken from the whole box, so SetButtonEnable switches the areas of both pages at once.
    for (engine::UIBoxCollider* area : root.GetComponentsInChildren<engine::UIBoxCollider>(true)) buttonAreas_.emplace_back(area);
    UIBoxBase::Init();
}

void GameEndingScoreControllor::RegisterHandlers(Handlers& handlers) {
    // Each handler holds a handle and tests it before the call, so a click that arrives after the
    // box is gone does nothing.
    engine::Handle<GameEndingScoreControllor> self(this);
    handlers["CloseOnClick"] = [self] { if (self) self->CloseOnClick(); };
    handlers["LevelModeRestartOnClick"] = [self] { if (self) self->LevelModeRestartOnClick(); };
    handlers["NextLevelOnClick"] = [self] { if (self) self->NextLevelOnClick(); };
    handlers["ClassicModeRestartOnClick"] = [self] { if (self) self->ClassicModeRestartOnClick(); };
}

// Copies what the result needs out of the session and the player's car. Either may be absent, and
// then the fields it would fill keep the defaults of FinishedRace.
FinishedRace GameEndingScoreControllor::ReadRace() {
    FinishedRace race;
    if (const GameData* session = GameData::Instance()) {
        race.isWin = session->IsWin;
        race.curCoin = session->curCoin();
        race.addCoinPecent = session->AddCoinPecent;
        race.eggs = session->curEggCount;
        race.stars = session->StarCount;
        race.missions = session->completeMissionIds;
        race.rewards = session->RewardDic;
    }
    if (const CarManager* director = CarManager::Instance())
        if (const CarMove* player = director->playerCarMove.Get()) race.distance = player->moveLen;
    return race;
}

// Showing also stores and reports the result, so it belongs to one finished race and is no mere
// redraw. The position is set each time because Hide moves the box away, and both pages are
// switched because the other one may still be visible from an earlier race.
void GameEndingScoreControllor::Show() {
    UIBoxBase::Show();
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    const bool endless = PlayerData::Instance().IsWuJinGameMode();
    SetShown(goLevelMode, !endless);
    SetShown(goClassicMode, endless);
    if (endless)
        InitClassicMode();
    else
        InitLevelMode();
}

// The coin, jewel and distance labels show what StoreEndlessResult returns, so they agree with the
// stored result rather than with the raw race. There are no stars to wait for, so the buttons are
// enabled right away.
void GameEndingScoreControllor::InitClassicMode() {
    const FinishedRace race = ReadRace();
    const StoredResult stored = StoreEndlessResult(PlayerData::Instance(), race);
    SetText(textClassicCoinCount, std::to_string(stored.coins));
    SetText(textClassicJewelCount, std::to_string(stored.jewels));
    SetText(textClassDistance, std::to_string(stored.distance) + " m");
    ProgressReport::EndlessRun(stored.distance);
    SetShown(goClassColorEgg, race.eggs >= 1);
    if (race.eggs >= 1) SetText(textClassicColorEggCount, "x" + std::to_string(race.eggs));
    SetButtonEnable(true);
    ProgressReport::DailyMission(DailyMissionType::ClassModel, 1);
}

void GameEndingScoreControllor::InitLevelMode() {
    const FinishedRace race = ReadRace();
    const StoredResult stored = StoreLevelResult(PlayerData::Instance(), race);
    // These members outlive this call: the star routine, the guide and the button handlers read
    // them later.
    iCurLevel = stored.level;
    iOldChallengeLevel = stored.oldChallengeLevel;
    iOldStarCount = stored.oldStarCount;
    // A lost race counts no stars, whatever the session holds.
    iStarCount = race.isWin ? race.stars : 0;
    showLockTip = stored.showLockTip;
    SetShown(goLevelColorEgg, false);
    SetShown(starBGLight, race.isWin);
    SetShown(barLight, race.isWin);
    SetShown(starBGGray, !race.isWin);
    SetShown(barGray, !race.isWin);
    SetShown(WinPS, race.isWin);
    SetText(textNextLevelBtn, race.isWin ? "Next level" : "Level info");
    if (titleSprite) titleSprite->SetSpriteName(race.isWin ? "text_crosslevel" : "again_word");
    const CarManager* director = CarManager::Instance();
    const GameLevelModel model = director ? director->gameLevelModel : GameLevelModel::Rank;
    // The line shows a time for a won LimitTime race or a lost Weedout race, and a rank otherwise.
    // A lost LimitTime race, for example, shows the rank.
    const bool timeLine = race.isWin ? model == GameLevelModel::LimitTime : model == GameLevelModel::Weedout;
    if (timeLine) {
        // The cast drops the fraction, so 83.9 seconds reads "83(s)".
        SetText(textLevelScoreCount,
                std::to_string(static_cast<int>(director ? director->playerUseTime : 0.0f)) + "(s)");
    } else {
        // A final rank below 1 counts as not set, and the director's current rank is used instead.
        // With no director the label reads "Rank 0".
        int rank = director ? director->finalRank : 0;
        if (rank < 1 && director) rank = director->GetPlayerRank();
        SetText(textLevelScoreCount, "Rank " + std::to_string(rank));
    }
    SetText(textLevelCoinCount, std::to_string(stored.coins));
    SetProps(stored.shownRewards);
    for (const auto& star : transArrStarsFront) SetShown(star, false);
    // Has to be set before the slide-in starts, as ShowStartEffect hands it to the star routine,
    // possibly within the same call.
    isWin_ = race.isWin;
    if (race.isWin) {
        // Locked first: a slide-in without stars to count may end at once.
        SetButtonEnable(false);
        ShowLevelModeAni();
        AudioManger::Play(AudioManger::SoundName::Win);
        ProgressReport::DailyMission(DailyMissionType::LevelModel, 1);
        CheckAchievement(model);
    } else {
        // No star routine runs after a loss, so this branch places the page at once and enables
        // the buttons itself.
        ShowLevelMode();
        AudioManger::Play(AudioManger::SoundName::Lose);
        SetButtonEnable(true);
    }
    ShowModel();
}

// Slides both halves in from the sides. Each way through leads to ShowStartEffect, whether
// directly or when the right half arrives, because after a win the buttons come back only at the
// end of the star routine.
void GameEndingScoreControllor::ShowLevelModeAni() {
    if (!QualitySetting::IsHighQuality()) {
        // Below high quality boxes jump to their end positions.
        ShowLevelMode();
        ShowStartEffect();
        return;
    }
    engine::GameObject* left = LeftContent.Get();
    engine::GameObject* right = RightContent.Get();
    if (left) {
        // A slide still running from before would go on moving the node, so it is stopped before
        // the new start position is set.
        engine::Tween::KillTarget(left);
        left->transform().SetLocalPosition(GlobalConst::LeftHidePos);
        engine::Tween::LocalMove(left, engine::Vec3(0.0f), GlobalConst::PlayTime).SetEase(engine::Ease::OutBack);
    }
    if (!right) {
        // A template without the right half still counts its stars, so the buttons come back.
        ShowStartEffect();
        return;
    }
    engine::Tween::KillTarget(right);
    right->transform().SetLocalPosition(GlobalConst::RightHidePos);
    engine::Handle<GameEndingScoreControllor> self(this);
    engine::Tween::LocalMove(right, engine::Vec3(0.0f), GlobalConst::PlayTime)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (self) self->ShowStartEffect();
        });
}

// Puts both halves at their end positions without a slide. Running slides are stopped first, or
// they would move the halves away again.
void GameEndingScoreControllor::ShowLevelMode() {
    for (const auto& half : {LeftContent, RightContent}) {
        if (!half) continue;
        engine::Tween::KillTarget(half.Get());
        half->transform().SetLocalPosition(engine::Vec3(0.0f));
    }
}

void GameEndingScoreControllor::ShowStartEffect() {
    for (const auto& star : transArrStarsFront) SetShown(star, false);
    StartRoutine(IEShowStars(isWin_), "IEShowStars");
}

// Copies the shared scale to the star being animated. The routine and its tween both write
// FronStarTempScale first and then call this; if the star is gone nothing happens.
void GameEndingScoreControllor::UpdateStarScale() {
    if (engine::GameObject* star = tranFronStarTemp.Get()) star->transform().SetLocalScale(FronStarTempScale);
}

// Puts the selected hero on the level page. Any model already shown goes back to its pool first,
// so the box holds one at a time. A missing parent, an empty model name or a failed spawn leaves
// the page without a model, and the rest of the result still shows.
void GameEndingScoreControllor::ShowModel() {
    HideModel();
    engine::GameObject* parent = tranCharacterParent.Get();
    if (!parent) return;  // logged at Init
    const int hero = PlayerData::Instance().GetSelectedModel();
    const std::string& prefab = ModelData::Instance().GetPrefabName(hero);
    if (prefab.empty()) {
        engine::Log::Warning("final score: hero " + std::to_string(hero) + " has no model name in " +
                             ModelData::Instance().GetFileName());
        return;
    }
    engine::GameObject* spawned = engine::Pools().Get(modelPool).Spawn("Characters/" + prefab, parent);
    if (!spawned) return;  // the template logged why
    model = engine::Handle<engine::GameObject>(spawned);
    // A pooled object can come back with the transform of its last use, so position, rotation and
    // scale are all set anew.
    engine::Transform& t = spawned->transform();
    t.SetLocalPosition(engine::Vec3(0.0f));
    t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    t.SetLocalScale(engine::Vec3(kModelScale));
    spawned->SetActive(true);
    spawned->SetLayer(kModelLayer);
    for (engine::Transform* child : t.children()) child->gameObject()->SetLayer(kModelLayer);
    DressStandingModel(*spawned, hero);
    // A model back from a race may still sit in its seat: it stands idle here.
    if (AnimatorManager* anim = spawned->GetComponent<AnimatorManager>()) anim->Init();
    // The default state is played only if the model has a clip for it.
    const ModelAnimatorController* clips = spawned->GetComponent<ModelAnimatorController>();
    if (engine::Animator* animator = spawned->GetComponent<engine::Animator>())
        if (clips && clips->FindClip(animator->defaultState)) animator->Play(animator->defaultState);
}

// Returns the model to its pool and clears the handle, so a second call finds nothing to despawn.
void GameEndingScoreControllor::HideModel() {
    if (engine::GameObject* shown = model.Get()) engine::Pools().Despawn(shown);
    model = {};
}

// Fills the slots from the left and hides the rest: two rewards in three slots leave the third
// hidden. Rewards beyond the last slot are not drawn.
void GameEndingScoreControllor::SetProps(const std::vector<std::pair<ItemType, int>>& shown) {
    for (std::size_t i = 0; i < tranArrProps.size(); ++i) {
        SetShown(tranArrProps[i], i < shown.size());
        if (i >= shown.size()) continue;
        const auto [item, amount] = shown[i];
        const int id = static_cast<int>(item);
        // Only ids from Apple to Ganoderma get an icon by id; for other items the sprite is left
        // as it is, and the amount is still written.
        if (id >= static_cast<int>(ItemType::Apple) && id <= static_cast<int>(ItemType::Ganoderma) && imageArrPropsIcon[i])
            imageArrPropsIcon[i]->SetSpriteName(RewardData::Instance().GetIconName(id));
        SetText(textPropsCount[i], "x" + std::to_string(amount));
    }
}

// Lights the earned stars one after another, then hands control back to the player. Each star
// takes 0.2 + 0.5 seconds, so three stars at high quality take 2.1 seconds plus the closing half
// second, about 2.6 before the buttons work. With no star to light there is no wait at all.
engine::Routine GameEndingScoreControllor::IEShowStars(bool isWin) {
    for (std::size_t i = 0; i < transArrStarsFront.size(); ++i) {
        engine::GameObject* star = transArrStarsFront[i].Get();
        // With iStarCount at 2, indices 0 and 1 pass and index 2 stays hidden.
        if (!star || static_cast<int>(i) >= iStarCount || !isWin) {
            SetShown(transArrStarsFront[i], false);
            continue;
        }
        tranFronStarTemp = transArrStarsFront[i];
        engine::GameObject* sparkle = star->FindChild("UI_XingXing");
        FronStarParticle = engine::Handle<engine::UIParticle>(sparkle ? sparkle->GetComponent<engine::UIParticle>() : nullptr);
        // The enlarged scale is applied before the star becomes active, so it never appears at its
        // old size first.
        FronStarTempScale = engine::Vec3(1.8f);
        UpdateStarScale();
        star->SetActive(true);
        co_await engine::Seconds(0.2f);
        // The stars share one scale member and one tween id, so an earlier tween has to end before
        // the next begins, or both would write the same value.
        engine::Tween::Kill("StarEffectTween");
        engine::Handle<GameEndingScoreControllor> self(this);
        engine::Tween::Value(FronStarTempScale, engine::Vec3(1.0f), 0.3f,
                             [self](engine::Vec3 scale) {
                                 if (!self) return;
                                 self->FronStarTempScale = scale;
                                 self->UpdateStarScale();
                             },
                             star)
            .SetEase(engine::Ease::InOutBack)
            .SetId("StarEffectTween");
        AudioManger::Play(AudioManger::SoundName::Star);
        if (engine::UIParticle* ps = FronStarParticle.Get()) ps->Play();
        // Longer than the 0.3 second tween, so a star has settled at its normal size before
        // tranFronStarTemp moves on to the next.
        co_await engine::Seconds(0.5f);
    }
    if (iStarCount >= 1 && QualitySetting::IsHighQuality() && isWin) co_await engine::Seconds(0.5f);
    // The buttons come first: the guide's callbacks go through the click handlers, which ignore
    // calls while the buttons are locked.
    SetButtonEnable(true);
    ShowResultsGuide();
}

// Offers a guide only when this race earned more stars than were stored before it, so replaying
// level 1 with two stars after an earlier two shows none. Level 1 points to the next-level button,
// levels 2 and 3 to the close button. The callbacks look the box up again when they run, as it may
// be gone by then.
void GameEndingScoreControllor::ShowResultsGuide() {
    if (iStarCount <= iOldStarCount) return;
    PlayerData& player = PlayerData::Instance();
    if (iCurLevel == 1 && player.GetUIGuideState(UIGuideType::GameEndingScoreNextGuide)) {
        UIGuideControllor::ShowStep(UIGuideType::GameEndingScoreNextGuide, [] {
            if (GameEndingScoreControllor* box = Instance()) box->NextLevelOnClick();
        });
    } else if ((iCurLevel == 2 || iCurLevel == 3) && player.GetUIGuideState(UIGuideType::GameEndingScoreCloseGuide)) {
        UIGuideControllor::ShowStep(UIGuideType::GameEndingScoreCloseGuide, [] {
            if (GameEndingScoreControllor* box = Instance()) box->CloseOnClick();
        });
    }
}

// Locks or unlocks input in three places: the flag that the handlers test, the Android back key
// and the click areas. The flag is needed besides the areas because the guide calls the handlers
// directly.
void GameEndingScoreControllor::SetButtonEnable(bool enable) {
    isButtonEnable = enable;
    PublicSceneObject::Instance().SetIsReceiveAndroidBackKeyEvent(enable);
    for (const auto& area : buttonAreas_)
        if (area) area->SetEnabled(enable);
}

// The target module and scene are written before the load starts, as Load takes no arguments.
// Without a loading page the error is logged and the box stays, with both globals already changed.
void GameEndingScoreControllor::ToMenu(UISceneModuleType module) {
    GlobalConst::ShowModuleType = module;
    GlobalConst::SceneName = SceneType::UIScene;
    if (SceneSwitch::Available())
        SceneSwitch::Load();
    else
        engine::Log::Error("final score: no loading page to go to the menu");
}

// A pending lock tip takes the place of the main interface as the destination.
void GameEndingScoreControllor::CloseOnClick() {
    if (!isButtonEnable) return;
    AudioManger::Play(AudioManger::SoundName::CloseBtClick);
    SetShown(goLevelMode, false);
    ToMenu(showLockTip ? UISceneModuleType::LockTip : UISceneModuleType::MainInterface);
}

// The lock tip is checked before stamina is spent, so being sent to the menu costs nothing. If
// Spend returns false, the race is not restarted and the box stays open.
void GameEndingScoreControllor::LevelModeRestartOnClick() {
    if (!isButtonEnable) return;
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    if (showLockTip) {
        ToMenu(UISceneModuleType::LockTip);
        return;
    }
    PlayerData& player = PlayerData::Instance();
    if (!Stamina(player).Spend()) return;
    if (GameController* race = GameController::Instance()) race->RestartGame();
}

// Used after a win and after a loss alike; only the label differs. It opens the level info in the
// menu and does not start a race itself.
void GameEndingScoreControllor::NextLevelOnClick() {
    if (!isButtonEnable) return;
    ToMenu(showLockTip ? UISceneModuleType::LockTip : UISceneModuleType::LevelInfo);
}

// Restarts without spending stamina, unlike the level page.
void GameEndingScoreControllor::ClassicModeRestartOnClick() {
    if (!isButtonEnable) return;
    if (GameController* race = GameController::Instance()) race->RestartGame();
}

void GameEndingScoreControllor::Back() {
    if (!isButtonEnable) return;
    AudioManger::Play(AudioManger::SoundName::CloseBtClick);
    ToMenu(UISceneModuleType::MainInterface);
}

// The model is returned to the pool in level mode only, as InitLevelMode is what spawns it. Moving
// the box to LeftHidePos is undone by the next Show, and the manager is told last, once the box is
// out of view.
void GameEndingScoreControllor::Hide() {
    if (PlayerData::Instance().GetGameMode() == "Level") HideModel();
    UIBoxBase::Hide();
    gameObject()->transform().SetLocalPosition(GlobalConst::LeftHidePos);
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void GameEndingScoreControllor::Register(engine::ComponentRegistry& r) {
    r.Add<GameEndingScoreControllor>("GameEndingScoreControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
