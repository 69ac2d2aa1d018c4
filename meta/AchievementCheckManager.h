#pragma once
// The achievements for the whole process: twelve entries, each at the active level of its
// achievement, counted from what the record and the results report, and collected level by
// level. Kept across scene loads.
#include <array>
#include <set>
#include <vector>

#include "foundation/AchievementType.h"
#include "foundation/MonoSingletonBase.h"

namespace engine {
class ComponentRegistry;
}

namespace zk {

class AchievementCheckManager : public MonoSingletonBase<AchievementCheckManager> {
public:
    static constexpr int AchievementCount = 12;
    static constexpr int AchiecementLevelMax = 3;

    // Row states as an achievement row shows them.
    enum class ItemState : int { NowGet = 1, BeforeGet = 2, AfterGet = 3 };

    std::vector<int> AchievementIds;
    int DataCount = 0;
    std::array<std::array<int, AchiecementLevelMax>, AchievementCount> AchiecementArray{};
    std::set<int> AchievementAlreadyDone;

    void Awake() override;
    // Loads the entries from the record, making only those that are missing or unreadable.
    void Init() override;
    void CreateAchievement();
    void RefreshIds(const std::vector<int>& ids);
    void RefreshAlreadyDone(const std::vector<int>& values);

    void Check(AchievementType type, int num);
    void UpdateState(int id, int index, double num);
    // Re-reports the counts that are states rather than events, for the level just opened.
    void CheckAgainAfterGetReward(int id);

    int EntryCount() const { return static_cast<int>(AchievementIds.size()); }
    int IdOf(int index) const;
    // The entry's progress as shown: its stored count, at most the target.
    int ShownCount(int index) const;
    ItemState StateOf(int index) const;
    // Pays the entry's active level if it is ready (once) and opens the next; false when nothing
    // was paid.
    bool Collect(int index);
    // How many entries have a reward ready to collect: the main menu's achievement badge.
    int RewardsReadyCount() const;

    static void Register(engine::ComponentRegistry& r);
};

}  // namespace zk
