#pragma once
// The persistent player record: inventory, heroes, level progress, tutorial flags, missions,
// achievements, activity state and sound settings, kept in the enciphered save "PlayerData".
// Saved only when asked (scene switch, background, endless start, quit).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "foundation/SingletonBase.h"
#include "foundation/AchievementType.h"
#include "player/DataChangeHandle.h"
#include "foundation/ItemType.h"
#include "player/SavedRecord.h"
#include "foundation/UIGuideType.h"

namespace zk {

class PlayerData : public SingletonBase<PlayerData>, public SavedRecord {
public:
    using ItemType = zk::ItemType;
    enum class GameMode : int { WuJin = 0, Level = 1 };
    template <typename T>
    using PlayerDataChangeHandler = DataChangeHandle<T>;
    using IntList = std::optional<std::vector<int>>;
    using FloatList = std::optional<std::vector<float>>;

    // Where the record reports to the achievement checks; the achievement manager fills these in.
    struct AchievementChecks {
        std::function<void(AchievementType, int)> Check;
        std::function<void(const std::vector<int>&)> RefreshIds;
        std::function<void(const std::vector<int>&)> RefreshAlreadyDone;
    };
    static AchievementChecks& Achievements();

    PlayerData();

    PlayerDataChangeHandler<int> CoinChangeEvent;
    PlayerDataChangeHandler<int> JewelChangeEvent;
    PlayerDataChangeHandler<int> StrengthChangeEvent;
    PlayerDataChangeHandler<int> UpdateModelChangeEvent;
    PlayerDataChangeHandler<int> ShieldChangeEvent;
    PlayerDataChangeHandler<int> FlyBombChangeEvent;
    PlayerDataChangeHandler<int> SpeedUpChangeEvent;
    PlayerDataChangeHandler<int> MagnetChangeEvent;
    PlayerDataChangeHandler<int> EggChangeEvent;
    PlayerDataChangeHandler<std::vector<int>> DailyMissionStateChangeEvent;

    // Drops the subscribers of the seven screen-bound events (not Magnet, Egg, DailyMission).
    void ClearPlayerDataChangeEvent();

    // Items. An unknown kind is logged ("Error Type : n") and reads 0 / stores nothing; an unknown
    // name (case-sensitive) is logged the same way. Additions saturate at the int32 limits.
    int GetItemNum(ItemType type);
    int GetItemNum(std::string_view itemTypeStr);
    void SetItemNum(ItemType type, int num);
    void SetItemNum(std::string_view itemTypeStr, int num);
    void AddItemNum(ItemType type, int num);
    void AddItemNum(std::string_view itemTypeStr, int num);
    void ReduceItemNum(ItemType type, int num);
    void ReduceItemNum(std::string_view itemTypeStr, int num);

    // Heroes.
    int GetSelectedModel();
    void SetSelectedModel(int modelId);
    IntList GetModelState();
    void SetModelState(const IntList& modelState);
    void UpdateModelState(int modelId);
    bool GetSelectModelIsTestDrive();
    void SetSelectModelIsTestDrive(bool testDrive);

    // Stamina and revives.
    std::int64_t GetStrengthRecoverLT();
    void SetStrengthRecoverLT(std::int64_t time);
    int GetFreeRebornTimes();
    void SetFreeRebornTimes(int times);
    void AddFreeRebornTimes();

    // Mode and level selection.
    std::string GetGameMode();
    void SetGameMode(std::string_view mode);
    bool IsWuJinGameMode();
    int GetSelectedLevel();
    void SetSelectedLevel(int level);
    int GetCurrentChallengeLevel();
    void SetCurrentChallengeLevel(int level);

    // Level records (levels count from 1).
    IntList GetLevelStarState();
    int GetLevelStarState(int level);
    void SetLevelStarState(const IntList& stars);
    void SetLevelStarState(int level, int starNum);
    std::string GetLevelMissionState();
    bool GetLevelMissionState(int level, int missionId);
    void SetLevelMissionState(const std::optional<std::vector<std::string>>& entries);
    void SetLevelMissionState(int level, const std::vector<int>& missionIds);
    int GetLevePlayCount();
    void SetLevelPlayCount();
    int GetEachLevelFailCount();
    void SetEachLevelFailCount(int count);
    // Gives the levels before the selected one a count of 0 where they have none, so that the
    // selected level's count lands at its own place.
    void PadEachLevelFailCount();
    // A win clears the selected level's failures.
    void ResetEachLevelFailCount();

    // Tutorial flags.
    bool GetNewPlayerState();
    void SetNewPlayerToFalse();
    bool GetUIGuideState(UIGuideType type);
    void SetUIGuideToFalse(UIGuideType type);
    bool GetIsUIGuideEnd();
    void SetIsUIGuideEndToTrue();

    // Sign-in. Dates are stored as ISO 8601 local time; an unreadable one reads as no date.
    int GetSignInTimes();
    void SetSignInTimes(int times);
    std::optional<engine::DateTime> GetLastSignInDate();
    void SetLastSignInDate(const engine::DateTime& date);

    // Achievements (index errors are logged "Error Index !" and ignored).
    IntList GetAchievementIds();
    void SetAchievementIds(const IntList& ids);
    void SetAchievementIds(int checkIndex, int value);
    FloatList GetAchievementCurrentNum();
    void SetAchievementCurrentNum(const FloatList& nums);
    float GetAchievementCurrentNum(int index);
    void SetAchievementCurrentNum(int index, float value);
    IntList GetAchievementState();
    void SetAchievementState(const IntList& states);
    int GetAchievementState(int index);
    void SetAchievementState(int index, int value);
    IntList GetAchievementAreadyIsGet();
    void SetAchievementAreadyIsGet(const IntList& values);
    int GetAchievementAreadyIsGet(int index);
    void SetAchievementAreadyIsGet(int index, int value);

    // Daily missions; writes of CurNum and State raise DailyMissionStateChangeEvent.
    IntList GetDailMissionCurMissionId();
    void SetDailyMissionCurMissionId(const IntList& ids);
    IntList GetDailyMissionCurNum();
    void SetDailyMissionCurNum(const IntList& nums);
    void SetDailyMissionCurNum(int index, int value);
    IntList GetDailyMissionState();
    void SetDailyMissionState(const IntList& states);
    int GetDailyMissionState(int index);
    void SetDailyMissionState(int index, int value);
    std::optional<engine::DateTime> GetDailyMissionDateTime();
    void SetDailyMissionDateTime(const engine::DateTime& date);

    // Sound settings.
    bool GetSoundState();
    void SetSoundState(bool on);
    bool GetMusicState();
    void SetMusicState(bool on);
    float GetSoundVolume();
    void SetSoundVolume(float volume);
    float GetMusicVolume();
    void SetMusicVolume(float volume);

    // Timed activities.
    void SetLastTurnplateDate();  // now
    std::optional<engine::DateTime> GetLastTurnplateDate();
    void SetLastTurnplateRecoverLT(std::int64_t ticks);
    std::int64_t GetLastTurnplateRecoverLT();
    void SetUseTurnplateTime(int times);
    int GetUseTurnplateTime();
    void SetLastSmashDate();  // now
    std::optional<engine::DateTime> GetLastSmashDate();
    void SetLastSmashRecoverLT(std::int64_t ticks);
    std::int64_t GetLastSmashRecoverLT();
    void SetUseSmashTime(int times);
    int GetUseSmashTime();

    // Other activities.
    bool GetLuckyNumbersOneState();
    void SetLuckyNumbersOneState(bool taken);
    bool GetLuckyNumbersSixState();
    void SetLuckyNumbersSixState(bool taken);
    bool GetLuckyNumbersEightState();
    void SetLuckyNumbersEightState(bool taken);
    bool GetLuckyNumbersOneSixEightState();
    void SetLuckyNumbersOneSixEightState(bool taken);
    bool GetGamePlayingActivityInit();
    void SetGamePlayingActivityInit(bool value);
    int GetGamePlayingActivityScore();
    void SetGamePlayingActivityScore(int score);
    int GetGamePlayingActivityStage();
    void SetGamePlayingActivityStage(int stage);
    bool GetGamePlayingActivityAchievie();
    void SetGamePlayingActivityAchievie(bool value);
    bool GetGamePlayingActivityAllAchievie();
    void SetGamePlayingActivityAllAchievie(bool value);
    bool GetClearanceRedInit();
    void SetClearanceRedInit(bool value);
    IntList GetClearanceRedIds();
    void SetClearanceRedIds(const IntList& ids);
    IntList GetClearanceRedState();
    void SetClearanceRedState(const IntList& states);
    int GetClearanceRedState(int index);
    void SetClearanceRedState(int index, int value);
    IntList GetClearanceRedAlreadyIsGet();
    void SetClearanceRedAlreadyIsGet(const IntList& values);
    int GetClearanceRedAlreadyIsGet(int index);
    void SetClearanceRedAlreadyIsGet(int index, int value);
    float GetHuaFeiAmount();
    void SetHuaFeiAmount(float amount);
    float GetHistoricHuaFeiAmount();
    void SetHistoricHuaFeiAmount(float amount);
    std::string GetPhoneNumber();
    void SetPhoneNumber(std::string_view number);

    // Remembered platform-setting switches.
    bool GetPlayBreathingEffectState();
    void SetPlayBreathingEffectState(bool on);
    bool GetPlayFingerGuideState();
    void SetPlayFingerGuideState(bool on);

private:
    // Typed reads of a value, or of an inner value when `inner` is given: a value of another kind
    // is logged and reads as the neutral value.
    int ReadInt(std::string_view key, std::string_view inner = {});
    float ReadFloat(std::string_view key, std::string_view inner = {});
    bool ReadBool(std::string_view key, std::string_view inner = {});
    std::string ReadString(std::string_view key, std::string_view inner = {});
    std::int64_t ReadTicks(std::string_view key);
    std::optional<engine::DateTime> ReadDate(std::string_view key, std::string_view inner = {});
    template <typename T>
    std::optional<T> ReadAs(std::string_view key, std::string_view inner, const char* kind);
    IntList ReadIntList(std::string_view key);
    IntList ReadIntList(std::string_view key, std::string_view inner);
    void WriteIntList(std::string_view key, const IntList& list);
    void WriteIntList(std::string_view key, std::string_view inner, const IntList& list);

    void ReportAchievement(AchievementType type, int num);
    PlayerDataChangeHandler<int>* EventOf(ItemType type);
    // Adds `delta` to element `index` of a per-level list, appending when the list is shorter.
    void AddToLevelList(std::string_view key, int level, int delta);
    // The element at `index` of an inner list, or nothing (with `error` logged) when outside it.
    std::optional<int> ElementOf(std::string_view key, std::string_view inner, int index, std::string_view error);
    // The inner list with element `index` replaced, or nothing (with `error` logged) when outside it.
    IntList WithElement(std::string_view key, std::string_view inner, int index, int value, std::string_view error);
};

}  // namespace zk
