/*
 * Builds one row of widgets per table row, then keeps their counts, progress and buttons in step
 * with the inventory. Init creates the rows; Show and each successful conversion go through
 * RefreshData, which finds the rows again by name. Row numbers start at 1 and serve as table id,
 * widget name and click argument alike, so the three must stay aligned.
 */
#include "activities/ConvertCenterControllor.h"

#include <string>

#include "activities/ActivityRules.h"
#include "activities/ActivitySwitches.h"
#include "activities/ActivityTables.h"
#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UIScrollView.h"
#include "player/PlayerData.h"
#include "ui/ProgressBarNoMask.h"

namespace zk {

void ConvertCenterControllor::Init() {
    UIBoxBase::Init();
    InitData();
}

void ConvertCenterControllor::InitData() {
    const ConvertCenterData& table = ConvertCenterData::Instance();
    itemCount = table.GetDataRow();
    engine::GameObject* container = Node("Scroll/Items");
    if (!container) return;
    for (int i = 1; i <= itemCount; ++i) {
        const std::string name = "ConvertItem" + std::to_string(i);
        // A row that already exists is left alone, so calling InitData again adds neither
        // duplicates nor a second click handler.
        if (container->FindChild(name)) continue;
        engine::GameObject* row = engine::Templates::Instantiate("UIScene/ConvertItem", container);
        if (!row) return;
        row->SetName(name);
        // Row 1 sits at x = -165, row 2 at 0 and row 3 at 165.
        row->transform().SetLocalPosition(engine::Vec3(-165.0f + ItemLength * static_cast<float>(i - 1), 0.0f, 0.0f));
        SetSprite("Icon", table.GetTargetIcon(i), row);
        SetSprite("Fruit", table.GetMaterialIcon(i), row);
        SetText("Title", table.GetTargetName(i), row);
        OnClick("ConvertButton", [this, i] { ConvertOnClick(i); }, row);
    }
    RefreshData();
}

void ConvertCenterControllor::Show() {
    UIBoxBase::Show();
    RefreshData();
}

void ConvertCenterControllor::RefreshData() {
    const ConvertCenterData& table = ConvertCenterData::Instance();
    engine::GameObject* container = Node("Scroll/Items");
    if (!container) return;
    PlayerData& player = PlayerData::Instance();
    for (int i = 1; i <= itemCount; ++i) {
        engine::GameObject* row = container->FindChild("ConvertItem" + std::to_string(i));
        if (!row) continue;
        const std::optional<ItemType> target = table.GetItemType(i);
        const std::optional<ItemType> material = table.GetFruitItemType(i);
        // A material name that does not parse counts as none owned.
        const int owned = material ? player.GetItemNum(*material) : 0;
        const int need = table.GetMaterialCount(i);
        SetText("Count", "x" + std::to_string(target ? player.GetItemNum(*target) : 0), row);
        SetText("FruitCount", std::to_string(owned) + "/" + std::to_string(need), row);
        const bool can = CanConvertRow(i);
        const float share = need > 0 ? static_cast<float>(owned) / static_cast<float>(need) : 0.0f;
        // The bar is full exactly when the row can be converted. Owning 4 of 10 shows 0.4; if
        // enough is owned but CanConvertRow still refuses, the bar stops at 0.999. A need of 0
        // skips the division.
        if (auto* bar = Widget<ProgressBarNoMask>("Progress", row)) bar->SetProgress(can ? 1.0f : std::min(share, 0.999f));
        SetShown("ConvertButton", can, row);
        SetShown("TipText", !can, row);
    }
    // Recounted with every refresh, so the menu badge follows a conversion made here.
    ActivityBadges::convertCenter = ConvertibleRowCount();
}

void ConvertCenterControllor::ConvertOnClick(int index) {
    Play(AudioManger::SoundName::ButtonClick);
    // A refused conversion ends with just the click sound and leaves the display as it is.
    if (!ConvertRow(index)) return;
    Play(AudioManger::SoundName::CashMachine);
    RefreshData();
}

void ConvertCenterControllor::Back() {
    Play(AudioManger::SoundName::ButtonClick);
    Hide();
}

void ConvertCenterControllor::Register(engine::ComponentRegistry& r) {
    r.Add<ConvertCenterControllor>("ConvertCenterControllor").Inherit<UIBoxBase>();
}

}  // namespace zk
