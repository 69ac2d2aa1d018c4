/*
 * Fills a reward box with an icon, a name and a count, and reports back once when the player takes
 * the reward. A caller gets the box through Instance, calls InitData with the award and a
 * callback, then opens it; the take button hides the box and runs the callback. Both boxes keep
 * their current instance in a function-local handle that Init sets, so Instance has nothing to
 * return before Init has run.
 */
#include "activities/AwardBoxes.h"

#include <string>

#include "activities/ActivityTables.h"
#include "engine/resources/ComponentRegistry.h"
#include "tables/RewardData.h"

namespace zk {
namespace {
engine::Handle<AwardItemBoxControllor>& AwardBox() {
    static engine::Handle<AwardItemBoxControllor> box;
    return box;
}
engine::Handle<TurnplateAwardControllor>& WheelBox() {
    static engine::Handle<TurnplateAwardControllor> box;
    return box;
}
}  // namespace

AwardItemBoxControllor* AwardItemBoxControllor::Instance() { return AwardBox().Get(); }

void AwardItemBoxControllor::Init() {
    // Set before the base Init, so code run from there can already reach the box through Instance.
    // A later box's Init replaces the earlier one.
    AwardBox() = engine::Handle<AwardItemBoxControllor>(this);
    UIBoxBase::Init();
}

// Replaces a callback still waiting from an earlier award, which then does not run. The callback
// may be null.
void AwardItemBoxControllor::InitData(int AwardID, int AwardCount, AwardHander callBack) {
    AwardEvent = std::move(callBack);
    SetSprite("Icon", RewardData::Instance().GetIconName(AwardID));
    SetText("Name", RewardData::Instance().GetName(AwardID));
    SetText("Count", "X" + std::to_string(AwardCount));
}

void AwardItemBoxControllor::Show() {
    UIBoxBase::Show();
    SetShown("Particle", true);
}

void AwardItemBoxControllor::Hide() {
    ActivityBox::Hide();
    SetShown("Particle", false);
}

void AwardItemBoxControllor::GetButtonOnClick() {
    Play(AudioManger::SoundName::CashMachine);
    Hide();
    // Taken out and cleared before the call: the callback may call InitData for a next award, and
    // clearing afterwards would wipe the new callback. A second click finds nothing left to run.
    AwardHander callBack = std::move(AwardEvent);
    AwardEvent = nullptr;
    if (callBack) callBack();
}

void AwardItemBoxControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<AwardItemBoxControllor> self(this);
    handlers["GetButtonOnClick"] = [self] {
        if (self) self->GetButtonOnClick();
    };
}

void AwardItemBoxControllor::Register(engine::ComponentRegistry& r) {
    r.Add<AwardItemBoxControllor>("AwardItemBoxControllor").Inherit<UIBoxBase>();
}

TurnplateAwardControllor* TurnplateAwardControllor::Instance() { return WheelBox().Get(); }

void TurnplateAwardControllor::Init() {
    WheelBox() = engine::Handle<TurnplateAwardControllor>(this);
    UIBoxBase::Init();
}

// AwardID is the zero-based prize index, so prize 0 shows row 1. The other box takes a RewardData
// id and uses it unshifted.
void TurnplateAwardControllor::InitData(int AwardID, AwardHander callBack) {
    TurnplateAwardEvent = std::move(callBack);
    const TurnplateData& table = TurnplateData::Instance();
    SetSprite("Icon", table.GetSpriteName(AwardID + 1));
    SetText("Name", table.GetAwardName(AwardID + 1));
    const bool credit = table.GetItemType(AwardID + 1) == TurnplateData::kHuaFei;
    // Phone credit is shown without the separate "X" count.
    SetShown("Count", !credit);
    SetText("Count", "X" + std::to_string(table.GetAwardCount(AwardID + 1)));
}

void TurnplateAwardControllor::Hide() {
    ActivityBox::Hide();
    SetShown("Particle", false);
}

void TurnplateAwardControllor::GetButtonOnClick() {
    Play(AudioManger::SoundName::CashMachine);
    Hide();
    AwardHander callBack = std::move(TurnplateAwardEvent);
    TurnplateAwardEvent = nullptr;
    // Runs after Hide and after the member is cleared, so the callback may fill and open this box
    // again.
    if (callBack) callBack();
}

void TurnplateAwardControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<TurnplateAwardControllor> self(this);
    handlers["GetButtonOnClick"] = [self] {
        if (self) self->GetButtonOnClick();
    };
}

void TurnplateAwardControllor::Register(engine::ComponentRegistry& r) {
    r.Add<TurnplateAwardControllor>("TurnplateAwardControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
