#include "meta/LevelInfoControllor.h"

#include "engine/resources/ComponentRegistry.h"

namespace zk {

void LevelInfoControllor::Register(engine::ComponentRegistry& r) {
    r.Add<LevelInfoControllor>("LevelInfoControllor").Inherit<PlaceholderBox>();
}

}  // namespace zk
