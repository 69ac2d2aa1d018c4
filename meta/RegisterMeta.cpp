#include "meta/RegisterMeta.h"

#include "engine/resources/ComponentRegistry.h"
#include "meta/LevelInfoControllor.h"
#include "meta/MissionBoard.h"
#include "meta/PropertyDisplayControllor.h"

namespace zk {

void RegisterMeta(engine::ComponentRegistry& r) {
    LevelInfoControllor::Register(r);
    PropertyDisplayControllor::Register(r);
}

void AddMetaToRaceManager(engine::GameObject& manager) { manager.AddComponent<MissionBoard>(); }

}  // namespace zk
