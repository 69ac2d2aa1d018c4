/*
 * Fills the callback slots of ProgressReport and PlayerData with lambdas that forward to the two
 * check managers, so those classes can report without calling the managers directly. Assignment
 * replaces what a slot held, so a repeated call does not make a report count twice.
 */
#include "meta/ProgressChecks.h"

#include "engine/core/Runtime.h"
#include "meta/AchievementCheckManager.h"
#include "meta/DailyMissionCheckManager.h"
#include "player/PlayerData.h"
#include "player/ProgressReport.h"

namespace zk {

void InstallProgressChecks() {
    // Reports can come while no runtime exists (a tool editing a save): they are dropped then.
    ProgressReport::DailyMissionSink() = [](DailyMissionType type, int num) {
        if (engine::Runtime::HasCurrent()) DailyMissionCheckManager::Instance().Check(type, num);
    };
    PlayerData::AchievementChecks& checks = PlayerData::Achievements();
    checks.Check = [](AchievementType type, int num) {
        if (engine::Runtime::HasCurrent()) AchievementCheckManager::Instance().Check(type, num);
    };
    checks.RefreshIds = [](const std::vector<int>& ids) {
        if (!engine::Runtime::HasCurrent()) return;
        // Existing can return null, and then the refresh is dropped, unlike Check above, which
        // goes through Instance.
        if (AchievementCheckManager* manager = AchievementCheckManager::Existing()) manager->RefreshIds(ids);
    };
    checks.RefreshAlreadyDone = [](const std::vector<int>& values) {
        if (!engine::Runtime::HasCurrent()) return;
        if (AchievementCheckManager* manager = AchievementCheckManager::Existing()) manager->RefreshAlreadyDone(values);
    };
}

}  // namespace zk
