#include "meta/LevelInfoControllor.h"

#include "engine/resources/ComponentRegistry.h"

namespace zk {

void LevelInfoControllor::Init() {
    Slot() = engine::Handle<LevelInfoControllor>(this);
    PlaceholderBox::Init();
}

void LevelInfoControllor::Register(engine::ComponentRegistry& r) {
    r.Add<LevelInfoControllor>("LevelInfoControllor").Inherit<PlaceholderBox>();
}

}  // namespace zk
