/*
 * Runs the tutorial overlay from a fixed table of steps. ShowStep checks the table, the player
 * record and the current box, then stores the press action and calls Show(step), which opens the
 * module, fills in the step's copy and starts the hand. A touch on the copy reaches one of the
 * click handlers, which pairs Hide(step) with Run(step); in-race steps also resume the race
 * through Hide. Actions and hooks are static and outlive a box, while showing_ belongs to one box.
 * Init has to run first, because it makes the box the current instance and hides every step.
 */
#include "ui/UIGuideControllor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "online/CollectInfoEvent.h"
#include "player/GlobalConst.h"
#include "player/PlayerData.h"
#include "sound/AudioManger.h"
#include "tables/ModelData.h"
#include "ui/GuideTextData.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

using G = UIGuideType;
using D = UIGuideControllor::DirectionType;

// One row per step: its object and copy in the template, and where the hand points from.
struct StepRow {
    // RowOf searches on this value, so the order of the rows carries no meaning.
    UIGuideType step;
    const char* object;  // nullptr: the step has none
    const char* copy;
    std::optional<D> hand;
};

// Object and copy are either both set or both null: StepButton looks up the copy as soon as the
// object is found. The one row with neither also has no hand, and Show(step) returns early for it.
// Raise the array size together with the rows; a size larger than the list would add blank rows.
constexpr std::array<StepRow, 14> kSteps{{
    {G::LevelInfoGuide, "LevelInfoGuideGO", "goLevelInfoGuideBtn", D::RightUp},
    {G::MainInterfaceUpgradeGuide, "MainInterfaceUpgradeGuideGO", "goMainInterfaceUpgradeGuideBtn", D::LeftUp},
    {G::MainInterfaceStartGameGuide, "MainInterfaceStartGameGuideGO", "goMainInterfaceStartGameGuideBtn", D::RightUp},
    {G::CharaterDetailGuide, "CharaterDetailGuideGO", "goCharaterDetailGuideBtn", D::RightDown},
    {G::GameRebornGuide, "GameRebornGuideGO", "goGameRebornGuideBtn", D::RightDown},
    {G::GameEndingScoreNextGuide, "GameEndingScoreNextGuideGO", "goGameEndingScoreNextGuideBtn", D::RightUp},
    {G::GameEndingScoreCloseGuide, "GameEndingScoreCloseGuideGO", "goGameEndingScoreCloseGuideBtn", D::LeftDown},
    {G::GamePlayerUILeftGuide, "GamePlayerUILeftGuideGO", "goGamePlayerUILeftGuideBtn", D::RightDown},
    {G::GamePlayerUIRightGuide, "GamePlayerUIRightGuideGO", "goGamePlayerUIRightGuideBtn", D::LeftDown},
    {G::GamePlayerUIUseCurPropGuide, "UseCurPropGO", "goUseCurPropBtn", D::LeftDown},
    {G::GamePlayerUIUseFlyBmobGuide, "UseFlyBmobGO", "goUseFlyBmobBtn", D::RightUp},
    {G::GamePlayerUIUseSpeedupGuide, "UseSpeedupGO", "goUseSpeedupBtn", D::RightUp},
    {G::GamePlayerUIShowTextGuide, nullptr, nullptr, std::nullopt},
    {G::LeftRoleGuide, "LeftRoleGuideGO", "goLeftRoleGuideBtn", D::RightDown},
}};

// Null means the step is not in the table, which ShowStep reports as an error. A found row points
// into the constant table, so the pointer stays valid.
const StepRow* RowOf(UIGuideType step) {
    for (const StepRow& row : kSteps)
        if (row.step == step) return &row;
    return nullptr;
}

// Index into the 15 entries of Actions(): values 1 to 14 map to themselves, anything else to 0. So
// 14 gives slot 14 and 15 gives slot 0, which SetStepAction takes as a refusal.
std::size_t Slot(UIGuideType step) {
    const int v = static_cast<int>(step);
    return v >= 1 && v <= 14 ? static_cast<std::size_t>(v) : 0;
}

// On this challenge level two of the handlers write to the player record; on other levels they
// leave it untouched.
constexpr int kFourthLevel = 4;
// The hero whose upgrade price the two upgrade copies show: the first hero's second level.
constexpr int kPricedHero = 102;

// Without an audio manager the click is silent. The three power-up handlers do not call this.
void Click(bool sound) {
    if (!sound) return;
    if (AudioManger* audio = AudioManger::Instance()) audio->PlaySound(AudioManger::SoundName::ButtonClick);
}

// An unset label is skipped, so a template may leave one out.
void SetLabel(const engine::Handle<engine::UILabel>& label, const std::string& text) {
    if (engine::UILabel* l = label.Get()) l->SetText(text);
}

}  // namespace

// Built on first use and shared by every box, so a screen can set an action before a guide box
// exists and it survives the box being replaced.
std::array<UIGuideControllor::StepActions, 15>& UIGuideControllor::Actions() {
    static std::array<StepActions, 15> actions;
    return actions;
}

// Returned by reference so that the owner can assign it. It starts empty, and Hide(step) tests it
// before calling.
UIGuideControllor::Action& UIGuideControllor::ResumeRace() {
    static Action resume;
    return resume;
}

// Starts empty. Calling an empty std::function throws, so Show(step) tests it first.
std::function<std::string()>& UIGuideControllor::HeldPropIcon() {
    static std::function<std::string()> icon;
    return icon;
}

// While this is empty, SetUpgradeCount takes the count as 0 and hides the badges.
std::function<int()>& UIGuideControllor::UpgradeTipCount() {
    static std::function<int()> count;
    return count;
}

// Replaces the whole entry: leaving out `release` clears one set earlier. ShowStep differs, as it
// replaces only the press half.
void UIGuideControllor::SetStepAction(UIGuideType step, Action press, Action release) {
    if (const std::size_t slot = Slot(step)) Actions()[slot] = {std::move(press), std::move(release)};
}

// A step with no action set does nothing here, so its handler still closes it normally.
void UIGuideControllor::Run(UIGuideType step) {
    // Copied first: the action may set another one.
    const Action press = Actions()[Slot(step)].press;
    if (press) press();
}

// Compares numeric values, so the in-race steps must stay contiguous in the enum; a value inserted
// between the two ends would count as in-race too.
bool UIGuideControllor::IsRaceStep(UIGuideType step) {
    const int v = static_cast<int>(step);
    return v >= static_cast<int>(G::GamePlayerUILeftGuide) && v <= static_cast<int>(G::GamePlayerUIShowTextGuide);
}

// The action is stored only after the table, the record and the instance have all passed, so a
// refused call leaves the earlier action in place.
bool UIGuideControllor::ShowStep(UIGuideType step, Action realAction) {
    if (!RowOf(step)) {
        engine::Log::Error("UIGuideControllor: tutorial step " + std::to_string(static_cast<int>(step)) + " does not exist");
        return false;
    }
    // A step the record holds as done stays away; the race's steps are never marked done by
    // their own copies, so they come back on their level until the whole tutorial is over.
    if (!PlayerData::Instance().GetUIGuideState(step)) return false;
    UIGuideControllor* guide = Instance();
    if (!guide) {
        engine::Log::Warning("UIGuideControllor: no guide box in this scene for step " + std::string(UIGuideTypeName(step)));
        return false;
    }
    // An empty argument keeps the action set before. The release half is left alone, so a steering
    // step keeps the one given to SetStepAction.
    if (realAction) Actions()[Slot(step)].press = std::move(realAction);
    guide->Show(step);
    return true;
}

// Null for a step outside the table, for the step without an object, and when the template lacks
// the child. Callers test for it.
engine::GameObject* UIGuideControllor::StepObject(UIGuideType step) const {
    const StepRow* row = RowOf(step);
    return row && row->object ? gameObject()->FindChild(row->object) : nullptr;
}

engine::UIButton* UIGuideControllor::StepButton(UIGuideType step) const {
    // The step's object, then its copy inside it, rather than a joined path: the autopilot asks
    // every step.
    engine::GameObject* object = StepObject(step);
    // RowOf cannot return null here, because a non-null object was found through the same row.
    engine::GameObject* node = object ? object->FindChild(RowOf(step)->copy) : nullptr;
    return node ? node->GetComponent<engine::UIButton>() : nullptr;
}

// The object's own active state decides when there is one. Without an object, showing_ is the only
// sign that the step is up.
bool UIGuideControllor::StepShows(UIGuideType step) {
    const UIGuideControllor* guide = Instance();
    if (!guide || !guide->gameObject()->activeInHierarchy()) return false;
    if (engine::GameObject* object = guide->StepObject(step)) return object->activeInHierarchy();
    return guide->showing_ == step;
}

void UIGuideControllor::Init() {
    // ShowStep and StepShows reach the box through Instance(), so until this has run they find no
    // guide.
    BecomeInstance();
    transform().SetLocalPosition(GlobalConst::ShowPos);
    // Every step starts hidden, whatever the template left on.
    for (const StepRow& row : kSteps)
        if (engine::GameObject* object = StepObject(row.step)) object->SetActive(false);
    if (engine::GameObject* hand = HandGO.Get()) hand->SetActive(false);
    if (engine::GameObject* bubble = BubbleTran.Get()) bubble->SetActive(false);
    // Prices are written once here and not refreshed when a step is shown; only the badge counts
    // are updated then.
    ShowPriceGroups();
    UIBoxBase::Init();
}

// Each of the two upgrade copies holds a coin group and a jewel group. One is activated by the
// hero's cost type and gets the price and button text, the other is switched off. A missing node
// is skipped, so a copy without that group keeps its template look.
void UIGuideControllor::ShowPriceGroups() {
    const ModelData& models = ModelData::Instance();
    // Any cost type other than "Coin" selects the jewel group.
    const bool coin = models.GetUpgradeCostType(kPricedHero) == "Coin";
    for (UIGuideType step : {G::MainInterfaceUpgradeGuide, G::CharaterDetailGuide}) {
        engine::GameObject* object = StepObject(step);
        if (!object) continue;
        engine::GameObject* coinGroup = object->FindChild("CoinType");
        engine::GameObject* jewelGroup = object->FindChild("JewelType");
        if (coinGroup) coinGroup->SetActive(coin);
        if (jewelGroup) jewelGroup->SetActive(!coin);
        engine::GameObject* shown = coin ? coinGroup : jewelGroup;
        if (!shown) continue;
        if (engine::GameObject* cost = shown->FindChild("CostCount"))
            if (auto* label = cost->GetComponent<engine::UILabel>()) label->SetText(std::to_string(models.GetUpgradeCost(kPricedHero)));
        if (engine::GameObject* text = shown->FindChild("BtnText"))
            if (auto* label = text->GetComponent<engine::UILabel>()) label->SetText("refit");
    }
}

// Opens the box without choosing a step. The back key blocked here is given back by Hide(step).
void UIGuideControllor::Show() {
    PublicSceneObject::Instance().SetIsReceiveAndroidBackKeyEvent(false);
    gameObject()->SetActive(true);
}

// Only asks the manager to close the module. Without a manager nothing happens, which is why
// Hide(step) also deactivates the object itself.
void UIGuideControllor::Hide() {
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

// Clears the visuals of a step, both when it ends and when a newer one replaces it. It leaves
// showing_, the back key and the race alone; those belong to Hide(step). The hand's tween loops
// endlessly, so it has to be killed explicitly.
void UIGuideControllor::PutAway(UIGuideType step) {
    if (engine::GameObject* object = StepObject(step)) object->SetActive(false);
    if (engine::GameObject* hand = HandGO.Get()) hand->SetActive(false);
    if (engine::GameObject* bubble = BubbleTran.Get()) bubble->SetActive(false);
    engine::Tween::Kill("HandQuence");
}

void UIGuideControllor::Show(UIGuideType step) {
    const StepRow* row = RowOf(step);
    // Leaves before any state changes, so an unknown step does not disturb the one showing.
    if (!row) return;
    // Two steps never show at once: the newer one replaces the older.
    if (showing_ && *showing_ != step) PutAway(*showing_);
    // Set before the module opens, so code that runs during opening and asks ShowingStep already
    // gets the new step.
    showing_ = step;
    // The manager is told only the module type, so the step itself is set up below. With no
    // manager the box activates itself.
    if (UIManagerBase* owner = Manager()) owner->ShowModule(moduleType);
    else Show();
    PlayerData& player = PlayerData::Instance();
    // Sent on each showing, repeats included. On challenge level 4 the value is the step's name
    // followed by " max_level4".
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide,
                                {"UIGuide", std::string(UIGuideTypeName(step)) + " max_level" +
                                                std::to_string(player.GetCurrentChallengeLevel())});
    // This step has no copy to point at. A hand left over from before is hidden, and the bubble is
    // left to whoever calls ShowBubbleTip.
    if (!row->object) {
        if (engine::GameObject* hand = HandGO.Get()) hand->SetActive(false);
        return;
    }
    if (engine::GameObject* object = StepObject(step)) object->SetActive(true);
    // Values that can change between showings are read afresh here: badge counts, the held
    // power-up's icon and the item counts, where 3 items read "X3".
    switch (step) {
        case G::MainInterfaceUpgradeGuide:
        case G::CharaterDetailGuide: SetUpgradeCount(); break;
        case G::GamePlayerUIUseCurPropGuide:
            if (engine::UISprite* icon = UseCurPropSprite.Get(); icon && HeldPropIcon()) {
                const std::string name = HeldPropIcon()();
                // An empty name keeps the sprite the icon already has.
                if (!name.empty()) icon->SetSpriteName(name);
            }
            break;
        case G::GamePlayerUIUseFlyBmobGuide: SetLabel(useFlyBombCountText, "X" + std::to_string(player.GetItemNum(ItemType::FlyBomb))); break;
        case G::GamePlayerUIUseSpeedupGuide: SetLabel(useSpeedUpCountText, "X" + std::to_string(player.GetItemNum(ItemType::SpeedUp))); break;
        default: break;
    }
    // If the copy or its button is missing, StepButton gives null and ShowHandAnim returns without
    // moving the hand.
    if (row->hand) ShowHandAnim(*row->hand, StepButton(step));
}

// Places the hand beside the button and moves it to and fro. With the default offsets, RightUp, a
// copy at (10, 20) and its step object at (100, 0), the base is (110, 20): the hand starts at
// (150, 55) and moves to (170, 75).
void UIGuideControllor::ShowHandAnim(DirectionType direction, engine::UIButton* button) {
    engine::GameObject* hand = HandGO.Get();
    if (!hand || !button) return;
    hand->SetActive(true);
    // The previous loop never ends by itself and would keep moving the same hand.
    engine::Tween::Kill("HandQuence");
    struct Pose {
        engine::Vec3 at, to;
        float rotation;
    };
    // RightDown is the final branch, so a direction added to the enum would take its pose until it
    // gets a case here.
    const Pose pose = direction == D::LeftUp     ? Pose{LeftUpHandPos, LeftUpMovePos, LeftUpHandRotation}
                      : direction == D::RightUp  ? Pose{RightUpHandPos, RightUpMovePos, RightUpHandRotation}
                      : direction == D::LeftDown ? Pose{LeftDownHandPos, LeftDownMovePos, LeftDownHandRotation}
                                                 : Pose{RightDownHandPos, RightDownMovePos, RightDownHandRotation};
    // Both left poses mirror the hand through a negative x scale, on top of their own rotation.
    const bool left = direction == D::LeftUp || direction == D::LeftDown;
    // The copy sits under its step object; the hand is the box's child, so add the object's offset.
    engine::Vec3 base = button->transform().localPosition();
    // Adds one level only: a copy nested deeper than directly under its step object would put the
    // hand off target.
    if (const engine::Transform* parent = button->transform().parent()) base += parent->localPosition();
    hand->transform().SetLocalPosition(base + pose.at);
    hand->transform().SetLocalEulerAngles({0, 0, pose.rotation});
    hand->transform().SetLocalScale(left ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1});
    // One way takes kHandSeconds, and the yoyo loop brings the hand back. The id is what PutAway
    // and the next call use to stop it.
    engine::Tween::LocalMove(hand, base + pose.to, kHandSeconds)
        .SetLoops(engine::kEndlessLoops, engine::LoopType::Yoyo)
        .SetId("HandQuence");
}

// The order matters: the box is closed and its state cleared before the race resumes, so the
// resume action already finds the overlay gone.
void UIGuideControllor::Hide(UIGuideType step) {
    Hide();
    PublicSceneObject::Instance().SetIsReceiveAndroidBackKeyEvent(true);
    PutAway(step);
    // Needed even after Hide(), which does nothing when the box has no manager.
    gameObject()->SetActive(false);
    // Ending a step other than the one showing leaves the newer step's entry in place.
    if (showing_ == step) showing_.reset();
    if (!IsRaceStep(step)) return;
    // In-race steps were shown over a paused race.
    const Action resume = ResumeRace();
    // Called on a copy, so the action may assign a new ResumeRace() while it runs.
    if (resume) resume();
}

void UIGuideControllor::ShowBubbleTip(const std::string& text, const engine::Vec3& position, float xScale) {
    engine::GameObject* bubble = BubbleTran.Get();
    if (!bubble) return;
    bubble->SetActive(true);
    SetLabel(TipText, text);
    bubble->transform().SetLocalPosition(position);
    // The text is a child of the bubble: scaling it too keeps it readable when the bubble mirrors.
    const engine::Vec3 scale{xScale, 1, 1};
    // With xScale -1 the bubble is flipped and the label inside it flipped again: -1 times -1
    // gives 1, so the text reads the right way round.
    bubble->transform().SetLocalScale(scale);
    if (engine::UILabel* label = TipText.Get()) label->transform().SetLocalScale(scale);
}

// Text, position and scale all come from the table row of this id; only the position has a
// fallback here.
void UIGuideControllor::ShowBubbleTipByID(int id) {
    const GuideTextData& table = GuideTextData::Instance();
    // A broken position keeps the bubble where the template put it.
    const engine::Vec3 fallback = BubbleTran ? BubbleTran->transform().localPosition() : engine::Vec3{0.0f};
    ShowBubbleTip(table.GetText(id), table.GetPosition(id).value_or(fallback), table.GetXScale(id));
}

// Writes both badges whichever upgrade step is showing. A count below 1 hides the badge instead of
// showing "0".
void UIGuideControllor::SetUpgradeCount() {
    const auto& count = UpgradeTipCount();
    const int n = count ? count() : 0;
    for (const auto* badge : {&MainInterfaceUpgradeCountText, &CharaterDetailUpgradeCountText}) {
        engine::UILabel* label = badge->Get();
        if (!label) continue;
        label->gameObject()->SetActive(n >= 1);
        if (n >= 1) label->SetText(std::to_string(n));
    }
}

// Hide comes before Run because the action may start another step, and hiding afterwards would
// close the box over it. On the fourth level the record is written between the two, so a ShowStep
// made by the action already sees the tutorial as ended.
void UIGuideControllor::LevelInfoGuideBtnOnClick() {
    Click(true);
    Hide(G::LevelInfoGuide);
    PlayerData& player = PlayerData::Instance();
    if (player.GetCurrentChallengeLevel() == kFourthLevel) {
        player.SetUIGuideToFalse(G::LevelInfoGuide);
        player.SetUIGuideToFalse(G::LeftRoleGuide);
        player.SetIsUIGuideEndToTrue();
    }
    Run(G::LevelInfoGuide);
}

// Nothing is recorded here, so this handler alone does not keep the step from being shown again.
void UIGuideControllor::MainInterfaceUpgradeGuideBtnOnClick() {
    Click(true);
    Hide(G::MainInterfaceUpgradeGuide);
    Run(G::MainInterfaceUpgradeGuide);
}

// Like the upgrade step, this ends without touching the record.
void UIGuideControllor::MainInterfaceStartGameGuideBtnOnClick() {
    Click(true);
    Hide(G::MainInterfaceStartGameGuide);
    Run(G::MainInterfaceStartGameGuide);
}

// A one-off step: it is recorded on any level, and before Run, so the screen the action opens
// reads the updated record.
void UIGuideControllor::CharaterDetailGuideBtnOnClick() {
    Click(true);
    Hide(G::CharaterDetailGuide);
    PlayerData::Instance().SetUIGuideToFalse(G::CharaterDetailGuide);
    Run(G::CharaterDetailGuide);
}

// Recorded on the first touch, whatever the level.
void UIGuideControllor::GameRebornGuideBtnOnClick() {
    Click(true);
    Hide(G::GameRebornGuide);
    PlayerData::Instance().SetUIGuideToFalse(G::GameRebornGuide);
    Run(G::GameRebornGuide);
}

// Recorded on any level, unlike the close step of the same score screen below.
void UIGuideControllor::GameEndingScoreNextGuideBtnOnClick() {
    Click(true);
    Hide(G::GameEndingScoreNextGuide);
    PlayerData::Instance().SetUIGuideToFalse(G::GameEndingScoreNextGuide);
    Run(G::GameEndingScoreNextGuide);
}

// Before the fourth level the step stays pending and can be shown again after a later race.
void UIGuideControllor::GameEndingScoreCloseGuideBtnOnClick() {
    Click(true);
    Hide(G::GameEndingScoreCloseGuide);
    PlayerData& player = PlayerData::Instance();
    if (player.GetCurrentChallengeLevel() == kFourthLevel) player.SetUIGuideToFalse(G::GameEndingScoreCloseGuide);
    Run(G::GameEndingScoreCloseGuide);
}

// Writes no record itself; LevelInfoGuideBtnOnClick marks this step done on the fourth level.
void UIGuideControllor::LeftRoleGuideBtnOnClick() {
    Click(true);
    Hide(G::LeftRoleGuide);
    Run(G::LeftRoleGuide);
}

// Hide resumes the race first, so the steering press lands in a running race. The press is then
// held for kLeftHoldSeconds, 0.5 s, until LeftRecov releases it.
void UIGuideControllor::GamePlayerUILeftGuideBtnOnClick() {
    Click(true);
    Hide(G::GamePlayerUILeftGuide);
    Run(G::GamePlayerUILeftGuide);
    // A tween, not a routine of this box: the box is inactive now and would stop it.
    engine::Tween::Kill("LeftRecov");
    // The tween moves nothing and serves as a timer. Stopping the earlier one by id keeps an older
    // press from cutting this hold short.
    engine::Tween::Value(0.0f, 1.0f, kLeftHoldSeconds, [](float) {}).SetId("LeftRecov").OnComplete(&UIGuideControllor::LeftRecov);
}

// Works like the left step, with its own id, so the two timers do not cancel each other, and a
// longer hold of 0.6 s.
void UIGuideControllor::GamePlayerUIRightGuideBtnOnClick() {
    Click(true);
    Hide(G::GamePlayerUIRightGuide);
    Run(G::GamePlayerUIRightGuide);
    engine::Tween::Kill("RightRecov");
    engine::Tween::Value(0.0f, 1.0f, kRightHoldSeconds, [](float) {}).SetId("RightRecov").OnComplete(&UIGuideControllor::RightRecov);
}

// Static, and it reads the static action table, so it works even if the guide box is gone when the
// hold ends.
void UIGuideControllor::LeftRecov() {
    const Action release = Actions()[Slot(G::GamePlayerUILeftGuide)].release;
    if (release) release();
}

// Releases only the right press; with no release action set it does nothing.
void UIGuideControllor::RightRecov() {
    const Action release = Actions()[Slot(G::GamePlayerUIRightGuide)].release;
    if (release) release();
}

void UIGuideControllor::GamePlayerUIUseCurPropGuideBtnOnClick() {
    // The power-up fires while the race is still held, then the step ends.
    Run(G::GamePlayerUIUseCurPropGuide);
    Hide(G::GamePlayerUIUseCurPropGuide);
}

// Run before Hide, as for the held power-up, since Hide is what resumes the race. Swapping them
// would fire the action after the resume.
void UIGuideControllor::GamePlayerUIUseFlyBmobGuideBtnOnClick() {
    Run(G::GamePlayerUIUseFlyBmobGuide);
    Hide(G::GamePlayerUIUseFlyBmobGuide);
}

// Keeps the same Run-then-Hide order, and like the other two power-up steps writes no record.
void UIGuideControllor::GamePlayerUIUseSpeedupGuideBtnOnClick() {
    Run(G::GamePlayerUIUseSpeedupGuide);
    Hide(G::GamePlayerUIUseSpeedupGuide);
}

// Each handler holds a handle instead of `this` and looks the box up on every call, so one kept
// after the box is gone does nothing.
void UIGuideControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<UIGuideControllor> self(this);
    auto bind = [&](const char* name, void (UIGuideControllor::*fn)()) {
        // `self` and `fn` are captured by value because the stored handler outlives this function,
        // while `bind` itself may capture by reference.
        handlers[name] = [self, fn] {
            if (UIGuideControllor* guide = self.Get()) (guide->*fn)();
        };
    };
    bind("LevelInfoGuideBtnOnClick", &UIGuideControllor::LevelInfoGuideBtnOnClick);
    bind("MainInterfaceUpgradeGuideBtnOnClick", &UIGuideControllor::MainInterfaceUpgradeGuideBtnOnClick);
    bind("MainInterfaceStartGameGuideBtnOnClick", &UIGuideControllor::MainInterfaceStartGameGuideBtnOnClick);
    bind("CharaterDetailGuideBtnOnClick", &UIGuideControllor::CharaterDetailGuideBtnOnClick);
    bind("GameRebornGuideBtnOnClick", &UIGuideControllor::GameRebornGuideBtnOnClick);
    bind("GameEndingScoreNextGuideBtnOnClick", &UIGuideControllor::GameEndingScoreNextGuideBtnOnClick);
    bind("GameEndingScoreCloseGuideBtnOnClick", &UIGuideControllor::GameEndingScoreCloseGuideBtnOnClick);
    bind("LeftRoleGuideBtnOnClick", &UIGuideControllor::LeftRoleGuideBtnOnClick);
    bind("GamePlayerUILeftGuideBtnOnClick", &UIGuideControllor::GamePlayerUILeftGuideBtnOnClick);
    bind("GamePlayerUIRightGuideBtnOnClick", &UIGuideControllor::GamePlayerUIRightGuideBtnOnClick);
    bind("GamePlayerUIUseCurPropGuideBtnOnClick", &UIGuideControllor::GamePlayerUIUseCurPropGuideBtnOnClick);
    bind("GamePlayerUIUseFlyBmobGuideBtnOnClick", &UIGuideControllor::GamePlayerUIUseFlyBmobGuideBtnOnClick);
    bind("GamePlayerUIUseSpeedupGuideBtnOnClick", &UIGuideControllor::GamePlayerUIUseSpeedupGuideBtnOnClick);
}

// The strings are the registered field names and have to stay as they are when a member is
// renamed, or data using them no longer matches. showing_ is runtime state and is not registered.
void UIGuideControllor::Register(engine::ComponentRegistry& r) {
    r.Add<UIGuideControllor>("UIGuideControllor")
        .Field("HandGO", &UIGuideControllor::HandGO)
        .Field("BubbleTran", &UIGuideControllor::BubbleTran)
        .Field("TipText", &UIGuideControllor::TipText)
        .Field("UseCurPropSprite", &UIGuideControllor::UseCurPropSprite)
        .Field("useFlyBombCountText", &UIGuideControllor::useFlyBombCountText)
        .Field("useSpeedUpCountText", &UIGuideControllor::useSpeedUpCountText)
        .Field("MainInterfaceUpgradeCountText", &UIGuideControllor::MainInterfaceUpgradeCountText)
        .Field("CharaterDetailUpgradeCountText", &UIGuideControllor::CharaterDetailUpgradeCountText)
        .Field("LeftUpHandPos", &UIGuideControllor::LeftUpHandPos)
        .Field("LeftUpMovePos", &UIGuideControllor::LeftUpMovePos)
        .Field("RightUpHandPos", &UIGuideControllor::RightUpHandPos)
        .Field("RightUpMovePos", &UIGuideControllor::RightUpMovePos)
        .Field("LeftDownHandPos", &UIGuideControllor::LeftDownHandPos)
        .Field("LeftDownMovePos", &UIGuideControllor::LeftDownMovePos)
        .Field("RightDownHandPos", &UIGuideControllor::RightDownHandPos)
        .Field("RightDownMovePos", &UIGuideControllor::RightDownMovePos)
        .Field("LeftUpHandRotation", &UIGuideControllor::LeftUpHandRotation)
        .Field("RightUpHandRotation", &UIGuideControllor::RightUpHandRotation)
        .Field("LeftDownHandRotation", &UIGuideControllor::LeftDownHandRotation)
        .Field("RightDownHandRotation", &UIGuideControllor::RightDownHandRotation);
}

}  // namespace zk
