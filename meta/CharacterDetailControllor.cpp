/*
 * Drives the hero screen from a roster, which knows ids, levels and prices, and a carousel, which
 * shows the models. Show, a turn and a model change all come to SetButtonData, which settles
 * modelIndex with the roster and then redraws texts, bars, badge and price. Buying goes through
 * the roster, while the player data's model change event leads back to UpgradeModel, which updates
 * the selection and the open screen. Hero ids carry type and level together as type * 100 + level,
 * and modelIndex is shared by roster, carousel and menu, so it must be settled before any of them
 * draws.
 */
#include "meta/CharacterDetailControllor.h"

#include "meta/MenuGuideSteps.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "player/GlobalConst.h"
#include "meta/MainInterfaceControllor.h"
#include "player/PlayerData.h"
#include "race/AnimatorManager.h"
#include "race_screens/GameRebornControllor.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"
#include "ui/TemplateWidgets.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

constexpr std::string_view kScreen = "hero detail";
using widgets::SetShown;
using widgets::SetText;

template <typename T>
engine::Handle<T> Widget(engine::GameObject& root, std::string_view path) {
    return widgets::Find<T>(kScreen, root, path);
}

engine::Handle<engine::GameObject> Node(engine::GameObject& root, std::string_view path) {
    return widgets::Node(kScreen, root, path);
}

void SetBar(const engine::Handle<engine::UISprite>& bar, float value, float top) {
    // A value of 30 against a top of 40 fills 0.75. The clamp keeps values above the top at a full
    // bar, and a top of zero or less gives an empty one instead of a division by zero.
    if (engine::UISprite* s = bar.Get()) s->fillAmount = top > 0.0f ? std::clamp(value / top, 0.0f, 1.0f) : 0.0f;
}

// The shortest form a player reads: 30, 31.5, 0.305.
std::string Number(float value) {
    // Default stream formatting keeps six significant digits and drops trailing zeros, which
    // std::to_string would print as 30.000000.
    std::ostringstream text;
    text << value;
    return text.str();
}

// Turning buttons and the swipe area: live in the menu, greyed in a race.
void SetTurning(const engine::Handle<engine::GameObject>& node, bool live) {
    engine::GameObject* n = node.Get();
    if (!n) return;
    // Switching off the collider is what stops the presses; the grey tint just shows it. A node
    // lacking either component skips that half.
    if (auto* collider = n->GetComponent<engine::UIBoxCollider>()) collider->SetEnabled(live);
    if (auto* sprite = n->GetComponent<engine::UISprite>())
        sprite->color = live ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
}

}  // namespace

std::string CharacterDetailControllor::ValueText(float current, float next, bool atTop) {
    return atTop ? Number(current) : Number(current) + "->" + Number(next);
}

void CharacterDetailControllor::BindWidgets() {
    engine::GameObject& root = *gameObject();
    textTitle = Widget<engine::UILabel>(root, "Title");
    modelContainer = Node(root, "Hero/HeroView/CharacterParent");
    // Pointers to members let one loop bind all three quantities. The name "Speed" leads to
    // Values/Speed/Value for the text and Values/Speed/Bar/Cur and Bar/Next for the two bars.
    struct Row {
        const char* name;
        engine::Handle<engine::UILabel> CharacterDetailControllor::*text;
        engine::Handle<engine::UISprite> CharacterDetailControllor::*cur;
        engine::Handle<engine::UISprite> CharacterDetailControllor::*next;
    };
    static constexpr Row kRows[] = {
        {"Speed", &CharacterDetailControllor::textRunSpeedValue, &CharacterDetailControllor::imageRunSpeedCurLevel,
         &CharacterDetailControllor::imageRunSpeedNextLevel},
        {"Acceleration", &CharacterDetailControllor::textAccelerationValue,
         &CharacterDetailControllor::imageAccelerationCurLevel, &CharacterDetailControllor::imageAccelerationNextLevel},
        {"ShapeTime", &CharacterDetailControllor::textShapeTimeValue, &CharacterDetailControllor::imageShapeTimeCurLevel,
         &CharacterDetailControllor::imageShapeTimeNextLevel},
    };
    for (const Row& row : kRows) {
        const std::string at = std::string("Values/") + row.name;
        this->*row.text = Widget<engine::UILabel>(root, at + "/Value");
        this->*row.cur = Widget<engine::UISprite>(root, at + "/Bar/Cur");
        this->*row.next = Widget<engine::UISprite>(root, at + "/Bar/Next");
    }
    textBuff1Name = Widget<engine::UILabel>(root, "Skill/Name");
    textBuff1Info = Widget<engine::UILabel>(root, "Skill/Info");
    enableDesc1Text = Widget<engine::UILabel>(root, "Skill/Level");
    imageBuff1Icon = Widget<engine::UISprite>(root, "Skill/Icon");
    goZaohuanButton = Node(root, "Buttons/Zhaohuan");
    goMaxLevelButton = Node(root, "Buttons/MaxLevel");
    CoinTypeGO = Node(root, "Buttons/Zhaohuan/CoinCost");
    JewelTypeGO = Node(root, "Buttons/Zhaohuan/JewelCost");
    coinCostText = Widget<engine::UILabel>(root, "Buttons/Zhaohuan/CoinCost/Text");
    jewelCostText = Widget<engine::UILabel>(root, "Buttons/Zhaohuan/JewelCost/Text");
    actionLabel = Widget<engine::UILabel>(root, "Buttons/Zhaohuan/Label");
    ZaohuanCountText = Widget<engine::UILabel>(root, "Buttons/Zhaohuan/Badge/Text");
    SlideArea = Node(root, "Hero/Swipe");
    goLeftButton = Node(root, "Hero/LeftBtn");
    goRightButton = Node(root, "Hero/RightBtn");
    upgradeParticle = Node(root, "Hero/UpgradeEffect");
    // Needs SlideArea, so it must follow the lookup of Hero/Swipe above.
    HeroCarousel::BindSwipe(SlideArea.Get(), *this);
}

void CharacterDetailControllor::Init() {
    BecomeInstance();
    BindWidgets();
    engine::Handle<CharacterDetailControllor> self(this);
    // The subscription lasts until OnDestroy, so levels bought while this screen is closed reach
    // the roster too. The handle keeps the callback from using a destroyed screen.
    modelToken_ = PlayerData::Instance().UpdateModelChangeEvent.Add([self](int id) {
        if (self) self->UpgradeModel(id);
    });
    roster.Build();
    UIBoxBase::Init();
}

void CharacterDetailControllor::OnDestroy() {
    // Zero stands for no subscription, so a screen destroyed before Init ran removes nothing.
    if (modelToken_) PlayerData::Instance().UpdateModelChangeEvent.Remove(modelToken_);
    modelToken_ = 0;
}

void CharacterDetailControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<CharacterDetailControllor> self(this);
    auto bind = [&](const char* name, void (CharacterDetailControllor::*fn)()) {
        // Each handler captures the screen's handle and the method by value, because the local
        // helper is gone by the time a button is pressed.
        handlers[name] = [self, fn] {
            if (self) (self.Get()->*fn)();
        };
    };
    bind("BackOnClick", &CharacterDetailControllor::BackOnClick);
    bind("ZaohuanOnClick", &CharacterDetailControllor::ZaohuanOnClick);
    bind("LeftOnClick", &CharacterDetailControllor::LeftOnClick);
    bind("RightOnClick", &CharacterDetailControllor::RightOnClick);
}

bool CharacterDetailControllor::InRace() const { return GlobalConst::SceneName == SceneType::GameScene; }

void CharacterDetailControllor::SetModelIndex(int index) {
    if (index >= 0 && index < roster.modelCount()) modelIndex = index;
}

void CharacterDetailControllor::SetModelInfo(int id) {
    const ModelData& heroes = ModelData::Instance();
    // The last two digits are the level: id 305 is level 5 of type 3. Level 0 is a hero not yet
    // summoned, so its title carries no level.
    const int level = id % 100;
    SetText(textTitle, level == 0 ? heroes.GetName(id) : heroes.GetName(id) + " Lvl." + std::to_string(level));
    // Reads maxLevel, and further down skillLevel, as SetButtonData set them for this same id.
    // Calling this with another hero's limits would show wrong texts and bars.
    const bool atTop = level >= maxLevel;
    struct Quantity {
        float cur, next, top;
        const engine::Handle<engine::UILabel>& text;
        const engine::Handle<engine::UISprite>& curBar;
        const engine::Handle<engine::UISprite>& nextBar;
    };
    // With a current value of 30, a next one of 31.5 and a top of 40, the text reads 30->31.5 and
    // the bars fill to 0.75 and 0.7875.
    const Quantity quantities[] = {
        {heroes.GetRunSpeed(id), heroes.GetNextRunSpeed(id), heroes.GetMaxRunSpeed(id), textRunSpeedValue,
         imageRunSpeedCurLevel, imageRunSpeedNextLevel},
        {heroes.GetAcceleration(id), heroes.GetNextAcceleration(id), heroes.GetMaxAcceleration(id),
         textAccelerationValue, imageAccelerationCurLevel, imageAccelerationNextLevel},
        {heroes.GetShapeTime(id), heroes.GetNextShapeTime(id), heroes.GetMaxShapeTime(id), textShapeTimeValue,
         imageShapeTimeCurLevel, imageShapeTimeNextLevel},
    };
    for (const Quantity& q : quantities) {
        SetText(q.text, ValueText(q.cur, q.next, atTop));
        SetBar(q.curBar, q.cur, q.top);
        // At the top level the next bar takes the current value, so no gain shows beyond the
        // current bar.
        SetBar(q.nextBar, atTop ? q.cur : q.next, q.top);
    }
    SetText(textBuff1Name, heroes.GetLevelSkill(id));
    SetText(textBuff1Info, heroes.GetLevelSkillDesc(id));
    if (engine::UISprite* icon = imageBuff1Icon.Get()) icon->SetSpriteName(heroes.GetLevelSkillIcon(id));
    SetText(enableDesc1Text, "Level\xEF\xBC\x9A" + std::to_string(skillLevel));
}

void CharacterDetailControllor::SetButtonData() {
    // The index goes into the roster and is read back, so both agree on the hero even if the
    // roster settles on another index.
    roster.SetModelIndex(modelIndex);
    modelIndex = roster.modelIndex;
    const int id = roster.CurrentId();
    // An id of 0 means there is no hero to show, and the widgets keep what they had.
    if (id == 0) return;
    const ModelData& heroes = ModelData::Instance();
    modelLevel = id % 100;
    modelType = id / 100;
    // Both limits have to be read before SetModelInfo, which uses them for the texts and bars.
    maxLevel = heroes.GetMaxLevel(id);
    skillLevel = heroes.GetSkillLevel(id);
    SetModelInfo(id);
    const int tips = ToolController::GetTipCounnt(id);
    if (engine::UILabel* badge = ZaohuanCountText.Get()) {
        // The badge is the label's parent node, so hiding that removes the background along with
        // the number when there are no tips.
        if (engine::Transform* parent = badge->gameObject()->transform().parent()) parent->gameObject()->SetActive(tips >= 1);
        if (tips >= 1) badge->SetText(std::to_string(tips));
    }
    const bool atTop = modelLevel >= maxLevel;
    SetShown(goZaohuanButton, !atTop);
    SetShown(goMaxLevelButton, atTop);
    // No next level means no price to ask for. upgradeType and upgradeCount keep their earlier
    // values here, so they describe a price only below the top level.
    if (atTop) return;
    const HeroRoster::Cost cost = roster.NextCost();
    upgradeType = cost.type;
    upgradeCount = cost.count;
    // Any type other than "Coin" is shown as a jewel price.
    const bool coin = upgradeType == "Coin";
    SetShown(CoinTypeGO, coin);
    SetShown(JewelTypeGO, !coin);
    SetText(coin ? coinCostText : jewelCostText, std::to_string(upgradeCount));
    SetText(actionLabel, modelLevel == 0 ? "Summon" : "Upgrade");
}

void CharacterDetailControllor::Show() {
    UIBoxBase::Show();
    open_ = true;
    // Built again on each opening, so the list does not depend on what it held when the screen was
    // last closed.
    roster.Build();
    const bool live = !InRace();
    if (!live) {
        // In a race only the hero that is racing can be upgraded.
        const int at = roster.IndexOfType(PlayerData::Instance().GetSelectedModel() / 100);
        // A negative result means the racing hero's type is not in the roster; the index then
        // stays as it was.
        if (at >= 0) modelIndex = at;
    }
    SetShown(SlideArea, live);
    SetTurning(goLeftButton, live);
    SetTurning(goRightButton, live);
    AudioManger::Play(AudioManger::SoundName::UpgredeUi);
    // Comes before the carousel calls because it may correct modelIndex, which they use to pick
    // the page and the model.
    SetButtonData();
    carousel.Build(modelContainer.Get(), roster.modelAllStateIds, kModelLayer);
    HeroCarousel::ShowPages(*gameObject(), roster.modelCount(), modelIndex);
    carousel.Show(modelIndex);
    ShowModelAnim();
    menu_guide::ShowOnCharacterDetail(*this);
}

void CharacterDetailControllor::ShowModelAnim() {
    // The wait is drawn once per call, so opening the screen and each turn get a fresh pause
    // before the repeat.
    StartRoutine(IEShowModelAnim(engine::Random::Range(kShowAgainMin, kShowAgainMax)), "ShowModelAnim");
}

engine::Routine CharacterDetailControllor::IEShowModelAnim(float again) {
    if (AnimatorManager* anim = carousel.Anim(modelIndex)) anim->Show2();
    co_await engine::Seconds(again);
    // The index and its animator are looked up again after the wait instead of being kept across
    // it, since the player may have turned to another hero meanwhile. A missing animator just
    // skips the animation.
    if (AnimatorManager* anim = carousel.Anim(modelIndex)) anim->Show2();
}

void CharacterDetailControllor::Hide() {
    // The flag is cleared before anything else is hidden, so a repeated or nested call returns
    // here and does not hide the modules or move the menu twice.
    if (!open_) return;
    open_ = false;
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) {
        owner->HideModule(moduleType);
        if (InRace()) {
            owner->HideModule(UISceneModuleType::PropertyDisplay);
            // The revive offer counts again what the coins still pay for.
            if (GameRebornControllor* revive = GameRebornControllor::Instance()) revive->RefreshTipsNum();
        }
    }
    // The menu stays on the hero last looked at here.
    if (!InRace())
        if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance()) menu->SetModelIndex(modelIndex);
}

void CharacterDetailControllor::Back() {
    AudioManger::Play(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void CharacterDetailControllor::BackOnClick() {
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    Hide();
}

void CharacterDetailControllor::Turn(bool left) {
    // Greyed arrows alone are not enough, as a swipe also ends up here through LeftOnClick and
    // RightOnClick.
    if (InRace()) return;
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    // SetModelIndex changes modelIndex without telling the roster, so the roster is brought to the
    // shown hero before it steps to a neighbour.
    roster.SetModelIndex(modelIndex);
    if (left) roster.TurnLeft();
    else roster.TurnRight();
    modelIndex = roster.modelIndex;
    SetButtonData();
    HeroCarousel::ShowPages(*gameObject(), roster.modelCount(), modelIndex);
    carousel.Show(modelIndex);
    carousel.Drop(modelIndex, kDropHeight, kDropSeconds);
    ShowModelAnim();
}

void CharacterDetailControllor::LeftOnClick() { Turn(true); }
void CharacterDetailControllor::RightOnClick() { Turn(false); }

void CharacterDetailControllor::SlideOnUp(engine::Vec2 at) {
    upPos = at;
    // SlideOnDown stored the starting point. A negative result turns left, a positive one right,
    // and zero leaves the hero in place.
    const int turn = HeroCarousel::SwipeTurn(downPos, upPos);
    if (turn < 0) LeftOnClick();
    else if (turn > 0) RightOnClick();
}

void CharacterDetailControllor::ZaohuanOnClick() {
    AudioManger::Play(AudioManger::SoundName::ButtonClick);
    UpgradeModelEvent();
}

void CharacterDetailControllor::UpgradeModelEvent() {
    // Makes sure the purchase applies to the hero on screen, not to the one the roster last stood
    // on.
    roster.SetModelIndex(modelIndex);
    // The purchase raises the level before the button can be pressed again, so a fast double press
    // buys the next level at its own price or nothing, never one level twice.
    if (!roster.UpgradeModelEvent()) return;
    modelLevel = roster.CurrentLevel();
    // The skill level is tested first, so a hero whose skill level is also its top level plays the
    // middle sound. Other levels play neither.
    if (modelLevel == skillLevel) AudioManger::Play(AudioManger::SoundName::UpgredeMidLevel);
    else if (modelLevel == maxLevel) AudioManger::Play(AudioManger::SoundName::UpgredeMaxLevel);
    if (engine::GameObject* effect = upgradeParticle.Get()) {
        // Switching the node off first restarts the effect when it is still active from the
        // previous purchase.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void CharacterDetailControllor::UpgradeModel(int modelId) {
    // Roster and selection are updated even while the screen is closed; only the redraw waits for
    // open_, and Show does it on the next opening.
    roster.UpgradeModel(modelId);
    iCurModelId = modelId;
    // Summoning or upgrading a hero anywhere makes it the one that races.
    PlayerData::Instance().SetSelectedModel(modelId);
    if (open_) SetButtonData();
}

void CharacterDetailControllor::Register(engine::ComponentRegistry& r) {
    r.Add<CharacterDetailControllor>("CharacterDetailControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
