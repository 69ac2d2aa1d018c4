/*
 * Fills the rows of the mission box from the ids in the manager's CurMissionId and counts the
 * rewards waiting. Init finds the rows once; InitData then checks the day before SetData reads the
 * ids, so a turned day is seen first. While open_ is set, every Update fills the rows again, and
 * Hide clears it.
 */
#include "meta/DailyMissionControllor.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "meta/DailyMissionCheckManager.h"
#include "meta/DailyMissionItem.h"
#include "meta/ProgressChecks.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {

void DailyMissionControllor::Init() {
    BecomeInstance();
    InstallProgressChecks();
    engine::GameObject& root = *gameObject();
    items.clear();
    // Rows are numbered from 1 in the template, Rows/Item1 to Rows/Item3. A missing one is stored
    // as an empty handle, so items[i] still lines up with CurMissionId[i].
    for (int i = 1; i <= DailyMissionCheckManager::dailyMissionCount; ++i) {
        const std::string path = "Rows/Item" + std::to_string(i);
        engine::GameObject* node = root.FindChild(path);
        DailyMissionItem* item = node ? node->GetComponent<DailyMissionItem>() : nullptr;
        if (!item) engine::Log::Error("template " + root.name() + ": no DailyMissionItem at \"" + path + "\"");
        items.emplace_back(item);
    }
    // The menu scene builds this box as the game starts: that is where a new day is first noticed.
    DailyMissionCheckManager::Instance().Init();
    InitData();
    UIBoxBase::Init();
}

void DailyMissionControllor::InitData() {
    DailyMissionCheckManager::Instance().CheckDay();
    SetData();
}

void DailyMissionControllor::SetData() {
    const std::vector<int>& ids = DailyMissionCheckManager::Instance().CurMissionId;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (DailyMissionItem* item = items[i].Get(); item && i < ids.size()) item->SetData(ids[i]);
    SetTipsCount();
}

void DailyMissionControllor::SetTipsCount() { tipsCount = DailyMissionCheckManager::Instance().RewardsReadyCount(); }

void DailyMissionControllor::Show() {
    UIBoxBase::Show();
    open_ = true;
    InitData();
}

void DailyMissionControllor::Update() {
    // The day may turn while the screen is open; the rows follow the missions as they stand.
    if (open_) SetData();
}

void DailyMissionControllor::CloseBtnOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void DailyMissionControllor::Back() { CloseBtnOnClick(); }

void DailyMissionControllor::Hide() {
    // A box that is not open has nothing to report to its manager. Clearing open_ before
    // HideModule also makes a Hide called again from there return at once.
    if (!open_) return;
    open_ = false;
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void DailyMissionControllor::RegisterHandlers(Handlers& handlers) {
    // The handle is tested at each click, so the handler never relies on a bare this.
    engine::Handle<DailyMissionControllor> self(this);
    handlers["CloseBtnOnClick"] = [self] {
        if (self) self->CloseBtnOnClick();
    };
}

void DailyMissionControllor::Register(engine::ComponentRegistry& r) {
    r.Add<DailyMissionControllor>("DailyMissionControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
