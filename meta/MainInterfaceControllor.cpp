/*
 * Runs the main menu: it shows one hero at a time, offers its purchase or upgrade, and leads to
 * the game modes and the other screens. The roster holds the hero ids and the current position,
 * the carousel holds the models, and modelIndex is the menu's copy of that position. An action
 * writes modelIndex to the roster, lets the roster work, copies the result back and then redraws.
 * Init must come before Show, since it finds the widgets and builds both. Model changes in the
 * player data return through an event and redraw the buttons.
 */
#include "meta/MainInterfaceControllor.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UISprite.h"
#include "foundation/UIGuideType.h"
#include "meta/AchievementCheckManager.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/DailyMissionCheckManager.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenSequence.h"
#include "online/Adcontrol.h"
#include "online/PlatformSetting.h"
#include "ui/TemplateWidgets.h"
#include "ui/PagePoint.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectControllor.h"
#include "meta/MenuGuideSteps.h"
#include "meta/ZephonZhaohuanControllor.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "race/AnimatorManager.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"
#include "ui/LockTipControllor.h"
#include "ui/SceneSwitch.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "main menu";
using widgets::SetShown;
using widgets::SetText;

constexpr int kBadgeCap = 99;

void Click() {
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
}

template <typename T>
engine::Handle<T> Widget(engine::GameObject& root, std::string_view path) {
    return widgets::Find<T>(kScreen, root, path);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& root, std::string_view path) {
    return widgets::Node(kScreen, root, path);
}

// Looks for the particle on the node itself, not on its children; a missing node or particle is
// passed over.
void Replay(const engine::Handle<engine::GameObject>& effect) {
    if (engine::GameObject* e = effect.Get())
        if (auto* particle = e->GetComponent<engine::UIParticle>()) particle->Play();
}

// A badge is its text's parent: shown with the count, hidden without one.
void SetBadge(const engine::Handle<engine::UILabel>& text, int count, bool capped) {
    engine::UILabel* label = text.Get();
    if (!label) return;
    if (engine::Transform* badge = label->gameObject()->transform().parent()) badge->gameObject()->SetActive(count >= 1);
    // A hidden badge keeps its old text, which is written again before it matters, as showing it
    // and setting its text share the same condition.
    if (count >= 1) label->SetText(MainInterfaceControllor::BadgeText(count, capped));
}

// A description marks its line breaks with a bar: "Fast|Strong" becomes two lines.
std::string JoinLines(const std::string& text) {
    std::string out = text;
    std::replace(out.begin(), out.end(), '|', '\n');
    return out;
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// With the cap 99 gives "99" and 120 gives "99+"; without it 120 stays "120". Below 1 the text is
// empty.
std::string MainInterfaceControllor::BadgeText(int count, bool capped) {
    if (count < 1) return "";
    if (capped && count > kBadgeCap) return std::to_string(kBadgeCap) + "+";
    return std::to_string(count);
}

// The paths start at the menu's own node, so renaming or moving a child there means changing its
// path here too.
void MainInterfaceControllor::BindWidgets() {
    engine::GameObject& root = *gameObject();
    NameText = Widget<engine::UILabel>(root, "Hero/Name");
    DescText = Widget<engine::UILabel>(root, "Hero/Desc");
    modelContainer = Node(root, "Hero/HeroView/CharacterParent");
    changeHeroParticle = Node(root, "Hero/ChangeEffect");
    upgradeParticle = Node(root, "Hero/UpgradeEffect");
    goZaohuanButton = Node(root, "Hero/Zhaohuan");
    goMaxLevelButton = Node(root, "Hero/MaxLevel");
    CoinTypeGO = Node(root, "Hero/Zhaohuan/CoinCost");
    CoinTypeCostTypeImage = Widget<engine::UISprite>(root, "Hero/Zhaohuan/CoinCost/Icon");
    CoinTypeCostCountText = Widget<engine::UILabel>(root, "Hero/Zhaohuan/CoinCost/Text");
    CoinTypeBtnText = Widget<engine::UILabel>(root, "Hero/Zhaohuan/CoinCost/Label");
    JewelTypeGO = Node(root, "Hero/Zhaohuan/JewelCost");
    JewelTypeCostTypeImage = Widget<engine::UISprite>(root, "Hero/Zhaohuan/JewelCost/Icon");
    JewelTypeCostCountText = Widget<engine::UILabel>(root, "Hero/Zhaohuan/JewelCost/Text");
    JewelTypeBtnText = Widget<engine::UILabel>(root, "Hero/Zhaohuan/JewelCost/Label");
    UpgradeCountText = Widget<engine::UILabel>(root, "Hero/Zhaohuan/Badge/Text");
    pagePoint = Widget<PagePoint>(root, "Hero/Pages");
    AchievementCountText = Widget<engine::UILabel>(root, "Buttons/Achievement/Badge/Text");
    TaskCountText = Widget<engine::UILabel>(root, "Buttons/DailyMission/Badge/Text");
    ConvertCountText = Widget<engine::UILabel>(root, "Buttons/ConvertCenter/Badge/Text");
    TurnplateCountText = Widget<engine::UILabel>(root, "Buttons/Turnplate/Badge/Text");
    exchangeActivityCountText = Widget<engine::UILabel>(root, "Buttons/ExchangeActivity/Badge/Text");
    smashEggCountText = Widget<engine::UILabel>(root, "Buttons/SmashEgg/Badge/Text");
    goClassicLock = Node(root, "Buttons/Endless/Lock");
    goActivityButton = Node(root, "Buttons/Activity");
    goWinnerDisplay = Node(root, "LotteryWinnerDisplay");
    goSmashEggButton = Node(root, "Buttons/SmashEgg");
    goExchangeActivityButton = Node(root, "Buttons/ExchangeActivity");
    // Read before any shake has begun, so this is the resting place that SetBtnOnlineControl puts
    // the button back to.
    if (engine::GameObject* button = goActivityButton.Get()) activityButtonHome_ = button->transform().localPosition();
    HeroCarousel::BindSwipe(root.FindChild("Hero/Swipe"), *this);
}

// The order matters: BindWidgets finds the container that InitData builds the heroes into, and the
// badge setters need their labels.
void MainInterfaceControllor::Init() {
    BecomeInstance();
    gameObject()->transform().SetLocalPosition(engine::Vec3(0.0f));
    BindWidgets();
    engine::Handle<MainInterfaceControllor> self(this);
    // The token lets OnDestroy take the listener off again, and it also marks that Init has got
    // this far.
    modelToken_ = PlayerData::Instance().UpdateModelChangeEvent.Add([self](int id) {
        if (self) self->UpgradeModel(id);
    });
    InitData();
    // Counts whose screens have not reported yet stay hidden.
    SetAchievementCount(0);
    SetTaskCount(0);
    SetConvertCount(0);
    SetTurnplateCount(0);
    SetExchangeActivityCount(0);
    SetSmashEggCount(0);
    UIBoxBase::Init();
}

// Being enabled before Init finds no token and starts nothing, as there are no heroes built yet to
// animate.
void MainInterfaceControllor::OnEnable() {
    if (modelToken_) ShowBeforeAnim();
}

// Zeroing the token keeps a second call from removing the listener again and stops OnEnable from
// starting the animation.
void MainInterfaceControllor::OnDestroy() {
    if (modelToken_) PlayerData::Instance().UpdateModelChangeEvent.Remove(modelToken_);
    modelToken_ = 0;
}

// With no stored model state the id list is empty. The roster is built first because the carousel
// makes its models from the roster's ids, in the same order, so one index serves both.
void MainInterfaceControllor::InitData() {
    playerModelStateIds = PlayerData::Instance().GetModelState().value_or(std::vector<int>{});
    roster.Build();
    modelCount = roster.modelCount();
    carousel.Build(modelContainer.Get(), roster.modelAllStateIds, kModelLayer);
    roster.SetModelIndex(0);
    modelIndex = roster.modelIndex;
}

// Each handler is stored under a string, so the spelling of these names, odd as some are, is part
// of the key. Every handler that uses the menu tests its handle first and does nothing once the
// menu is gone.
void MainInterfaceControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<MainInterfaceControllor> self(this);
    auto bind = [&](const char* name, void (MainInterfaceControllor::*fn)()) {
        handlers[name] = [self, fn] {
            if (self) (self.Get()->*fn)();
        };
    };
    bind("LeftOnClick", &MainInterfaceControllor::LeftOnClick);
    bind("RightOnClick", &MainInterfaceControllor::RightOnClick);
    bind("ZaohuanOnClick", &MainInterfaceControllor::ZaohuanOnClick);
    bind("MaxLevelOnClick", &MainInterfaceControllor::MaxLevelOnClick);
    bind("ClassicGameOnClick", &MainInterfaceControllor::ClassicGameOnClick);
    bind("LevelGameOnClick", &MainInterfaceControllor::LevelGameOnClick);
    handlers["CharacterDetailOnClick"] = [self] {
        if (!self) return;
        Click();
        self->OpenDetail();
    };
    // Buttons that only click and open a screen share one table; a further one needs just a row
    // here.
    struct Entry {
        const char* handler;
        UISceneModuleType module;
    };
    static constexpr Entry kEntries[] = {
        {"TurnplateOnClick", UISceneModuleType::Turnplate},
        {"SmashEggOnClick", UISceneModuleType::SmashEgg},
        {"MissionOnClick", UISceneModuleType::DailyMission},
        {"AchieveOnClick", UISceneModuleType::Achievement},
        {"SignInOnclick", UISceneModuleType::SignIn},
        {"SettingOnClick", UISceneModuleType::Setting},
        {"ConversionOnClick", UISceneModuleType::ConvertCenter},
        {"ActivityOnClick", UISceneModuleType::Activity},
        {"ExchagneActivityOnClick", UISceneModuleType::ExchangeActivity},
        {"ComplainOnClick", UISceneModuleType::Complain},
    };
    // The rewarded video plays no click: the card that opens has its own sounds.
    handlers["showit"] = [] {
        if (Adcontrol* ads = Adcontrol::instance()) ads->ShowRewardBasedVideo();
    };
    for (const Entry& entry : kEntries) {
        // Copied so that the handler holds the value itself and not a reference to the loop's
        // entry.
        const UISceneModuleType module = entry.module;
        handlers[entry.handler] = [self, module] {
            if (!self) return;
            Click();
            self->OpenModule(module);
        };
    }
}

// Without a manager the request is dropped.
void MainInterfaceControllor::OpenModule(UISceneModuleType module) {
    if (UIManagerBase* owner = Manager()) owner->ShowModule(module);
}

// InitAnim comes before the buttons, the animation and the page dots because it chooses the hero
// they all read through modelIndex. The finger waits for the guide's answer, so that only one of
// them points at the level button.
void MainInterfaceControllor::Show() {
    UIBoxBase::Show();
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    InitAnim();
    // A step points at the level button itself: the button's own finger would point twice.
    const bool guided = menu_guide::ShowOnMainInterface(*this);
    if (engine::GameObject* finger = gameObject()->FindChild("Buttons/LevelSelect/FingerGuide")) finger->SetActive(!guided);
    SetButtonData();
    ShowBeforeAnim();
    SetPages(true);
    RefreshBadges();
    SetBtnOnlineControl();
}

void MainInterfaceControllor::SetBtnOnlineControl() {
    // With no bridge (a menu built on its own) everything is offered, as on the desktop.
    const PlatformSetting* bridge = PlatformSetting::Instance();
    // Takes which flag to read as a member pointer, so the rule for a missing bridge is written
    // once for all the flags.
    auto open = [bridge](bool PlatformSetting::*field) { return !bridge || bridge->*field; };
    const bool activity = open(&PlatformSetting::isOpenActivity);
    if (engine::GameObject* ticker = goWinnerDisplay.Get()) ticker->SetActive(activity);
    if (engine::GameObject* egg = goSmashEggButton.Get()) egg->SetActive(open(&PlatformSetting::isOpenSmashEgg));
    if (engine::GameObject* exchange = goExchangeActivityButton.Get())
        exchange->SetActive(open(&PlatformSetting::isOpenExchangeActivity));
    engine::GameObject* button = goActivityButton.Get();
    if (!button) return;
    // The running shake is stopped by its id before another starts; otherwise each Show would add
    // one more endless shake to the same button.
    engine::Tween::Kill(kShakeId);
    // A shake cut short leaves the button off its place; the next one starts from home.
    button->transform().SetLocalPosition(activityButtonHome_);
    button->SetActive(activity);
    if (!activity) return;
    // One round waits 2 seconds and then shakes four times for 0.1 seconds each, so it repeats
    // about every 2.4 seconds.
    engine::Sequence shake = engine::Sequence::Create();
    shake.AppendInterval(2.0f);
    for (int i = 0; i < 4; ++i) shake.Append(engine::Tween::ShakePosition(button, 0.1f, engine::Vec3(5.0f, 5.0f, 0.0f), 10, 90));
    shake.SetLoops(engine::kEndlessLoops).SetId(kShakeId).SetTarget(button);
}

// A turn passes false and only moves the lit dot, unless the number of dots no longer matches the
// number of heroes.
void MainInterfaceControllor::SetPages(bool build) {
    // The dots mirror the carousel: one per hero, the shown one lit.
    if (PagePoint* pages = pagePoint.Get()) pages->Init(modelCount, modelIndex, build || pages->PageNum() != modelCount);
}

// Reads the two counts the menu can ask for itself; moreBadges, when set, is handed the menu to
// fill in others.
void MainInterfaceControllor::RefreshBadges() {
    SetAchievementCount(AchievementCheckManager::Instance().RewardsReadyCount());
    SetTaskCount(DailyMissionCheckManager::Instance().RewardsReadyCount());
    if (moreBadges) moreBadges(*this);
}

// The interval is counted in frames, so its length in seconds follows the frame rate. The count
// goes up before the test, so the first refresh comes after a full interval and not on the first
// frame.
void MainInterfaceControllor::Update() {
    // Rewards come ready in the boxes over the menu; a look twice a second is plenty.
    if (++badgeFrames_ % kBadgeRefreshFrames == 0) RefreshBadges();
}

// Stops the routine by the name ShowBeforeAnim started it under; the two strings have to match.
void MainInterfaceControllor::Hide() {
    StopRoutine("PlayModelAnim");
    gameObject()->SetActive(false);
    gameObject()->transform().SetLocalPosition(GlobalConst::TopHidePos);
}

void MainInterfaceControllor::Back() {
    Click();
    // The desktop has no platform exit of its own: the game asks first.
    OpenModule(UISceneModuleType::ExitGame);
}

// Chooses the hero to open with. While the role guide is on at challenge level 4 it is the first
// hero; otherwise it is the stored one, or a random hero at level 0 when bIsRandomModel is set.
void MainInterfaceControllor::InitAnim() {
    PlayerData& player = PlayerData::Instance();
    if (player.GetUIGuideState(UIGuideType::LeftRoleGuide) && player.GetCurrentChallengeLevel() == 4) {
        roster.SetModelIndex(0);
    } else {
        // An id is the type times 100 plus the level, so 300 is type 3 at level 0, the state
        // offered as "Buy". The list is made anew each time because purchases change the levels.
        // The stored hero is matched by type alone, so 302 still finds it after an upgrade to 303.
        DisableModelIndexList.clear();
        for (int i = 0; i < modelCount; ++i)
            if (roster.modelAllStateIds[static_cast<std::size_t>(i)] % 100 == 0) DisableModelIndexList.push_back(i);
        // The hero last raced, found by its type; a stored id of no listed type shows the first.
        roster.SetModelIndex(std::max(0, roster.IndexOfType(player.GetSelectedModel() / 100)));
        // The random pick overrides the stored hero chosen just before. With no hero left at level
        // 0 the stored one stays.
        if (bIsRandomModel && !DisableModelIndexList.empty())
            roster.SetModelIndex(DisableModelIndexList[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(DisableModelIndexList.size())))]);
    }
    modelIndex = roster.modelIndex;
    ShowModel(false);
}

// The drop belongs to turning the carousel; opening the menu or setting an index puts the hero in
// place at once.
void MainInterfaceControllor::ShowModel(bool dropIn) {
    carousel.Show(modelIndex);
    if (dropIn) carousel.Drop(modelIndex, kDropHeight, kDropSeconds);
}

// For choosing a hero directly: no click, no drop and no effect, and the page dots are left as
// they are.
void MainInterfaceControllor::SetModelIndex(int index) {
    roster.SetModelIndex(index);
    modelIndex = roster.modelIndex;
    SetButtonData();
    ShowModel(false);
}

// The pause is drawn once for each start, so it stays the same until the routine is started again.
void MainInterfaceControllor::ShowBeforeAnim() {
    const float every = engine::Random::Range(kShowRepeatMin, kShowRepeatMax);
    StartRoutine(IEPlayModelAnim(every), "PlayModelAnim");
}

// Plays first and waits afterwards, so a hero does not stand idle for the first pause. modelIndex
// is read anew in every round, so the hero shown at that time is the one that moves.
engine::Routine MainInterfaceControllor::IEPlayModelAnim(float every) {
    while (true) {
        if (AnimatorManager* anim = carousel.Anim(modelIndex)) anim->Show();
        co_await engine::Seconds(every);
    }
}

// The roster is first set to the hero on screen, then turned, and its answer is copied back.
// Everything after that reads modelIndex, so the copy has to come before the redraw.
void MainInterfaceControllor::TurnToLeft() {
    Click();
    roster.SetModelIndex(modelIndex);
    roster.TurnLeft();
    modelIndex = roster.modelIndex;
    ShowModel(true);
    ShowBeforeAnim();
    SetButtonData();
    SetPages(false);
    Replay(changeHeroParticle);
}

void MainInterfaceControllor::TurnToRight() {
    Click();
    roster.SetModelIndex(modelIndex);
    roster.TurnRight();
    modelIndex = roster.modelIndex;
    ShowModel(true);
    ShowBeforeAnim();
    SetButtonData();
    SetPages(false);
    Replay(changeHeroParticle);
}

void MainInterfaceControllor::LeftOnClick() { TurnToLeft(); }
void MainInterfaceControllor::RightOnClick() { TurnToRight(); }

// A negative turn goes left and a positive one right; zero leaves the hero as it is. The swipe is
// measured from downPos, which must hold the start of this same touch.
void MainInterfaceControllor::SlideOnUp(engine::Vec2 at) {
    upPos = at;
    const int turn = HeroCarousel::SwipeTurn(downPos, upPos);
    if (turn < 0) TurnToLeft();
    else if (turn > 0) TurnToRight();
}

// Redraws the texts, the lock, the price and the buttons for the current hero. It is called after
// each change of hero or level, and it leaves level, type and price in the members.
void MainInterfaceControllor::SetButtonData() {
    roster.SetModelIndex(modelIndex);
    modelIndex = roster.modelIndex;
    const int id = roster.CurrentId();
    // With no current hero the widgets keep what they show.
    if (id == 0) return;
    const ModelData& heroes = ModelData::Instance();
    // 305 splits into level 5 and type 3.
    modelLevel = id % 100;
    modelType = id / 100;
    maxLevel = heroes.GetMaxLevel(id);
    SetText(DescText, JoinLines(heroes.GetDesc(id)));
    // The same comparison as in ClassicGameOnClick, so the lock picture and the tap agree; change
    // them together.
    SetShown(goClassicLock, PlayerData::Instance().GetCurrentChallengeLevel() < GlobalConst::UnlockWujinLevel());
    SetUpgradeCount();
    const std::string& name = heroes.GetName(id);
    // Level 0 shows the bare name; level 5 adds " Lvl5".
    SetText(NameText, modelLevel == 0 ? name : name + " Lvl" + std::to_string(modelLevel));
    // A hero at level 0 is never at the top, even with a maximum of 0, so it keeps its buy button.
    const bool atTop = modelLevel > 0 && modelLevel >= maxLevel;
    SetShown(goZaohuanButton, !atTop);
    SetShown(goMaxLevelButton, atTop);
    // At the top there is no next price to ask for, and the button that would show it is already
    // hidden.
    if (atTop) return;
    const HeroRoster::Cost cost = roster.NextCost();
    upgradeType = cost.type;
    upgradeCount = cost.count;
    // Any currency other than "Coin" goes to the jewel plate, so exactly one of the two plates is
    // on.
    const bool coin = upgradeType == "Coin";
    SetShown(CoinTypeGO, coin);
    SetShown(JewelTypeGO, !coin);
    // The sprite name comes from the currency: "Coin" gives "coin_icon".
    const std::string icon = Lower(upgradeType) + "_icon";
    const std::string label = modelLevel == 0 ? "Buy" : "Up";
    if (coin) {
        if (engine::UISprite* image = CoinTypeCostTypeImage.Get()) image->SetSpriteName(icon);
        SetText(CoinTypeCostCountText, std::to_string(upgradeCount));
        SetText(CoinTypeBtnText, label);
    } else {
        // A price in a currency with no sprite of its own still shows on the jewel plate.
        if (engine::UISprite* image = JewelTypeCostTypeImage.Get())
            image->SetSpriteName(upgradeType == "Jewel" ? icon : "jewel_icon");
        SetText(JewelTypeCostCountText, std::to_string(upgradeCount));
        SetText(JewelTypeBtnText, label);
    }
}

// This count belongs to the hero on screen, so it is set again with every redraw of the buttons.
void MainInterfaceControllor::SetUpgradeCount() {
    SetBadge(UpgradeCountText, ToolController::GetTipCounnt(roster.CurrentId()), false);
}

void MainInterfaceControllor::SetAchievementCount(int count) { SetBadge(AchievementCountText, count, false); }
void MainInterfaceControllor::SetTaskCount(int count) { SetBadge(TaskCountText, count, false); }
void MainInterfaceControllor::SetConvertCount(int count) { SetBadge(ConvertCountText, count, false); }
// The one capped count here: 150 turns read "99+".
void MainInterfaceControllor::SetTurnplateCount(int count) { SetBadge(TurnplateCountText, count, true); }
void MainInterfaceControllor::SetExchangeActivityCount(int count) { SetBadge(exchangeActivityCountText, count, false); }
void MainInterfaceControllor::SetSmashEggCount(int count) { SetBadge(smashEggCountText, count, false); }

// The answer to a model change in the player data. The roster takes the new id first, because the
// redraw reads the level and the price from it.
void MainInterfaceControllor::UpgradeModel(int modelId) {
    roster.UpgradeModel(modelId);
    SetButtonData();
}

void MainInterfaceControllor::ZaohuanOnClick() {
    Click();
    roster.SetModelIndex(modelIndex);
    // Once bought the hero is owned, so a second press opens its detail screen and buys nothing.
    if (roster.CurrentOwned()) OpenDetail();
    else UpgradeModelEvent();
}

void MainInterfaceControllor::MaxLevelOnClick() {
    Click();
    OpenDetail();
}

// When the roster reports no upgrade, nothing is played or redrawn. After a successful one the
// level is read back from the roster and not counted up here.
void MainInterfaceControllor::UpgradeModelEvent() {
    if (!roster.UpgradeModelEvent()) return;
    modelLevel = roster.CurrentLevel();
    Replay(upgradeParticle);
    SetButtonData();
}

// The detail screen is told which hero to show before it opens.
void MainInterfaceControllor::OpenDetail() {
    if (CharacterDetailControllor* detail = CharacterDetailControllor::Instance()) detail->SetModelIndex(modelIndex);
    OpenModule(UISceneModuleType::CharacterDetail);
}

// Reached from both game buttons when the hero on screen is not owned; the prompt gets the hero's
// id before it opens.
void MainInterfaceControllor::OpenSummonPrompt() {
    if (ZephonZhaohuanControllor* prompt = ZephonZhaohuanControllor::Instance()) prompt->InitData(roster.CurrentId());
    OpenModule(UISceneModuleType::ZephonZhaohuan);
}

// Two conditions stand before the race, each with its own screen: the hero must be owned, and the
// challenge level must have reached the unlock level. Ownership is tested first, so a player who
// lacks both sees the summon prompt.
void MainInterfaceControllor::ClassicGameOnClick() {
    Click();
    roster.SetModelIndex(modelIndex);
    if (!roster.CurrentOwned()) return OpenSummonPrompt();
    PlayerData& player = PlayerData::Instance();
    if (player.GetCurrentChallengeLevel() < GlobalConst::UnlockWujinLevel()) {
        if (LockTipControllor* tip = LockTipControllor::Instance()) tip->InitData(LockTipType::LockTip);
        return OpenModule(UISceneModuleType::LockTip);
    }
    // Mode, hero and the cleared test drive are all set before the save, so they are stored
    // together, and the save comes before the scene changes. Clearing the test drive makes the
    // race use the chosen hero.
    player.SetGameMode("WuJin");
    player.SetSelectedModel(roster.CurrentId());
    GlobalConst::TestDriveModel = 0;
    player.SetSelectModelIsTestDrive(false);
    player.SaveData();
    // The target is named before the load is asked for, as Load is given no scene of its own.
    GlobalConst::SceneName = SceneType::GameScene;
    SceneSwitch::Load();
}

void MainInterfaceControllor::LevelGameOnClick() {
    Click();
    roster.SetModelIndex(modelIndex);
    PlayerData& player = PlayerData::Instance();
    // The same condition under which InitAnim picks the first hero. In that guide step the level
    // map opens even if the hero is not owned, so the guide is not cut off by the summon prompt.
    const bool guided =
        player.GetUIGuideState(UIGuideType::LeftRoleGuide) && player.GetCurrentChallengeLevel() == 4;
    if (!guided && !roster.CurrentOwned()) return OpenSummonPrompt();
    // The map and the level panel get their values before the map is shown: the flag tells the map
    // it was entered from here, and the panel takes over the hero chosen in the menu. Either one
    // is skipped when it has no instance.
    if (LevelSelectControllor* map = LevelSelectControllor::Instance()) map->bMainInterfaceEnter = true;
    if (LevelInfoControllor* panel = LevelInfoControllor::Instance()) panel->modelIndex = modelIndex;
    OpenModule(UISceneModuleType::LevelSelect);
}

// Only the random choice is registered by name here, on top of what the base registers; the
// widgets are found by path in BindWidgets.
void MainInterfaceControllor::Register(engine::ComponentRegistry& r) {
    r.Add<MainInterfaceControllor>("MainInterfaceControllor")
        .Inherit<UIBoxBase>()
        .Field("bIsRandomModel", &MainInterfaceControllor::bIsRandomModel);
}

}  // namespace zk
