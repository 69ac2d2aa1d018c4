/*
 * Tracks progress toward achievements and pays out their levels. The player record holds four
 * parallel lists, one place per entry: active id, count, state and collected mark; AchievementIds
 * and AchievementAlreadyDone are working copies of it. Init repairs the lists and loads the
 * targets, and must come before reports count. Check then routes a report to the entry whose
 * active level matches, UpdateState stores it, and Collect pays a full level and moves the entry
 * to the next id. The logic relies on ids running from 1 with three consecutive levels per
 * achievement.
 */
#include "meta/AchievementCheckManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "foundation/IDTool.h"
#include "meta/AchievementControllor.h"
#include "player/PlayerData.h"
#include "tables/AchievementData.h"
#include "tables/RewardData.h"

namespace zk {
namespace {

// Far beyond every target, and still exact as a stored float.
constexpr double kMaxStoredCount = 16'000'000.0;

// Brings a stored list to exactly n values: {4, 7} fitted to 3 gives {4, 7, 0}, a longer list is
// cut, and an absent one becomes all zeros.
template <typename T>
std::vector<T> Fit(const std::optional<std::vector<T>>& stored, std::size_t n) {
    std::vector<T> values = stored.value_or(std::vector<T>{});
    values.resize(n, T{});
    return values;
}

// Types count from 1 and array rows from 0. A type of 0 gives -1, which Check turns away.
int TypeIndex(AchievementType type) { return static_cast<int>(type) - 1; }

}  // namespace

void AchievementCheckManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    Init();
}

// Can be run again at any time, and the achievement screen does so when it builds its rows; good
// stored progress is kept.
void AchievementCheckManager::Init() {
    const AchievementData& table = AchievementData::Instance();
    DataCount = table.GetDataRow();
    // Must come before RefreshAlreadyDone below, which pairs the collected marks with
    // AchievementIds.
    CreateAchievement();
    // -1 marks a level without a table row; Check ignores an achievement whose first level is
    // still -1.
    for (auto& levels : AchiecementArray) levels.fill(-1);
    for (int id = 1; id <= DataCount; ++id) {
        const std::optional<AchievementType> type = table.GetCheckType(id);
        const int level = table.GetLevel(id);
        if (!type || level < 1 || level > AchiecementLevelMax) continue;
        AchiecementArray[TypeIndex(*type)][level - 1] = table.GetTargetNum(id);
    }
    RefreshAlreadyDone(PlayerData::Instance().GetAchievementAreadyIsGet().value_or(std::vector<int>{}));
}

// Makes the entries the record lacks and repairs those it cannot read, keeping every other
// entry's level, count and collected mark: a short or damaged list must not cost the player
// the progress it still holds.
void AchievementCheckManager::CreateAchievement() {
    PlayerData& player = PlayerData::Instance();
    // Whole achievements only: 36 rows make 12 entries, and 37 rows still make 12.
    const std::size_t entries = static_cast<std::size_t>(DataCount / AchiecementLevelMax);
    const PlayerData::IntList storedIds = player.GetAchievementIds();
    std::vector<int> ids = Fit(storedIds, entries);
    std::vector<float> nums = Fit(player.GetAchievementCurrentNum(), entries);
    std::vector<int> states = Fit(player.GetAchievementState(), entries);
    std::vector<int> collected = Fit(player.GetAchievementAreadyIsGet(), entries);
    bool changed = !storedIds || storedIds->size() != entries;
    for (std::size_t j = 0; j < entries; ++j) {
        // Entry 0 owns ids 1 to 3, entry 1 owns 4 to 6, entry 2 owns 7 to 9. An id outside its
        // entry's span, including the 0 that Fit adds, restarts that entry alone.
        const int first = static_cast<int>(j) * AchiecementLevelMax + 1;
        if (ids[j] >= first && ids[j] < first + AchiecementLevelMax) continue;
        // Warns only about ids the record really held; places added by Fit are simply new.
        if (storedIds && j < storedIds->size())
            engine::Log::Warning("achievements: stored id " + std::to_string(ids[j]) + " of entry " +
                                 std::to_string(j) + " is no level of that achievement; it starts again");
        ids[j] = first;
        nums[j] = 0.0f;
        states[j] = 0;
        collected[j] = 0;
        changed = true;
    }
    // Comparisons with NaN are false, so the negated test catches it where num < 0 would let it
    // through.
    for (float& num : nums)
        if (!(num >= 0.0f)) num = 0.0f, changed = true;   // negative or not a number
    // Set before the early return, so the working copy is filled even when the record needs no
    // writing.
    AchievementIds = ids;
    // Fit has already hidden any wrong length, so the stored lists are measured again here. The
    // record is written only if something differs.
    if (!changed && player.GetAchievementCurrentNum() && player.GetAchievementCurrentNum()->size() == entries &&
        player.GetAchievementState() && player.GetAchievementState()->size() == entries &&
        player.GetAchievementAreadyIsGet() && player.GetAchievementAreadyIsGet()->size() == entries)
        return;
    player.SetAchievementCurrentNum(nums);
    player.SetAchievementState(states);
    player.SetAchievementAreadyIsGet(collected);
    player.SetAchievementIds(ids);
}

void AchievementCheckManager::RefreshIds(const std::vector<int>& ids) { AchievementIds = ids; }

// Turns marks per entry into a set of ids: with ids {3, 5} and values {1, 0} the set is {3}.
// AchievementIds must be current first; places beyond the shorter list are ignored.
void AchievementCheckManager::RefreshAlreadyDone(const std::vector<int>& values) {
    AchievementAlreadyDone.clear();
    for (std::size_t j = 0; j < values.size() && j < AchievementIds.size(); ++j)
        if (values[j] != 0) AchievementAlreadyDone.insert(AchievementIds[j]);
}

void AchievementCheckManager::Check(AchievementType type, int num) {
    const int t = TypeIndex(type);
    // Drops types outside the array and achievements without a first level.
    if (t < 0 || t >= AchievementCount || AchiecementArray[t][0] == -1) return;
    const AchievementData& table = AchievementData::Instance();
    PlayerData& player = PlayerData::Instance();
    for (int id = 1; id <= DataCount; ++id) {
        if (table.GetCheckType(id) != type || AchievementAlreadyDone.count(id)) continue;
        const bool cumulative = table.GetIsCumulative(id);
        // Spending is no collecting: only additions count toward a running total.
        if (cumulative && num <= 0) continue;
        for (int j = 0; j < EntryCount(); ++j) {
            // A row gets the report only while it is the active level of an entry; the other
            // levels of the same achievement are passed over.
            if (AchievementIds[j] != id) continue;
            // A running total adds the report to the stored count, so 7 and 3 give 10. For the
            // other kind the report itself is the new value.
            const double value = cumulative ? static_cast<double>(player.GetAchievementCurrentNum(j)) + num : num;
            UpdateState(id, j, value);
        }
    }
}

void AchievementCheckManager::UpdateState(int id, int index, double num) {
    const AchievementData& table = AchievementData::Instance();
    PlayerData& player = PlayerData::Instance();
    const double target = table.GetTargetNum(id);
    const double current = player.GetAchievementCurrentNum(index);
    double stored;
    if (table.GetIsCumulative(id)) {
        // A running total keeps what goes past the target: it counts toward the next level.
        stored = std::min(num, kMaxStoredCount);
    } else {
        // A level once reached stays reached: with a target of 10, a report of 12 stores 10, and a
        // later report of 4 changes nothing.
        if (current >= target) return;
        stored = std::min(num, target);
    }
    // An unchanged count causes neither a write nor a screen refresh.
    if (stored == current) return;
    player.SetAchievementCurrentNum(index, static_cast<float>(stored));
    if (AchievementControllor* screen = AchievementControllor::Instance()) screen->RefreshData();
}

// Collecting sets a non-cumulative count back to 0, yet the heroes that earned it are still owned.
// Without this the new level would show 0 until the next report. Other types, and ids without a
// type, return at once.
void AchievementCheckManager::CheckAgainAfterGetReward(int id) {
    const std::optional<AchievementType> type = AchievementData::Instance().GetCheckType(id);
    if (type != AchievementType::AnyRole_Level && type != AchievementType::Role_Count_Total) return;
    int owned = 0, highest = 0;
    for (int hero : PlayerData::Instance().GetModelState().value_or(std::vector<int>{})) {
        // Heroes below level 1 are not owned. Levels 0, 2 and 5 give two owned and a highest of 5.
        if (IDTool::GetModelLevel(hero) < 1) continue;
        ++owned;
        highest = std::max(highest, IDTool::GetModelLevel(hero));
    }
    Check(*type, *type == AchievementType::AnyRole_Level ? highest : owned);
}

int AchievementCheckManager::IdOf(int index) const {
    // 0 stands for no entry, since table ids start at 1.
    return index >= 0 && index < EntryCount() ? AchievementIds[index] : 0;
}

int AchievementCheckManager::ShownCount(int index) const {
    const int target = AchievementData::Instance().GetTargetNum(IdOf(index));
    const double stored = PlayerData::Instance().GetAchievementCurrentNum(index);
    return static_cast<int>(std::min<double>(stored, target));
}

AchievementCheckManager::ItemState AchievementCheckManager::StateOf(int index) const {
    if (index < 0 || index >= EntryCount()) return ItemState::BeforeGet;
    PlayerData& player = PlayerData::Instance();
    // Tested before the count, because a collected last level can still hold a count at its
    // target.
    if (player.GetAchievementAreadyIsGet(index) != 0) return ItemState::AfterGet;
    const int target = AchievementData::Instance().GetTargetNum(IdOf(index));
    return player.GetAchievementCurrentNum(index) < target ? ItemState::BeforeGet : ItemState::NowGet;
}

bool AchievementCheckManager::Collect(int index) {
    if (StateOf(index) != ItemState::NowGet) return false;
    const AchievementData& table = AchievementData::Instance();
    PlayerData& player = PlayerData::Instance();
    const int id = IdOf(index);
    // Either sign of a final level is enough, so id + 1 cannot step into the next achievement: ids
    // 3, 6 and 9 all stop here.
    const bool last = table.GetLevel(id) >= AchiecementLevelMax || id % AchiecementLevelMax == 0;
    // The record tells this manager of its new lists only while the checks are installed, so
    // the manager's own copy moves on here too.
    if (last) {
        player.SetAchievementAreadyIsGet(index, 1);
        AchievementAlreadyDone.insert(id);
    } else {
        // A running total carries over: 130 collected against a target of 100 stays 130 for the
        // next level. Other counts start again from 0.
        if (!table.GetIsCumulative(id)) player.SetAchievementCurrentNum(index, 0.0f);
        player.SetAchievementIds(index, id + 1);
        AchievementIds[index] = id + 1;
        // Has to follow the id change, because Check looks for the entry by its active id.
        CheckAgainAfterGetReward(id + 1);
    }
    // Paid after the entry has moved on, so a second tap finds nothing ready.
    const std::vector<int> rewards = table.GetRewardId(id);
    const std::vector<int> counts = table.GetRewardCount(id);
    // Rewards and counts are paired by position; an unpaired tail is left out, and a reward
    // without an item type is skipped.
    for (std::size_t k = 0; k < rewards.size() && k < counts.size(); ++k) {
        if (const std::optional<ItemType> item = RewardData::Instance().GetItemType(rewards[k]))
            player.AddItemNum(*item, counts[k]);
    }
    if (AchievementControllor* screen = AchievementControllor::Instance()) screen->RefreshData();
    return true;
}

int AchievementCheckManager::RewardsReadyCount() const {
    int ready = 0;
    for (int j = 0; j < EntryCount(); ++j)
        if (StateOf(j) == ItemState::NowGet) ++ready;
    return ready;
}

void AchievementCheckManager::Register(engine::ComponentRegistry& r) {
    r.Add<AchievementCheckManager>("AchievementCheckManager");
}

}  // namespace zk
