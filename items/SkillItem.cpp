/*
 * Logs a message ending in the object's name on an upgrade click, and registers the component.
 */
#include "items/SkillItem.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"

namespace zk {

void SkillItem::UpgradeOnClick() { engine::Log::Info("升级成功   " + gameObject()->name()); }

void SkillItem::Register(engine::ComponentRegistry& r) { r.Add<SkillItem>("SkillItem"); }

}  // namespace zk
