#include "meta/RegisterMeta.h"

#include "engine/resources/ComponentRegistry.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectControllor.h"
#include "meta/LevelSelectItem.h"
#include "meta/MainInterfaceControllor.h"
#include "meta/MissionBoard.h"
#include "meta/PropertyDisplayControllor.h"
#include "meta/SettingControllor.h"
#include "meta/TaskItem.h"
#include "meta/ZephonZhaohuanControllor.h"

namespace zk {

void RegisterMeta(engine::ComponentRegistry& r) {
    CharacterDetailControllor::Register(r);
    LevelInfoControllor::Register(r);
    LevelSelectControllor::Register(r);
    LevelSelectItem::Register(r);
    MainInterfaceControllor::Register(r);
    TaskItem::Register(r);
    ZephonZhaohuanControllor::Register(r);
    PropertyDisplayControllor::Register(r);
    SettingControllor::Register(r);
}

void AddMetaToRaceManager(engine::GameObject& manager) { manager.AddComponent<MissionBoard>(); }

}  // namespace zk
