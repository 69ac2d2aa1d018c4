/*
 * Builds the stamina shop box by filling its container with one pooled row per offer. Init creates
 * the rows through InitData, which can be called again to rebuild them: the old rows go back to
 * the pool before new ones are taken. Each row then handles its own purchase, and the box keeps
 * handles to the rows and deals with closing.
 */
#include "meta/StrengthControllor.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PoolManager.h"
#include "meta/StrengthItem.h"
#include "sound/AudioManger.h"
#include "tables/StrengthData.h"
#include "ui/UIManagerBase.h"

namespace zk {
namespace {

// Local y of each row, top to bottom, 102 apart. The array is sized by kOffers, so raising that
// without adding a value here would leave the new row at y 0.
constexpr std::array<float, StrengthData::kOffers> kRowY{60.0f, -42.0f, -144.0f};

}  // namespace

void StrengthControllor::Init() {
    BecomeInstance();
    if (!ItemContainer) engine::Log::Error("template " + gameObject()->name() + ": no ItemContainer");
    InitData();
    UIBoxBase::Init();
}

void StrengthControllor::InitData() {
    engine::GameObject* parent = ItemContainer.Get();
    if (!parent) return;
    engine::Pool& pool = engine::Pools().Get(kPoolName);
    // A handle whose row no longer exists yields null and is skipped, so only live rows are
    // returned to the pool.
    for (const engine::Handle<StrengthItem>& old : items_)
        if (StrengthItem* item = old.Get()) pool.Despawn(item->gameObject());
    items_.clear();
    // Table rows count from 1 and the array from 0: offer 1 takes kRowY[0], which is 60.
    for (int i = 1; i <= StrengthData::kOffers; ++i) {
        engine::GameObject* node = pool.Spawn(kItemTemplate, parent);
        StrengthItem* item = node ? node->GetComponent<StrengthItem>() : nullptr;
        if (!item) {
            engine::Log::Error(std::string("stamina shop: template ") + kItemTemplate + " has no StrengthItem");
            break;
        }
        // Name, layer, position and scale are set on every spawn, so a reused row does not depend
        // on how its last user left it.
        node->SetName("StrengthItem" + std::to_string(i));
        node->SetLayerRecursively(gameObject()->layer());
        node->transform().SetLocalPosition(engine::Vec3(0.0f, kRowY[i - 1], 0.0f));
        node->transform().SetLocalScale(engine::Vec3(1.0f));
        item->InitData(i);
        items_.emplace_back(item);
    }
}

void StrengthControllor::Show() { UIBoxBase::Show(); }

void StrengthControllor::Hide() {
    UIBoxBase::Hide();
    if (UIManagerBase* owner = Manager()) owner->HideModule(moduleType);
}

void StrengthControllor::CloseButtonOnClick() {
    AudioManger::GetOrCreate().PlaySound(AudioManger::SoundName::CloseBtClick);
    Hide();
}

// Back takes the same path as the close button, sound included.
void StrengthControllor::Back() { CloseButtonOnClick(); }

void StrengthControllor::RegisterHandlers(Handlers& handlers) {
    engine::Handle<StrengthControllor> self(this);
    handlers["CloseButtonOnClick"] = [self] {
        if (self) self->CloseButtonOnClick();
    };
}

void StrengthControllor::Register(engine::ComponentRegistry& r) {
    r.Add<StrengthControllor>("StrengthControllor")
        .Inherit<UIBoxBase>()
        .Field("ItemContainer", &StrengthControllor::ItemContainer);
}

}  // namespace zk
