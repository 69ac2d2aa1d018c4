/*
 * Draws the activity centre and its three local reward boxes, and passes clicks on to the rules
 * that pay. Each box redraws from the player record and the tables on Init and on Show. After a
 * reward is taken, the box plays a sound, redraws itself and calls RefreshCentre, which brings the
 * badges up to date whether or not the centre exists. The centre is reached through one shared
 * handle that its Init sets. Rows of the lucky number and envelope lists are made once and found
 * again by name on later redraws.
 */
#include "activities/ActivityCentre.h"

#include <algorithm>
#include <string>

#include "activities/ActivityRules.h"
#include "activities/ActivitySwitches.h"
#include "activities/ActivityTables.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "player/PlayerData.h"
#include "tables/RewardData.h"
#include "ui/ProgressBarNoMask.h"

namespace zk {
namespace {

// The handle lives inside the function, so it is built on first use and stays empty until a centre
// runs Init.
engine::Handle<ActivityControllor>& Centre() {
    static engine::Handle<ActivityControllor> centre;
    return centre;
}

// With no centre to redraw, the shared badge number is still recounted, so a reward taken before
// the centre was ever opened shows up in it.
void RefreshCentre() {
    if (ActivityControllor* centre = ActivityControllor::Instance()) centre->RefreshTips();
    else ActivityBadges::activity = CountActivityTips().Total();
}

// The row node `name` under `parent`, made from its template the first time.
engine::GameObject* RowNode(engine::GameObject* parent, const char* templateName, const std::string& name, bool* made) {
    *made = false;
    // A null parent yields no row; the callers stop their loop on a null row.
    if (!parent) return nullptr;
    // A row already there comes back with made still false, which tells the caller not to place it
    // or wire its button again.
    if (engine::GameObject* row = parent->FindChild(name)) return row;
    engine::GameObject* row = engine::Templates::Instantiate(templateName, parent);
    if (!row) return nullptr;
    // The name is what FindChild looks for next time; without it every refresh would add another
    // copy of the row.
    row->SetName(name);
    *made = true;
    return row;
}

}  // namespace

// An activity that is switched off keeps its count at 0. Counting is not purely a read:
// RefreshPlayScore and RedEnvelopeState may store a newly earned flag in the player record on the
// way.
ActivityTips CountActivityTips() {
    ActivityTips tips;
    if (ActivitySwitches::IsOpenLuckyNumbersActivity())
        for (LuckyNumbersType t : {LuckyNumbersType::One, LuckyNumbersType::Six, LuckyNumbersType::Eight,
                                   LuckyNumbersType::OneSixEight})
            tips.luckyNumbers += GetLuckyNumberState(t) ? 1 : 0;
    // The play-score activity adds at most 1, since one stage is on offer at a time.
    if (ActivitySwitches::IsOpenGamePlayingActivity()) tips.gamePlaying = RefreshPlayScore().canTake ? 1 : 0;
    if (ActivitySwitches::IsOpenClearanceRedPaper())
        for (int id = 1; id <= ClearanceRedPaperData::Instance().GetDataRow(); ++id)
            tips.clearanceRedPaper += RedEnvelopeState(id) == EnvelopeState::Ready ? 1 : 0;
    if (ActivitySwitches::IsOpenExchangeActivity()) tips.exchange = ExchangeBadgeCount();
    return tips;
}

// Null until a centre has run Init, so callers must test the result.
ActivityControllor* ActivityControllor::Instance() { return Centre().Get(); }

// An entry without a module, or with a module outside these four, counts as closed and so gets the
// grey button.
bool ActivityControllor::EntryOpen(std::optional<UISceneModuleType> module) {
    if (!module) return false;
    switch (*module) {
        case UISceneModuleType::ExchangeActivity: return ActivitySwitches::IsOpenExchangeActivity();
        case UISceneModuleType::LuckyNumbers: return ActivitySwitches::IsOpenLuckyNumbersActivity();
        case UISceneModuleType::GamePlayingActivity: return ActivitySwitches::IsOpenGamePlayingActivity();
        case UISceneModuleType::ClearanceRedPaper: return ActivitySwitches::IsOpenClearanceRedPaper();
        default: return false;
    }
}

void ActivityControllor::Init() {
    Centre() = engine::Handle<ActivityControllor>(this);
    UIBoxBase::Init();
    InitData();
}

// Fills the entries from rows 1 to 4 of the table and wires their go buttons. It belongs to Init
// alone, because a second run would add a second listener to each button; Show repeats just the
// two refresh steps.
void ActivityControllor::InitData() {
    const ActivityData& table = ActivityData::Instance();
    for (int i = 1; i <= kEntries; ++i) {
        const std::string entry = "Entries/ActivityItem" + std::to_string(i);
        engine::GameObject* node = Node(entry);
        // A missing entry has been logged by Node and is skipped, so the other entries still work.
        if (!node) continue;
        SetSprite("Icon", table.GetIconName(i), node);
        SetText("Title", table.GetTitle(i), node);
        SetText("Desc", table.GetDesc(i), node);
        const std::optional<UISceneModuleType> module = table.GetUISceneModuleType(i);
        if (module) {
            const UISceneModuleType target = *module;
            // The host may close an entry while the game runs: asked again at the click.
            OnClick("GoButton", [this, target] {
                if (!EntryOpen(target)) return;
                Play(AudioManger::SoundName::ButtonClick);
                Open(target);
            }, node);
        }
    }
    SetBtnState();
    RefreshTips();
}

// Uses FindChild rather than Node, so an entry missing from the template is not logged again on
// each Show.
void ActivityControllor::SetBtnState() {
    const ActivityData& table = ActivityData::Instance();
    for (int i = 1; i <= kEntries; ++i) {
        engine::GameObject* node = gameObject()->FindChild("Entries/ActivityItem" + std::to_string(i));
        if (!node) continue;
        const bool open = EntryOpen(table.GetUISceneModuleType(i));
        SetShown("GoButton", open, node);
        SetShown("GrayButton", !open, node);
    }
}

void ActivityControllor::Show() {
    UIBoxBase::Show();
    SetBtnState();
    RefreshTips();
}

// Counts are matched to entries by module, not by position, so the table can reorder its entries
// without moving a badge to the wrong one.
void ActivityControllor::RefreshTips() {
    const ActivityTips tips = CountActivityTips();
    const ActivityData& table = ActivityData::Instance();
    for (int i = 1; i <= kEntries; ++i) {
        const std::optional<UISceneModuleType> module = table.GetUISceneModuleType(i);
        int count = 0;
        if (module == UISceneModuleType::LuckyNumbers) count = tips.luckyNumbers;
        if (module == UISceneModuleType::GamePlayingActivity) count = tips.gamePlaying;
        if (module == UISceneModuleType::ClearanceRedPaper) count = tips.clearanceRedPaper;
        if (module == UISceneModuleType::ExchangeActivity) count = tips.exchange;
        engine::GameObject* node = gameObject()->FindChild("Entries/ActivityItem" + std::to_string(i));
        // EntryOpen is asked here as well, so a closed entry shows no badge whatever its count.
        if (node) SetShown("Tips", count >= 1 && EntryOpen(module), node);
    }
    tipCount_ = tips.Total();
    ActivityBadges::activity = tipCount_;
}

// Lucky numbers.

void LuckyNumbersController::Init() {
    UIBoxBase::Init();
    Refresh();
}

void LuckyNumbersController::Show() {
    UIBoxBase::Show();
    Refresh();
}

// Makes missing rows and redraws all of them. Placement and click wiring happen when a row is
// made; icon, text and buttons are set each time, so table and flag changes show at once.
void LuckyNumbersController::Refresh() {
    const LuckyNumbersData& table = LuckyNumbersData::Instance();
    engine::GameObject* parent = Node("Rows");
    rows_ = table.GetDataRow();
    for (int id = 1; id <= rows_; ++id) {
        bool made = false;
        engine::GameObject* row = RowNode(parent, "UIScene/LuckyNumbersItem", "LuckyNumbersItem" + std::to_string(id), &made);
        if (!row) return;
        if (made) {
            // Rows run downwards from 0 in steps of ySpacing: id 1 sits at 0, id 2 at -85, id 3 at
            // -170.
            row->transform().SetLocalPosition(engine::Vec3(0.0f, -ySpacing * static_cast<float>(id - 1), 0.0f));
            // Wired for new rows only, since a listener added on each refresh would run
            // TakeOnClick several times for one click. The id is captured by value because the
            // loop variable moves on.
            OnClick("Collect", [this, id] { TakeOnClick(id); }, row);
        }
        const int award = table.GetAwardType(id);
        SetSprite("Icon", RewardData::Instance().GetIconName(award), row);
        SetText("Count", "X" + std::to_string(table.GetAwardCount(id)), row);
        SetText("Desc", table.GetDesc(id), row);
        const std::optional<LuckyNumbersType> type = table.GetLuckyNumbersType(id);
        // A row whose type the table cannot give is never ready and shows NotYet.
        const bool ready = type && GetLuckyNumberState(*type) && ActivitySwitches::IsOpenLuckyNumbersActivity();
        SetShown("Collect", ready, row);
        SetShown("NotYet", !ready, row);
    }
}

void LuckyNumbersController::TakeOnClick(int id) {
    const LuckyNumbersData& table = LuckyNumbersData::Instance();
    const std::optional<LuckyNumbersType> type = table.GetLuckyNumbersType(id);
    // Only a ready prize pays, and only once.
    if (!type || !GetLuckyNumberState(*type)) return;
    // The flag is cleared before paying, so a second click on the same row stops at the test above
    // until another run unlocks the prize.
    SetLuckyNumberState(*type, false);
    PlayerData::Instance().AddItemNum(static_cast<ItemType>(table.GetAwardType(id)), table.GetAwardCount(id));
    Play(AudioManger::SoundName::CashMachine);
    Refresh();
    RefreshCentre();
}

// Play-score activity.

void GamePlayingActivity::Init() {
    UIBoxBase::Init();
    SetGetBtn();
}

void GamePlayingActivity::Show() {
    UIBoxBase::Show();
    SetGetBtn();
}

// Lays out the stages, the bar and the marker on one scale, then sets the buttons from
// RefreshPlayScore. Both Init and Show use it, and GetBtn calls it again after a payment.
void GamePlayingActivity::SetGetBtn() {
    const GamePlayingActivityData& table = GamePlayingActivityData::Instance();
    // The last stage's score is the full length of the scale. The floor of 1 keeps the divisions
    // below away from zero when the table gives 0.
    const float top = static_cast<float>(std::max(1, table.GetScore(awardStageCount)));
    for (int k = 0; k < awardStageCount; ++k) {
        const std::string stage = "Stages/Stage" + std::to_string(k);
        SetText(stage + "/Score", std::to_string(table.GetScore(k + 1)));
        SetSprite(stage + "/Icon", RewardData::Instance().GetIconName(table.GetAwardType(k + 1)));
        SetText(stage + "/Count", "X" + std::to_string(table.GetAwardCount(k + 1)));
        // The scale is 534 wide and starts at startY, which is an x position here. The last stage
        // lands at -267 + 534 = 267, and a stage at half the top score lands at 0.
        if (engine::GameObject* node = Node(stage))
            node->transform().SetLocalPosition(engine::Vec3(startY + 534.0f * table.GetScore(k + 1) / top, 4.0f, 0.0f));
    }
    const int has = PlayerData::Instance().GetGamePlayingActivityScore();
    // Points beyond the last stage stop at 1, so the bar stays full and the marker does not run
    // past 267.
    const float share = std::clamp(static_cast<float>(has) / top, 0.0f, 1.0f);
    if (auto* bar = Widget<ProgressBarNoMask>("Progress")) bar->SetProgress(share);
    if (engine::GameObject* marker = Node("Marker")) {
        // Only x follows the score; the marker keeps the height the template gave it.
        engine::Vec3 at = marker->transform().localPosition();
        marker->transform().SetLocalPosition(engine::Vec3(startY + 534.0f * share, at.y, 0.0f));
    }
    SetText("ScoreText", "Your race points: " + std::to_string(has));
    const PlayScoreView view = RefreshPlayScore();
    // Stages before the current one are taken. With view.stage at 3, Stage0 and Stage1 are marked;
    // once allTaken is set, all four are.
    for (int k = 0; k < awardStageCount; ++k)
        SetShown("Stages/Stage" + std::to_string(k) + "/Taken", view.allTaken || k + 1 < view.stage);
    SetShown("LightBtn", view.canTake);
    SetShown("GrayBtn", !view.canTake);
}

// TakePlayScore tests and pays in one step, so a click with nothing to take ends here without
// sound or redraw.
void GamePlayingActivity::GetBtn() {
    if (!TakePlayScore()) return;
    Play(AudioManger::SoundName::CashMachine);
    SetGetBtn();
    RefreshCentre();
}

void GamePlayingActivity::RegisterHandlers(Handlers& handlers) {
    // The base call keeps the CloseOnClick handler; without it the close button would lose its
    // entry.
    ActivityBox::RegisterHandlers(handlers);
    engine::Handle<GamePlayingActivity> self(this);
    handlers["GetBtn"] = [self] {
        if (self) self->GetBtn();
    };
}

// Level-clear red envelopes.

void ClearanceRedPaper::Init() {
    UIBoxBase::Init();
    Refresh();
}

void ClearanceRedPaper::Show() {
    UIBoxBase::Show();
    Refresh();
}

// Redraws up to itemCount envelopes. Reading a state through RedEnvelopeState can write to the
// player record, which is why the switch is tested before anything else.
void ClearanceRedPaper::Refresh() {
    if (!ActivitySwitches::IsOpenClearanceRedPaper()) return;   // an activity that is off stores nothing
    const ClearanceRedPaperData& table = ClearanceRedPaperData::Instance();
    engine::GameObject* parent = Node("Scroll/Rows");
    const int rows = std::min(table.GetDataRow(), itemCount);
    for (int id = 1; id <= rows; ++id) {
        bool made = false;
        // Node names count from 0 while table ids count from 1, so id 1 is the node ending in 0.
        engine::GameObject* row = RowNode(parent, "UIScene/ClearanceRedPaperItem", "ClearanceRePaperItem" + std::to_string(id - 1), &made);
        if (!row) return;
        if (made) {
            // The first row sits at 100 and each next one 110 lower: id 2 at -10, id 3 at -120.
            row->transform().SetLocalPosition(engine::Vec3(0.0f, 100.0f - ItemLength * static_cast<float>(id - 1), 0.0f));
            OnClick("GetButton", [this, id] { TakeOnClick(id); }, row);
        }
        SetText("TargetLevel", "Complete " + table.GetTargetLevel(id), row);
        const std::vector<int> types = table.GetAwardType(id);
        const std::vector<int> counts = table.GetAwardCount(id);
        for (int k = 0; k < 3; ++k) {
            const std::string award = "Award" + std::to_string(k);
            // A slot needs both a type and a count, so the shorter list decides. With two types
            // and one count, Award0 is shown and the other two slots are hidden.
            const bool has = k < static_cast<int>(types.size()) && k < static_cast<int>(counts.size());
            SetShown(award, has, row);
            if (!has) continue;
            SetSprite(award + "/Icon", RewardData::Instance().GetIconName(types[k]), row);
            SetText(award + "/Count", "X" + std::to_string(counts[k]), row);
        }
        const EnvelopeState state = RedEnvelopeState(id);
        SetShown("GetButton", state == EnvelopeState::Ready, row);
        SetShown("Plate", state != EnvelopeState::Ready, row);
        // The plate is hidden while the envelope is ready, so its sprite matters for the taken and
        // waiting states.
        SetSprite("Plate", state == EnvelopeState::Taken ? "after_get" : "un_finish_gray", row);
    }
}

// TakeRedEnvelope checks the switch and the state itself, so a click on an outdated row pays
// nothing.
void ClearanceRedPaper::TakeOnClick(int id) {
    if (!TakeRedEnvelope(id)) return;
    Play(AudioManger::SoundName::CashMachine);
    Refresh();
    RefreshCentre();
}

void ActivityControllor::Register(engine::ComponentRegistry& r) {
    r.Add<ActivityControllor>("ActivityControllor").Inherit<UIBoxBase>();
}
void LuckyNumbersController::Register(engine::ComponentRegistry& r) {
    r.Add<LuckyNumbersController>("LuckyNumbersController").Inherit<UIBoxBase>();
}
void GamePlayingActivity::Register(engine::ComponentRegistry& r) {
    r.Add<GamePlayingActivity>("GamePlayingActivity").Inherit<UIBoxBase>();
}
void ClearanceRedPaper::Register(engine::ComponentRegistry& r) {
    r.Add<ClearanceRedPaper>("ClearanceRedPaper").Inherit<UIBoxBase>();
}

}  // namespace zk
