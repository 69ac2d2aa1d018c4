#include "meta/RegisterMeta.h"

#include "engine/resources/ComponentRegistry.h"
#include "meta/LevelInfoControllor.h"
#include "meta/MissionBoard.h"
#include "meta/PropertyDisplayControllor.h"
#include "meta/SettingControllor.h"
#include "online/PlatformSetting.h"

namespace zk {

void RegisterMeta(engine::ComponentRegistry& r) {
    LevelInfoControllor::Register(r);
    PropertyDisplayControllor::Register(r);
    SettingControllor::Register(r);
    PlatformSetting::Register(r);
}

void AddMetaToRaceManager(engine::GameObject& manager) { manager.AddComponent<MissionBoard>(); }

}  // namespace zk
