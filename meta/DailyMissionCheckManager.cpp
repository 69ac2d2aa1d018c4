/*
 * Keeps the daily missions: counts progress, pays rewards, and starts afresh when the date moves
 * on. BuildList reads the table once, and CheckDay then either loads the player's record or begins
 * a new day. Update, Check and Collect all pass through CheckDay first, so they work on the
 * current day's data. Progress lives both in missionList and in the parallel lists CurNum and
 * GetState, which are what gets saved, so the two must be changed together. A parsed copy of the
 * record is kept with its texts to avoid reading it again while those texts are unchanged.
 */
#include "meta/DailyMissionCheckManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/PlayerData.h"

namespace zk {
namespace {

// A tick is 100 nanoseconds, so ten million make a second.
constexpr std::int64_t kTicksPerMinute = 60LL * 10'000'000LL;

int SaturatingAdd(int a, int b) {
    // The sum is taken in 64 bits and then limited, so INT_MAX - 1 plus 5 stays at INT_MAX instead
    // of overflowing and making a finished mission look unfinished.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// The stored list cut or padded with zeros to n entries, so a damaged list keeps what it holds.
std::vector<int> Fit(const std::optional<std::vector<int>>& stored, std::size_t n) {
    std::vector<int> values = stored.value_or(std::vector<int>{});
    values.resize(n, 0);
    return values;
}

// The record's text at DailyMission/<key>, or null when it holds no text there.
const std::string* RecordText(PlayerData& player, std::string_view key) {
    const SavedRecord::Value& value = player.GetProperty("DailyMission", key);
    return value.is_string() ? &value.get_ref<const std::string&>() : nullptr;
}

bool SameText(PlayerData& player, std::string_view key, const std::string& kept) {
    // A missing or non-text value counts as different, which sends CheckDay back to reading the
    // record in full.
    const std::string* text = RecordText(player, key);
    return text && *text == kept;
}

bool KeepText(PlayerData& player, std::string_view key, std::string& kept) {
    const std::string* text = RecordText(player, key);
    if (!text) return false;
    kept.assign(*text);
    return true;
}

}  // namespace

void DailyMissionCheckManager::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void DailyMissionCheckManager::Init() {
    BuildList();
    CheckDay();
}

void DailyMissionCheckManager::BuildList() {
    if (built_) return;
    built_ = true;
    const DailyMissionData& table = DailyMissionData::Instance();
    missionList.clear();
    for (int id = 1; id <= table.GetDataRow(); ++id) {
        DailyMissionDataStruct mission;
        mission.id = id;
        mission.missionName = table.GetMissionName(id);
        mission.missionDes = table.GetMissionDes(id);
        // A row without a readable type or reward is left out of every chain rather than guessed.
        const std::optional<DailyMissionType> type = table.GetMissionType(id);
        const std::optional<DailyMissionReward> reward = table.GetMissionReward(id);
        mission.missionType = type.value_or(DailyMissionType::UseProp);
        // A target below 1 would make the mission complete at a count of 0.
        mission.missionTarget = std::max(1, table.GetMissionTarget(id));
        if (reward) {
            mission.missionRewardType = reward->type;
            mission.missionRewardCount = reward->count;
        }
        mission.icon = table.GetMissionIcon(id);
        // The row still takes its place in the list, because Mission finds id 5 at position 4. The
        // huge target keeps it from being collected in practice.
        if (!type || !reward) mission.missionTarget = INT_MAX;
        missionList.push_back(std::move(mission));
    }
    CurNum.assign(missionList.size(), 0);
    GetState.assign(missionList.size(), 0);
    CurMissionId.assign(dailyMissionCount, 0);
    // The list a count change hands to the record, with room for every mission's count.
    if (!pendingCurNum_) pendingCurNum_.emplace();
    pendingCurNum_->reserve(missionList.size());
}

bool DailyMissionCheckManager::CheckDay() {
    BuildList();
    const engine::DateTime today = engine::Clock::Now();
    PlayerData& player = PlayerData::Instance();
    // Every item used in a race reports here: while the record holds what was last read, that
    // read is reused rather than parsed again.
    if (RecordUnchanged(player)) {
        // Whole dates are compared, so the time of day does not matter. With a stored day of 10
        // May, a clock on 9 or 10 May keeps the missions and 11 May starts new ones.
        if (today.Date() <= loaded_.date.Date()) {
            ApplyLoaded();
            return false;
        }
        StartNewDay();
        return true;
    }
    const std::optional<engine::DateTime> stored = player.GetDailyMissionDateTime();
    // Only a later date is a new day: a clock set back keeps today's missions (and the stored day),
    // so turning it back and forth cannot hand out the same rewards again.
    if (stored && today.Date() <= stored->Date()) {
        // LoadNum has to run before RememberRecord, which copies the lists it fills and checks the
        // idsRepaired_ flag it sets.
        LoadNum();
        loaded_.date = *stored;
        RememberRecord(player);
        return false;
    }
    // Also reached when no date is stored, as with a new player.
    StartNewDay();
    return true;
}

bool DailyMissionCheckManager::RecordUnchanged(PlayerData& player) const {
    return loaded_.valid && SameText(player, "DateTime", loaded_.dateText) &&
           SameText(player, "CurNum", loaded_.curNumText) && SameText(player, "State", loaded_.stateText) &&
           SameText(player, "CurMissionId", loaded_.idsText);
}

void DailyMissionCheckManager::RememberRecord(PlayerData& player) {
    // A record whose chains had to be started again is read (and warned about) every time.
    loaded_.valid = !idsRepaired_ && KeepText(player, "DateTime", loaded_.dateText) &&
                    KeepText(player, "CurNum", loaded_.curNumText) && KeepText(player, "State", loaded_.stateText) &&
                    KeepText(player, "CurMissionId", loaded_.idsText);
    // If any of the four texts could not be kept, the copy stays invalid and the next CheckDay
    // parses the record again.
    if (!loaded_.valid) return;
    loaded_.curNum.assign(CurNum.begin(), CurNum.end());
    loaded_.state.assign(GetState.begin(), GetState.end());
    loaded_.ids.assign(CurMissionId.begin(), CurMissionId.end());
}

void DailyMissionCheckManager::ApplyLoaded() {
    CurNum.assign(loaded_.curNum.begin(), loaded_.curNum.end());
    GetState.assign(loaded_.state.begin(), loaded_.state.end());
    CurMissionId.assign(loaded_.ids.begin(), loaded_.ids.end());
    // missionList must follow the restored lists, since StateOf reads its counts and flags from
    // there.
    for (std::size_t i = 0; i < missionList.size(); ++i) {
        missionList[i].missionCurCount = CurNum[i];
        missionList[i].isGetReward = GetState[i] != 0;
    }
}

void DailyMissionCheckManager::StartNewDay() {
    // The record is about to be rewritten, so the copy is dropped first and the next check reads
    // the new values.
    loaded_.valid = false;
    PlayerData& player = PlayerData::Instance();
    CurMissionId = GetRandomId();
    player.SetDailyMissionCurMissionId(CurMissionId);
    player.SetDailyMissionDateTime(engine::Clock::Now());
    RreshNum();
}

void DailyMissionCheckManager::LoadNum() {
    PlayerData& player = PlayerData::Instance();
    // Fitting to the table's size lets the loops below index by mission. With four missions, a
    // stored list of 5,2 becomes 5,2,0,0.
    CurNum = Fit(player.GetDailyMissionCurNum(), missionList.size());
    GetState = Fit(player.GetDailyMissionState(), missionList.size());
    CurMissionId = Fit(player.GetDailMissionCurMissionId(), dailyMissionCount);
    const std::vector<int> starts = GetRandomId();
    idsRepaired_ = false;
    for (std::size_t i = 0; i < CurMissionId.size(); ++i) {
        // Ids run from 1 to the number of missions, so a 0 padded in by Fit is caught here too.
        // The place gets a new starting id, or mission 1 if there is none for it.
        if (CurMissionId[i] >= 1 && CurMissionId[i] <= static_cast<int>(missionList.size())) continue;
        idsRepaired_ = true;
        engine::Log::Warning("daily missions: stored mission id " + std::to_string(CurMissionId[i]) +
                             " at place " + std::to_string(i) + " is no mission; that chain starts again");
        CurMissionId[i] = i < starts.size() ? starts[i] : 1;
    }
    for (std::size_t i = 0; i < missionList.size(); ++i) {
        missionList[i].missionCurCount = CurNum[i];
        missionList[i].isGetReward = GetState[i] != 0;
    }
}

void DailyMissionCheckManager::SaveState() {
    for (std::size_t i = 0; i < missionList.size(); ++i) {
        // Copies from missionList to the saved lists, the opposite way to LoadNum, so changes must
        // be made in missionList before this is called.
        CurNum[i] = missionList[i].missionCurCount;
        GetState[i] = missionList[i].isGetReward ? 1 : 0;
    }
    PlayerData& player = PlayerData::Instance();
    player.SetDailyMissionCurNum(CurNum);
    player.SetDailyMissionState(GetState);
}

void DailyMissionCheckManager::RreshNum() {
    for (DailyMissionDataStruct& mission : missionList) {
        mission.missionCurCount = 0;
        mission.isGetReward = false;
    }
    CurNum.assign(missionList.size(), 0);
    GetState.assign(missionList.size(), 0);
    PlayerData& player = PlayerData::Instance();
    player.SetDailyMissionCurNum(CurNum);
    player.SetDailyMissionState(GetState);
}

void DailyMissionCheckManager::Update() {
    const std::int64_t minute = engine::Clock::NowTicks() / kTicksPerMinute;
    // Runs every frame but goes on once per clock minute, so a new day is noticed within about a
    // minute even if nothing is reported.
    if (minute == lastMinute_) return;
    lastMinute_ = minute;
    CheckDay();
}

void DailyMissionCheckManager::Check(DailyMissionType type, int num) {
    // A report on a new day counts toward the new day, not the one about to be wiped.
    CheckDay();
    if (num <= 0) return;
    for (std::size_t i = 0; i < missionList.size(); ++i) {
        // Every mission of the type counts, not just the active one. If a chain asks for 3 and
        // then 5, four uses leave the second mission already at 4 when the first is collected.
        if (missionList[i].missionType != type) continue;
        missionList[i].missionCurCount = SaturatingAdd(missionList[i].missionCurCount, num);
        CurNum[i] = missionList[i].missionCurCount;
    }
    if (!pendingCurNum_) pendingCurNum_.emplace();
    pendingCurNum_->assign(CurNum.begin(), CurNum.end());
    PlayerData& player = PlayerData::Instance();
    player.SetDailyMissionCurNum(pendingCurNum_);
    // The record now holds exactly these counts, which is what reading it back would give.
    if (loaded_.valid) {
        // Keeping the new text along with the new counts lets the next CheckDay reuse the copy. If
        // the record holds no text here, the copy becomes invalid.
        loaded_.valid = KeepText(player, "CurNum", loaded_.curNumText);
        loaded_.curNum.assign(CurNum.begin(), CurNum.end());
    }
}

bool DailyMissionCheckManager::ChangeToNextLevelMission(int missionId) {
    int at = -1;
    for (std::size_t i = 0; i < missionList.size(); ++i)
        if (missionList[i].id == missionId) at = static_cast<int>(i);
    bool changed = false;
    // A chain is a run of neighbouring rows with the same type. If rows 4 and 5 share one,
    // collecting 4 puts 5 in its place; the last of a run stays and shows as collected.
    if (at >= 0 && at + 1 < static_cast<int>(missionList.size()) &&
        missionList[at + 1].missionType == missionList[at].missionType) {
        for (int& id : CurMissionId)
            if (id == missionId) id = missionList[at + 1].id;
        changed = true;
    }
    PlayerData::Instance().SetDailyMissionCurMissionId(CurMissionId);
    return changed;
}

const DailyMissionDataStruct* DailyMissionCheckManager::Mission(int missionId) const {
    if (missionId < 1 || missionId > static_cast<int>(missionList.size())) return nullptr;
    return &missionList[missionId - 1];
}

DailyMissionCheckManager::MissionState DailyMissionCheckManager::StateOf(int missionId) const {
    const DailyMissionDataStruct* mission = Mission(missionId);
    // An unknown id counts as unfinished, so Collect refuses it.
    if (!mission || mission->missionCurCount < mission->missionTarget) return MissionState::Unfinished;
    return mission->isGetReward ? MissionState::HasGot : MissionState::CanGet;
}

bool DailyMissionCheckManager::Collect(int missionId, bool* chainMoved) {
    CheckDay();
    // A mission further along a chain may have reached its target already, but it cannot be
    // collected until it is the active one.
    if (std::find(CurMissionId.begin(), CurMissionId.end(), missionId) == CurMissionId.end()) return false;
    if (StateOf(missionId) != MissionState::CanGet) return false;
    // CanGet proves that the id is in range, so it can be used as an index here.
    DailyMissionDataStruct& mission = missionList[missionId - 1];
    mission.isGetReward = true;
    // The flag is saved before the reward is added, so a repeated call finds the mission collected
    // and pays nothing more.
    SaveState();
    // Reward type 1 pays coins and any other type pays jewels.
    PlayerData::Instance().AddItemNum(mission.missionRewardType == 1 ? ItemType::Coin : ItemType::Jewel,
                                      mission.missionRewardCount);
    const bool moved = ChangeToNextLevelMission(missionId);
    // Written only after a successful collect; on a refusal the caller's value is left as it was.
    if (chainMoved) *chainMoved = moved;
    return true;
}

int DailyMissionCheckManager::RewardsReadyCount() const {
    int ready = 0;
    // Counts active missions from what is in memory and does not check the date itself.
    for (int id : CurMissionId)
        if (StateOf(id) == MissionState::CanGet) ++ready;
    return ready;
}

void DailyMissionCheckManager::Register(engine::ComponentRegistry& r) {
    r.Add<DailyMissionCheckManager>("DailyMissionCheckManager");
}

}  // namespace zk
