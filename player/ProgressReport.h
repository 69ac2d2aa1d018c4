#pragma once
// How the race and its results report what counts toward daily missions and achievements. The
// daily-mission and achievement managers sit above the race folders, so they install themselves
// here; until they do, reports go nowhere.
#include <functional>

#include "foundation/AchievementType.h"
#include "player/PlayerData.h"
#include "tables/DailyMissionData.h"

namespace zk {

struct ProgressReport {
    // Filled in by the daily-mission manager.
    static std::function<void(DailyMissionType, int)>& DailyMissionSink() {
        static std::function<void(DailyMissionType, int)> sink;
        return sink;
    }
    static void DailyMission(DailyMissionType type, int num) {
        if (auto& sink = DailyMissionSink()) sink(type, num);
    }
    // Filled in by the reward activities: a finished endless run's distance in whole metres.
    static std::function<void(int)>& EndlessRunSink() {
        static std::function<void(int)> sink;
        return sink;
    }
    static void EndlessRun(int metres) {
        if (auto& sink = EndlessRunSink()) sink(metres);
    }
    static void Achievement(AchievementType type, int num) {
        if (auto& check = PlayerData::Achievements().Check) check(type, num);
    }
};

}  // namespace zk
