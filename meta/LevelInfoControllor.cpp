/*
 * Drives the panel a race is started from. Init finds the widgets and subscribes to hero changes;
 * InitData fills in the level, and Show rebuilds the roster and the carousel from the player's
 * current heroes. The public modelIndex is the selection other screens set, so it is copied into
 * the roster, clamped there and copied back before the carousel uses it. StartOnClick spends the
 * stamina, records the choice, saves, and loads the race scene when the icon flight ends.
 */
#include "meta/LevelInfoControllor.h"

#include "meta/MenuGuideSteps.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "meta/TaskItem.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "player/Stamina.h"
#include "race/AnimatorManager.h"
#include "sound/AudioManger.h"
#include "tables/GameLevelData.h"
#include "tables/LevelData.h"
#include "tables/MissionData.h"
#include "tables/ModelData.h"
#include "tables/RewardData.h"
#include "ui/TemplateWidgets.h"
#include "ui/SceneSwitch.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "level panel";
using widgets::SetShown;
using widgets::SetText;

constexpr int kMissionRows = 3;
// A player stuck this many times on one of these levels is lent the strongest hero for a race.
constexpr int kTestDriveFails = 2;
constexpr int kTestDriveFirstLevel = 3;
constexpr int kTestDriveLastLevel = 10;

void Click() {
    // Without an AudioManger instance the press is simply silent.
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
}

template <typename T>
engine::Handle<T> Widget(engine::GameObject& root, std::string_view path) {
    return widgets::Find<T>(kScreen, root, path);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& root, std::string_view path) {
    return widgets::Node(kScreen, root, path);
}

}  // namespace

// Copies the text character by character. For "Use N {power-up|power-ups}" a target of 1 gives
// "Use 1 power-up" and 3 gives "Use 3 power-ups". Every capital N outside a group is replaced,
// even inside a word, while a chosen group word is copied as it stands.
std::string LevelInfoControllor::MissionText(const std::string& desc, int target) {
    std::string text;
    const std::string number = std::to_string(target);
    for (std::size_t i = 0; i < desc.size(); ++i) {
        if (desc[i] == 'N') {
            text += number;
            continue;
        }
        // "Use N {power-up|power-ups}": one target is one power-up. A group that is not closed,
        // or has no bar, is shown as it is written.
        const std::size_t close = desc[i] == '{' ? desc.find('}', i) : std::string::npos;
        const std::size_t bar = close != std::string::npos ? desc.find('|', i) : std::string::npos;
        // The bar is searched for without regard to the closing brace, so one found beyond it
        // belongs to later text and does not count.
        if (bar == std::string::npos || bar > close) {
            text += desc[i];
            continue;
        }
        text += target == 1 ? desc.substr(i + 1, bar - i - 1) : desc.substr(bar + 1, close - bar - 1);
        // Jumps to the closing brace; the loop's own step then moves past it.
        i = close;
    }
    return text;
}

// Conditions are tested from the player record first, and the roster is built only when all of
// them hold. The result is a full state id, so 0 can mean that no hero is lent.
int LevelInfoControllor::TestDriveModel(int level) {
    PlayerData& player = PlayerData::Instance();
    // The count has to exceed the limit: with a limit of 2, the third fail is the first that
    // qualifies.
    if (player.GetEachLevelFailCount() <= kTestDriveFails) return 0;
    if (level < kTestDriveFirstLevel || level > kTestDriveLastLevel) return 0;
    if (player.GetLevePlayCount() > level) return 0;
    // The last hero type in use at its top level.
    HeroRoster all;
    all.Build();
    if (all.modelCount() == 0) return 0;
    // Types are listed in ascending order, so the last entry has the highest type whether or not
    // it is owned. If that is type 5 with a top level of 8, the result is 508.
    const int type = all.modelAllStateIds.back() / 100;
    return type * 100 + ModelData::Instance().GetMaxLevel(type * 100 + 1);
}

void LevelInfoControllor::BindWidgets() {
    engine::GameObject& root = *gameObject();
    LevelText = Widget<engine::UILabel>(root, "LevelText");
    // Both lists are filled by appending, so they are emptied first to keep index 0 matched to
    // TaskItem1 and DropItem1 if binding runs again.
    TaskContainer.clear();
    DropContainer.clear();
    for (int j = 1; j <= kMissionRows; ++j) {
        TaskContainer.push_back(Widget<TaskItem>(root, "Tasks/TaskItem" + std::to_string(j)));
        DropContainer.push_back(Widget<engine::UISprite>(root, "Drops/DropItem" + std::to_string(j) + "/IconImage"));
    }
    goStartButton = Node(root, "Buttons/ToRace");
    goZaohuanButton = Node(root, "Buttons/Zhaohuan");
    coinCostGO = Node(root, "Buttons/Zhaohuan/CoinCost");
    jewelCostGO = Node(root, "Buttons/Zhaohuan/JewelCost");
    coinCostText = Widget<engine::UILabel>(root, "Buttons/Zhaohuan/CoinCost/Text");
    jewelCostText = Widget<engine::UILabel>(root, "Buttons/Zhaohuan/JewelCost/Text");
    ZaohuanCountText = Widget<engine::UILabel>(root, "Buttons/Zhaohuan/Badge/Text");
    heroNameText = Widget<engine::UILabel>(root, "Hero/Name");
    modelContainer = Node(root, "Hero/HeroView/CharacterParent");
    IconImageTran = Node(root, "LevelIcon");
    EventMask = Node(root, "EventMask");
    HeroCarousel::BindSwipe(root.FindChild("Hero/Swipe"), *this);
}

// Widgets are bound before the base Init. The token returned by the subscription is kept because
// OnDestroy needs it to unsubscribe, and the callback holds a handle, so it does nothing once the
// panel is gone.
void LevelInfoControllor::Init() {
    BecomeInstance();
    BindWidgets();
    engine::Handle<LevelInfoControllor> self(this);
    modelToken_ = PlayerData::Instance().UpdateModelChangeEvent.Add([self](int id) {
        if (self) self->UpgradeModel(id);
    });
    roster.Build();
    UIBoxBase::Init();
}

void LevelInfoControllor::OnDestroy() {
    // A token of 0 means there is no subscription to remove; resetting it makes a second call
    // harmless.
    if (modelToken_) PlayerData::Instance().UpdateModelChangeEvent.Remove(modelToken_);
    modelToken_ = 0;
}

void LevelInfoControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<LevelInfoControllor> self(this);
    // Each handler checks its handle before calling the member function, so a press arriving after
    // the panel is destroyed is ignored.
    auto bind = [&](const char* name, void (LevelInfoControllor::*fn)()) {
        handlers[name] = [self, fn] {
            if (self) (self.Get()->*fn)();
        };
    };
    bind("BackOnClick", &LevelInfoControllor::BackOnClick);
    bind("StartOnClick", &LevelInfoControllor::StartOnClick);
    bind("ZaohuanOnClick", &LevelInfoControllor::ZaohuanOnClick);
    bind("LeftOnClick", &LevelInfoControllor::LeftOnClick);
    bind("RightOnClick", &LevelInfoControllor::RightOnClick);
}

// Remembers the level for Show and StartOnClick, then fills the rows by position. The three table
// lists may be shorter than the number of rows; a row without data is hidden, so a level with two
// missions shows two.
void LevelInfoControllor::InitData(int level) {
    levelId = level;
    if (engine::UILabel* title = LevelText.Get()) title->SetText("Race " + std::to_string(level));
    const LevelData& levels = LevelData::Instance();
    if (engine::GameObject* icon = IconImageTran.Get())
        if (auto* sprite = icon->GetComponent<engine::UISprite>()) sprite->SetSpriteName(levels.GetLevelIcon(level));
    const std::vector<int> ids = levels.GetMissionIdList(level);
    const std::vector<int> targets = levels.GetMissionNumList(level);
    const std::vector<int> drops = levels.GetDropItemRewardIdList(level);
    PlayerData& player = PlayerData::Instance();
    for (int j = 0; j < kMissionRows; ++j) {
        const auto at = static_cast<std::size_t>(j);
        TaskItem* row = at < TaskContainer.size() ? TaskContainer[at].Get() : nullptr;
        if (row) {
            // A mission needs both its id and its target, as both lists are indexed below.
            const bool known = at < ids.size() && at < targets.size();
            row->gameObject()->SetActive(known);
            if (known) {
                const MissionData& missions = MissionData::Instance();
                int target = targets[at];
                // A time limit mission takes its number from the level's own use time instead of
                // the mission target list.
                if (missions.GetMissionType(ids[at]) == MissionType::LimitTime)
                    target = GameLevelData::Instance().GetUseTime(level);
                row->SetContentText(MissionText(missions.GetDesc(ids[at]), target));
                row->SetGetImage(player.GetLevelMissionState(level, ids[at]));
            }
        }
        engine::UISprite* icon = at < DropContainer.size() ? DropContainer[at].Get() : nullptr;
        if (!icon) continue;
        const bool known = at < drops.size();
        icon->gameObject()->SetActive(known);
        if (known) icon->SetSpriteName(RewardData::Instance().GetIconName(drops[at]));
    }
}

void LevelInfoControllor::ShowHero() {
    // modelIndex can be written from outside with no range check, so the roster clamps it and the
    // corrected value is taken back. Callers use modelIndex for the page dots and the carousel
    // only after this.
    roster.SetModelIndex(modelIndex);
    modelIndex = roster.modelIndex;
    const int id = roster.CurrentId();
    // 0 means the roster is empty; the name and buttons are left as they were.
    if (id == 0) return;
    const ModelData& heroes = ModelData::Instance();
    if (engine::UILabel* name = heroNameText.Get())
        name->SetText(roster.CurrentOwned() ? heroes.GetName(id) + " Lvl" + std::to_string(roster.CurrentLevel())
                                            : heroes.GetName(id));
    SetButtonData();
}

void LevelInfoControllor::SetButtonData() {
    const int id = roster.CurrentId();
    // The state id splits into level and type: 205 is type 2 at level 5.
    modelLevel = id % 100;
    modelType = id / 100;
    SetUpgradeCount(ToolController::GetTipCounnt(id));
    const bool owned = roster.CurrentOwned();
    SetShown(goStartButton, owned);
    SetShown(goZaohuanButton, !owned);
    // An owned hero shows the start button only, so the price fields below are refreshed just for
    // a hero still to be summoned.
    if (owned) return;
    const HeroRoster::Cost cost = roster.NextCost();
    upgradeType = cost.type;
    upgradeCount = cost.count;
    const bool coin = upgradeType == "Coin";
    SetShown(coinCostGO, coin);
    SetShown(jewelCostGO, !coin);
    if (engine::UILabel* text = (coin ? coinCostText : jewelCostText).Get()) text->SetText(std::to_string(upgradeCount));
}

void LevelInfoControllor::SetUpgradeCount(int count) {
    engine::UILabel* text = ZaohuanCountText.Get();
    if (!text) return;
    // The badge is the label's parent node, so hiding it hides the number too; below 1 the old
    // text can stay.
    if (engine::Transform* badge = text->gameObject()->transform().parent()) badge->gameObject()->SetActive(count >= 1);
    if (count >= 1) text->SetText(std::to_string(count));
}

// The order matters: the roster is rebuilt first because the carousel spawns from its ids, and
// ShowHero clamps modelIndex before the dots, the carousel and the animation use it. A level set
// earlier through InitData is kept.
void LevelInfoControllor::Show() {
    UIBoxBase::Show();
    open_ = true;
    starting_ = false;
    gameObject()->transform().SetLocalPosition(GlobalConst::ShowPos);
    // Opened without a level named: the next level to play.
    if (levelId < 1) InitData(PlayerData::Instance().GetCurrentChallengeLevel());
    SetShown(EventMask, false);
    // The icon stays hidden until StartOnClick sends it flying; InitData has already given it the
    // level's sprite.
    SetShown(IconImageTran, false);
    roster.Build();
    carousel.Build(modelContainer.Get(), roster.modelAllStateIds, kModelLayer);
    ShowHero();
    HeroCarousel::ShowPages(*gameObject(), roster.modelCount(), modelIndex);
    carousel.Show(modelIndex);
    ShowModelAnim();
    menu_guide::ShowOnLevelInfo();
}

void LevelInfoControllor::ShowModelAnim() {
    StartRoutine(IEShowModelAnim(engine::Random::Range(kShowAgainMin, kShowAgainMax)), "ShowModelAnim");
}

engine::Routine LevelInfoControllor::IEShowModelAnim(float again) {
    if (AnimatorManager* anim = carousel.Anim(modelIndex)) anim->Show2();
    co_await engine::Seconds(again);
    // The index is read again after the wait, so the animation goes to the hero shown by then,
    // which may differ from the first.
    if (AnimatorManager* anim = carousel.Anim(modelIndex)) anim->Show2();
}

void LevelInfoControllor::Hide() {
    if (!open_) return;
    // Cleared before anything else is told to hide, so a further call to Hide, even one made from
    // inside HideModule, would return at the check above.
    open_ = false;
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void LevelInfoControllor::Back() {
    // Once the race is on its way the panel stays.
    if (!starting_) BackOnClick();
}

void LevelInfoControllor::BackOnClick() {
    Click();
    Hide();
}

void LevelInfoControllor::Turn(bool left) {
    Click();
    // Takes over an index set from outside, so the turn starts from the hero on show. The roster
    // wraps at both ends: left from the first entry leads to the last.
    roster.SetModelIndex(modelIndex);
    if (left) roster.TurnLeft();
    else roster.TurnRight();
    modelIndex = roster.modelIndex;
    ShowHero();
    HeroCarousel::ShowPages(*gameObject(), roster.modelCount(), modelIndex);
    // The new model is made active before its drop and its animation start.
    carousel.Show(modelIndex);
    carousel.Drop(modelIndex, kDropHeight, kDropSeconds);
    ShowModelAnim();
}

void LevelInfoControllor::LeftOnClick() { Turn(true); }
void LevelInfoControllor::RightOnClick() { Turn(false); }

void LevelInfoControllor::SlideOnUp(engine::Vec2 at) {
    upPos = at;
    // Relies on SlideOnDown having stored the press point. A drag from x 200 to x 150 moves by
    // -50, which gives +1 and turns right; one of 30 pixels or less does nothing.
    const int turn = HeroCarousel::SwipeTurn(downPos, upPos);
    if (turn < 0) LeftOnClick();
    else if (turn > 0) RightOnClick();
}

void LevelInfoControllor::UpgradeModel(int modelId) {
    // The entry is updated even while the panel is closed, but the widgets are redrawn only when
    // it is open.
    roster.UpgradeModel(modelId);
    if (open_) ShowHero();
}

void LevelInfoControllor::ZaohuanOnClick() {
    Click();
    if (roster.CurrentOwned()) return;
    roster.SetModelIndex(modelIndex);
    // Buying raises the hero to level 1, so a second press finds it owned and buys nothing.
    roster.UpgradeModelEvent();
    // Redrawn whether or not the purchase went through; after a success the hero counts as owned
    // and the start button replaces the summon button.
    ShowHero();
}

// Every check that can refuse comes before starting_ is set, so a press refused for an unowned
// hero or lack of stamina can be repeated. Once it is set, further presses are ignored and no
// second point is spent.
void LevelInfoControllor::StartOnClick() {
    Click();
    if (starting_) return;
    PlayerData& player = PlayerData::Instance();
    roster.SetModelIndex(modelIndex);
    if (!roster.CurrentOwned()) return;
    // Spending brings the stamina up to date first, and starts the recovery clock when it drops
    // below full.
    if (!Stamina(player).Spend()) return;
    starting_ = true;
    player.SetSelectedLevel(levelId);
    player.SetGameMode("Level");
    const int lent = TestDriveModel(levelId);
    // The lent hero is passed on separately. The selected model recorded below remains the
    // player's own choice, and the flag tells whether a hero was lent.
    GlobalConst::TestDriveModel = lent;
    player.SetSelectModelIsTestDrive(lent > 0);
    player.SetSelectedModel(roster.CurrentId());
    // The point is spent now, so quitting during the flight below gives nothing back.
    player.SaveData();

    SetShown(EventMask, true);
    engine::GameObject* icon = IconImageTran.Get();
    // Captures nothing, so it can run at the end of the tween without depending on the panel.
    auto load = [] {
        GlobalConst::SceneName = SceneType::GameScene;
        SceneSwitch::Load();
    };
    // With no icon to fly there is no tween to wait for, so the scene loads at once.
    if (!icon) return load();
    icon->SetActive(true);
    // The icon's place in the template is where it lands.
    const engine::Vec3 rest = icon->transform().localPosition();
    icon->transform().SetLocalPosition(kIconFlightStart);
    icon->transform().SetLocalScale(engine::Vec3(1.6f));
    engine::Tween::Scale(icon, engine::Vec3(1.0f), kIconFlightSeconds).SetEase(engine::Ease::Linear);
    // Both tweens last the same time, but only the move carries the scene load, so it runs once.
    engine::Tween::LocalMove(icon, rest, kIconFlightSeconds).SetEase(engine::Ease::OutCubic).OnComplete(load);
}

void LevelInfoControllor::Register(engine::ComponentRegistry& r) {
    r.Add<LevelInfoControllor>("LevelInfoControllor").Inherit<UIBoxBase>().Field("modelIndex", &LevelInfoControllor::modelIndex);
}

}  // namespace zk
