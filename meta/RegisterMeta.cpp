/*
 * Makes the menus' classes known to the component registry and fits a race manager with its
 * mission parts. RegisterMeta passes one registry to the static Register of each listed class,
 * while AddMetaToRaceManager works on a live object and attaches a component by type. Both end up
 * calling InstallProgressChecks, so the progress checks are in place whichever of the two ran
 * first.
 */
#include "meta/RegisterMeta.h"

#include "engine/resources/ComponentRegistry.h"
#include "meta/AchievementCheckManager.h"
#include "meta/DailyMissionRewardControllor.h"
#include "meta/AchievementControllor.h"
#include "meta/AchievementItem.h"
#include "meta/CharacterDetailControllor.h"
#include "meta/ComplainControllor.h"
#include "meta/ExitGameControllor.h"
#include "meta/DailyMissionCheckManager.h"
#include "meta/DailyMissionControllor.h"
#include "meta/DailyMissionItem.h"
#include "meta/LevelInfoControllor.h"
#include "meta/LevelSelectControllor.h"
#include "meta/LevelSelectItem.h"
#include "meta/MainInterfaceControllor.h"
#include "meta/MissionBoard.h"
#include "meta/ProgressChecks.h"
#include "meta/PropertyDisplayControllor.h"
#include "meta/SettingControllor.h"
#include "meta/SignInControllor.h"
#include "meta/SignInItem.h"
#include "meta/SignInRewardControllor.h"
#include "meta/StrengthControllor.h"
#include "meta/StrengthItem.h"
#include "meta/TaskItem.h"
#include "meta/ZephonZhaohuanControllor.h"

namespace zk {

// A new menu component needs its own line here. MissionBoard is not in the list because
// AddMetaToRaceManager attaches it directly in code.
void RegisterMeta(engine::ComponentRegistry& r) {
    CharacterDetailControllor::Register(r);
    DailyMissionRewardControllor::Register(r);
    LevelInfoControllor::Register(r);
    LevelSelectControllor::Register(r);
    LevelSelectItem::Register(r);
    MainInterfaceControllor::Register(r);
    TaskItem::Register(r);
    ZephonZhaohuanControllor::Register(r);
    PropertyDisplayControllor::Register(r);
    SettingControllor::Register(r);
    SignInControllor::Register(r);
    SignInItem::Register(r);
    SignInRewardControllor::Register(r);
    StrengthControllor::Register(r);
    StrengthItem::Register(r);
    ExitGameControllor::Register(r);
    ComplainControllor::Register(r);
    DailyMissionCheckManager::Register(r);
    DailyMissionControllor::Register(r);
    DailyMissionItem::Register(r);
    AchievementCheckManager::Register(r);
    AchievementControllor::Register(r);
    AchievementItem::Register(r);
    // Where AddMetaToRaceManager runs as well, this is called again, so the install has to stay
    // repeatable.
    InstallProgressChecks();
}

// Changes the object it is given, so the manager must already exist when this is called.
void AddMetaToRaceManager(engine::GameObject& manager) {
    manager.AddComponent<MissionBoard>();
    // The race reports props used and its result to the daily missions and achievements.
    InstallProgressChecks();
    // Made now, with its table and the record's counts read, rather than at the race's first item.
    DailyMissionCheckManager::Instance();
}

}  // namespace zk
