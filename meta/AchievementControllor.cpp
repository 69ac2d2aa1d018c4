/*
 * Shows the achievement entries as a sorted list of pooled rows. Init finds the list nodes and
 * InitData builds one row per entry from AchievementCheckManager, which owns the progress; the
 * rows only display it. RefreshData rereads rows in place, while sorting and placing are separate
 * steps, so a count that changes on screen does not make the list jump. Show does all three, and
 * MoveItemPosAfterGet does the same with an animation after a reward is taken.
 */
#include "meta/AchievementControllor.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "meta/AchievementCheckManager.h"
#include "meta/AchievementItem.h"
#include "meta/ProgressChecks.h"
#include "sound/AudioManger.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

// Rows run downward: row 2 lies two ItemLength below the first.
engine::Vec3 RowPlace(std::size_t i) {
    return engine::Vec3(0.0f, AchievementControllor::kFirstRowY - AchievementControllor::ItemLength * i, 0.0f);
}

}  // namespace

void AchievementControllor::Init() {
    BecomeInstance();
    InstallProgressChecks();
    engine::GameObject& root = *gameObject();
    // Looked up only when the handle is still empty, so one that is already set is kept.
    if (!scrollArea)
        if (engine::GameObject* node = root.FindChild("List"))
            scrollArea = engine::Handle<engine::UIScrollView>(node->GetComponent<engine::UIScrollView>());
    if (!itemContainer)
        if (engine::GameObject* node = root.FindChild("List/Content")) itemContainer = engine::Handle<engine::GameObject>(node);
    // Not fatal: InitData returns early without a container, and the box opens with no rows.
    if (!itemContainer) engine::Log::Error("template " + root.name() + ": no node at \"List/Content\"");
    InitData();
    UIBoxBase::Init();
}

void AchievementControllor::InitData() {
    AchievementCheckManager& manager = AchievementCheckManager::Instance();
    // Reloads the entries first, so the row count and ids below match the record.
    manager.Init();
    engine::GameObject* parent = itemContainer.Get();
    if (!parent) return;
    engine::Pool& pool = engine::Pools().Get(kPoolName);
    // The old rows go back to the pool before new ones are spawned, or a second call would show
    // the list twice.
    for (const engine::Handle<AchievementItem>& old : items)
        if (AchievementItem* item = old.Get()) pool.Despawn(item->gameObject());
    items.clear();
    for (int index = 0; index < manager.EntryCount(); ++index) {
        engine::GameObject* node = pool.Spawn(kItemTemplate, parent);
        AchievementItem* item = node ? node->GetComponent<AchievementItem>() : nullptr;
        if (!item) {
            engine::Log::Error(std::string("achievements: template ") + kItemTemplate + " has no AchievementItem");
            // Further spawns would use the same template, so the loop stops instead of logging the
            // same error for each entry.
            break;
        }
        node->SetName("AchievementItem" + std::to_string(index));
        node->transform().SetLocalPosition(RowPlace(index));
        // A pooled node can still carry the place and scale of its last use, so both are set anew.
        node->transform().SetLocalScale(engine::Vec3(1.0f));
        // The row keeps its entry index, because sorting soon makes its place in items differ from
        // it.
        item->Init(manager.IdOf(index), index);
        items.emplace_back(item);
    }
    SortAchievementItem();
    LayOut();
    tipsCount = manager.RewardsReadyCount();
}

void AchievementControllor::RefreshData() {
    for (const engine::Handle<AchievementItem>& handle : items)
        if (AchievementItem* item = handle.Get()) item->InitData();
    tipsCount = AchievementCheckManager::Instance().RewardsReadyCount();
}

// Ready rewards come first, then levels in progress, then collected ones, following the numbers 1,
// 2 and 3 of the row states. Equal states go by level, then by id.
bool AchievementControllor::CompareAchievementItem(const AchievementItem& a, const AchievementItem& b) {
    if (a.state != b.state) return a.state < b.state;
    if (a.level != b.level) return a.level < b.level;
    return a.id < b.id;
}

void AchievementControllor::SortAchievementItem() {
    // Dead handles must go first, since the comparison below reads both rows without a check.
    std::erase_if(items, [](const engine::Handle<AchievementItem>& h) { return !h; });
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return CompareAchievementItem(*a.Get(), *b.Get());
    });
}

void AchievementControllor::LayOut() {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (AchievementItem* item = items[i].Get()) {
            // A slide still running would overwrite the position set on the next line.
            engine::Tween::KillTarget(item->gameObject());
            item->gameObject()->transform().SetLocalPosition(RowPlace(i));
        }
}

void AchievementControllor::MoveItemPosAfterGet(AchievementItem* collected) {
    // The new states must be read before sorting, which orders by them.
    RefreshData();
    SortAchievementItem();
    if (collected) engine::Tween::LocalMoveX(collected->gameObject(), 1500.0f, 0.2f);
    // The others wait 0.2 seconds for the collected row to leave, then start 0.05 seconds apart:
    // row 4 starts at 0.4 and arrives at 0.6. The collected row is in this loop too and slides
    // back in at its new place.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (AchievementItem* item = items[i].Get())
            engine::Tween::LocalMove(item->gameObject(), RowPlace(i), 0.2f).SetDelay(0.2f + 0.05f * i);
}

void AchievementControllor::SetCenterPosition(engine::UIButton* button) {
    engine::UIScrollView* view = scrollArea.Get();
    if (view && button) view->CenterOn(*button->gameObject());
}

void AchievementControllor::Show() {
    UIBoxBase::Show();
    open_ = true;
    // Counts may have changed while the box was closed, so the rows are read, sorted and placed
    // before the scroll position is reset.
    RefreshData();
    SortAchievementItem();
    LayOut();
    if (engine::UIScrollView* view = scrollArea.Get()) view->SetNormalizedPosition(engine::Vec2(0.0f, 0.0f));
}

void AchievementControllor::CloseOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

void AchievementControllor::Back() { CloseOnClick(); }

void AchievementControllor::Hide() {
    if (!open_) return;
    // Cleared before the manager is told, so a Hide called back from there ends at the test above.
    open_ = false;
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void AchievementControllor::RegisterHandlers(Handlers& handlers) {
    // The handler holds a handle, not a bare pointer, so a click after the box is gone does
    // nothing.
    engine::Handle<AchievementControllor> self(this);
    handlers["CloseOnClick"] = [self] {
        if (self) self->CloseOnClick();
    };
}

void AchievementControllor::Register(engine::ComponentRegistry& r) {
    r.Add<AchievementControllor>("AchievementControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
