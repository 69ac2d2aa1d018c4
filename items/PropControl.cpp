#include "items/PropControl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "items/PropsBase.h"
#include "race/CarMove.h"
#include "race/ItemBase.h"

namespace zk {

void PropControl::Init() { carMove_ = GetComponent<CarMove>(); }

void PropControl::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(PropsBase::kItemTag)) return;
    const engine::Transform* parent = other.transform().parent();
    ItemBase* touched = parent ? parent->gameObject()->GetComponent<ItemBase>() : nullptr;
    if (!touched) return;
    item = engine::Handle<ItemBase>(touched);
    touched->GetItem(this);
}

}  // namespace zk
