// The progress records of the player record: levels, tutorial, sign-in, missions, achievements,
// sound settings and activity state.
#include "player/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/resources/Parse.h"
#include "foundation/Split.h"
#include "player/PlayerDataLists.h"

#include <algorithm>

namespace zk {
namespace {

// Shared by the level, achievement and daily mission accessors; the ClearanceRed accessors pass
// texts of their own.
constexpr const char* kIndexError = "Error Index !";

// The pieces as strings of their own, for lists that are edited and joined again.
std::vector<std::string> SplitCopies(std::string_view text, char separator) {
    // Split returns views into text. Copying gives each piece its own storage, so it can be edited
    // and can outlive text.
    const std::vector<std::string_view> views = Split(text, separator);
    return {views.begin(), views.end()};
}

// Puts the separator between pieces only: "1" and "3" joined by '*' give "1*3", and no pieces give
// the empty text.
std::string Join(const std::vector<std::string>& pieces, char separator) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i) text += separator;
        text += pieces[i];
    }
    return text;
}

}  // namespace

// ---- mode and level selection ----

std::string PlayerData::GetGameMode() { return ReadString("GameMode"); }

void PlayerData::SetGameMode(std::string_view mode) {
    // Any other text is ignored without a log line and the stored mode stays.
    if (mode == "WuJin" || mode == "Level") SetProperty("GameMode", std::string(mode));
}

// A missing or different mode text gives false, so false alone does not prove that the mode is
// "Level".
bool PlayerData::IsWuJinGameMode() { return GetGameMode() == "WuJin"; }
int PlayerData::GetSelectedLevel() { return ReadInt("SelectedLevel"); }
void PlayerData::SetSelectedLevel(int level) { SetProperty("SelectedLevel", level); }
int PlayerData::GetCurrentChallengeLevel() { return ReadInt("CurrentChallengeLevel"); }
void PlayerData::SetCurrentChallengeLevel(int level) { SetProperty("CurrentChallengeLevel", level); }

// ---- level records ----

PlayerData::IntList PlayerData::GetLevelStarState() { return ReadIntList("LevelStarState"); }

int PlayerData::GetLevelStarState(int level) {
    IntList stars = GetLevelStarState();
    // Level 0 turns into index -1, which InRange rejects. A level with no record reads as 0 stars
    // without an error, unlike the achievement getters, which log a bad index.
    return record::InRange(stars, level - 1) ? (*stars)[level - 1] : 0;
}

void PlayerData::SetLevelStarState(const IntList& stars) { WriteIntList("LevelStarState", stars); }

void PlayerData::SetLevelStarState(int level, int starNum) {
    // Without this check, level - 1 would be negative and index outside the vector below.
    if (level < 1) {
        engine::Log::Error(std::string(kIndexError) + " LevelStarState level " + std::to_string(level));
        return;
    }
    std::vector<int> stars = GetLevelStarState().value_or(std::vector<int>{});
    // Levels are completed in order, so a level past the end is the next one.
    if (stars.size() < static_cast<std::size_t>(level)) {
        stars.push_back(starNum);
    } else {
        // Overwrites whatever is stored, even a higher star count; no comparison is made here.
        stars[level - 1] = starNum;
    }
    SetLevelStarState(stars);
}

std::string PlayerData::GetLevelMissionState() { return ReadString("LevelMissionState"); }

// The text holds one entry per level separated by '|', and each entry holds mission ids separated
// by '*'. In "1*3|2", level 1 has missions 1 and 3 and level 2 has mission 2, so asking for level
// 1 and mission 3 gives true, while level 3 has no entry and gives false.
bool PlayerData::GetLevelMissionState(int level, int missionId) {
    // Kept in a named local because the views returned by Split point into it until the loop ends.
    const std::string text = GetLevelMissionState();
    if (text.empty() || level < 1) return false;
    const std::vector<std::string_view> entries = Split(text, '|');
    // The size test has to come before the element access. An entry may be empty, as in the middle
    // of "1||2", and then the level has no missions recorded.
    if (entries.size() < static_cast<std::size_t>(level) || entries[level - 1].empty()) return false;
    for (std::string_view id : Split(entries[level - 1], '*')) {
        if (engine::ParseInt(id) == missionId) return true;
    }
    return false;
}

void PlayerData::SetLevelMissionState(const std::optional<std::vector<std::string>>& entries) {
    // No list and an empty list both store the empty text.
    SetProperty("LevelMissionState", entries ? Join(*entries, '|') : std::string());
}

void PlayerData::SetLevelMissionState(int level, const std::vector<int>& missionIds) {
    std::vector<std::string> ids;
    for (int id : missionIds) ids.push_back(std::to_string(id));
    const std::string text = GetLevelMissionState();
    if (text.empty()) {
        SetProperty("LevelMissionState", Join(ids, '*'));
        return;
    }
    if (level < 1) {
        engine::Log::Error(std::string(kIndexError) + " LevelMissionState level " + std::to_string(level));
        return;
    }
    // Merges the new ids into the level's entry. With "1*3|2" stored, level 1 and ids 3 and 2 give
    // "1*3*2|2": the 3 is already there and is skipped, and the 2 is appended.
    std::vector<std::string> entries = SplitCopies(text, '|');
    if (entries.size() < static_cast<std::size_t>(level)) {
        // A level past the end gets the next entry: level 3 with id 1 turns "1*3|2" into
        // "1*3|2|1".
        entries.push_back(Join(ids, '*'));
    } else {
        std::string& entry = entries[level - 1];
        // An empty entry starts from no ids, so that no empty piece can end up in front of the
        // first id when the entry is joined again.
        std::vector<std::string> have = entry.empty() ? std::vector<std::string>{} : SplitCopies(entry, '*');
        for (const std::string& id : ids) {
            if (std::find(have.begin(), have.end(), id) == have.end()) have.push_back(id);
        }
        // The variable is a reference into entries, so this assignment changes the list that is
        // written below.
        entry = Join(have, '*');
    }
    SetLevelMissionState(entries);
}

// Counts for the selected level, not the current challenge level. With no level selected the index
// is -1 and the result is 0.
int PlayerData::GetLevePlayCount() {
    IntList counts = ReadIntList("LevelCount");
    const int index = GetSelectedLevel() - 1;
    return record::InRange(counts, index) ? (*counts)[index] : 0;
}

// Takes no count: each call adds one play to the selected level.
void PlayerData::SetLevelPlayCount() { AddToLevelList("LevelCount", GetSelectedLevel(), 1); }

int PlayerData::GetEachLevelFailCount() {
    IntList counts = ReadIntList("EachLevelFailCount");
    const int index = GetSelectedLevel() - 1;
    return record::InRange(counts, index) ? (*counts)[index] : 0;
}

// Adds to the stored count instead of replacing it: with 2 stored, passing 1 gives 3. Passing 0
// therefore clears nothing, which is why ResetEachLevelFailCount writes the list itself.
void PlayerData::SetEachLevelFailCount(int count) { AddToLevelList("EachLevelFailCount", GetSelectedLevel(), count); }

void PlayerData::PadEachLevelFailCount() {
    const int level = GetSelectedLevel();
    std::vector<int> counts = ReadIntList("EachLevelFailCount").value_or(std::vector<int>{});
    // Levels below 2 have nothing before them. Testing that first also keeps a negative level - 1
    // from being converted to a huge unsigned size.
    if (level < 2 || counts.size() >= static_cast<std::size_t>(level - 1)) return;
    // Only ever grows the list, since longer ones returned above. With level 4 selected, "2"
    // becomes "2|0|0", and the next append in AddToLevelList lands at the fourth place.
    counts.resize(level - 1, 0);
    WriteIntList("EachLevelFailCount", counts);
}

void PlayerData::ResetEachLevelFailCount() {
    const int level = GetSelectedLevel();
    // Without a valid selected level the error is logged and the stored counts stay as they are.
    if (level < 1) {
        engine::Log::Error(DataFileName() + ": \"EachLevelFailCount\" has no level " + std::to_string(level));
        return;
    }
    PadEachLevelFailCount();
    std::vector<int> counts = ReadIntList("EachLevelFailCount").value_or(std::vector<int>{});
    // After padding, the list holds at least level - 1 counts, so this adds at most one. Counts of
    // later levels are kept.
    if (counts.size() < static_cast<std::size_t>(level)) counts.resize(level, 0);
    counts[level - 1] = 0;
    WriteIntList("EachLevelFailCount", counts);
}

// ---- tutorial flags ----

bool PlayerData::GetNewPlayerState() { return ReadBool("IsNewPlayer"); }
// The record offers no setter that turns this back to true, so the start guide in GlobalConst
// stays off from here on.
void PlayerData::SetNewPlayerToFalse() { SetProperty("IsNewPlayer", false); }

// True means that the guide is still due, as the checks in GlobalConst use it. An unknown type or
// a missing flag reads as false, so the guide is not shown.
bool PlayerData::GetUIGuideState(UIGuideType type) {
    const std::string_view name = UIGuideTypeName(type);
    if (name.empty()) {
        engine::Log::Error("Error Type : " + std::to_string(static_cast<int>(type)));
        return false;
    }
    return ReadBool("UIGuide", name);
}

void PlayerData::SetUIGuideToFalse(UIGuideType type) {
    const std::string_view name = UIGuideTypeName(type);
    if (name.empty()) {
        engine::Log::Error("Error Type : " + std::to_string(static_cast<int>(type)));
        return;
    }
    // Clears this one guide's flag; the overall IsUIGuideEnd flag is separate and has to be set by
    // its own call.
    SetProperty("UIGuide", name, false);
}

bool PlayerData::GetIsUIGuideEnd() { return ReadBool("IsUIGuideEnd"); }
void PlayerData::SetIsUIGuideEndToTrue() { SetProperty("IsUIGuideEnd", true); }

// ---- sign-in ----

int PlayerData::GetSignInTimes() { return ReadInt("SignInTimes"); }
void PlayerData::SetSignInTimes(int times) { SetProperty("SignInTimes", times); }
std::optional<engine::DateTime> PlayerData::GetLastSignInDate() { return ReadDate("LastSignInDate"); }
// Written as ISO text because ReadDate parses that form back.
void PlayerData::SetLastSignInDate(const engine::DateTime& date) { SetProperty("LastSignInDate", date.ToIso()); }

// ---- achievements ----

PlayerData::IntList PlayerData::GetAchievementIds() { return ReadIntList("Achievement", "Ids"); }

void PlayerData::SetAchievementIds(const IntList& ids) {
    WriteIntList("Achievement", "Ids", ids);
    // Runs after the store, and only for a real list: passing no list empties the stored ids
    // without telling the achievement side.
    if (ids && Achievements().RefreshIds) Achievements().RefreshIds(*ids);
}

void PlayerData::SetAchievementIds(int checkIndex, int value) {
    // Goes through the setter for the whole list, so RefreshIds runs for a single changed id too.
    // A bad index yields no list and nothing is written.
    if (IntList list = WithElement("Achievement", "Ids", checkIndex, value, kIndexError)) SetAchievementIds(list);
}

PlayerData::FloatList PlayerData::GetAchievementCurrentNum() {
    // Calls the list template directly, since ReadIntList, ElementOf and WithElement handle int
    // lists only. That is also why the two indexed accessors below do their own range check.
    return record::ReadList<float>(*this, "Achievement", "CurrentNum");
}

void PlayerData::SetAchievementCurrentNum(const FloatList& nums) {
    record::WriteList(*this, "Achievement", "CurrentNum", nums);
}

float PlayerData::GetAchievementCurrentNum(int index) {
    FloatList nums = GetAchievementCurrentNum();
    if (!record::InRange(nums, index)) {
        engine::Log::Error(kIndexError);
        // The same value as real progress of zero; only the log line tells the two apart.
        return 0.0f;
    }
    return (*nums)[index];
}

void PlayerData::SetAchievementCurrentNum(int index, float value) {
    FloatList nums = GetAchievementCurrentNum();
    if (!record::InRange(nums, index)) {
        engine::Log::Error(kIndexError);
        return;
    }
    (*nums)[index] = value;
    SetAchievementCurrentNum(nums);
}

PlayerData::IntList PlayerData::GetAchievementState() { return ReadIntList("Achievement", "State"); }
// Stores without any callback, unlike the setters for Ids and AlreadyIsGet.
void PlayerData::SetAchievementState(const IntList& states) { WriteIntList("Achievement", "State", states); }
int PlayerData::GetAchievementState(int index) { return ElementOf("Achievement", "State", index, kIndexError).value_or(0); }

void PlayerData::SetAchievementState(int index, int value) {
    if (IntList list = WithElement("Achievement", "State", index, value, kIndexError)) SetAchievementState(list);
}

PlayerData::IntList PlayerData::GetAchievementAreadyIsGet() { return ReadIntList("Achievement", "AlreadyIsGet"); }

void PlayerData::SetAchievementAreadyIsGet(const IntList& values) {
    WriteIntList("Achievement", "AlreadyIsGet", values);
    // Tells the achievement side about the new list once it is stored. The indexed setter below
    // ends up here as well, so both ways of writing refresh it.
    if (values && Achievements().RefreshAlreadyDone) Achievements().RefreshAlreadyDone(*values);
}

int PlayerData::GetAchievementAreadyIsGet(int index) {
    return ElementOf("Achievement", "AlreadyIsGet", index, kIndexError).value_or(0);
}

void PlayerData::SetAchievementAreadyIsGet(int index, int value) {
    if (IntList list = WithElement("Achievement", "AlreadyIsGet", index, value, kIndexError))
        SetAchievementAreadyIsGet(list);
}

// ---- daily missions ----

PlayerData::IntList PlayerData::GetDailMissionCurMissionId() { return ReadIntList("DailyMission", "CurMissionId"); }
// Changing the mission ids raises no event; subscribers hear only of writes to CurNum and State.
void PlayerData::SetDailyMissionCurMissionId(const IntList& ids) { WriteIntList("DailyMission", "CurMissionId", ids); }
PlayerData::IntList PlayerData::GetDailyMissionCurNum() { return ReadIntList("DailyMission", "CurNum"); }

void PlayerData::SetDailyMissionCurNum(const IntList& nums) {
    WriteIntList("DailyMission", "CurNum", nums);
    // A missing list reaches subscribers as an empty one. SetDailyMissionState raises the same
    // event with the states, so the argument alone does not say which of the two lists changed.
    if (DailyMissionStateChangeEvent.Count() > 0) DailyMissionStateChangeEvent.Invoke(nums.value_or(std::vector<int>{}));
}

void PlayerData::SetDailyMissionCurNum(int index, int value) {
    // One changed count still rewrites the whole list and raises the event once. A bad index is
    // logged and raises nothing.
    if (IntList list = WithElement("DailyMission", "CurNum", index, value, kIndexError)) SetDailyMissionCurNum(list);
}

PlayerData::IntList PlayerData::GetDailyMissionState() { return ReadIntList("DailyMission", "State"); }

void PlayerData::SetDailyMissionState(const IntList& states) {
    WriteIntList("DailyMission", "State", states);
    // Raised after the store, so a subscriber that reads the record back finds the new states.
    if (DailyMissionStateChangeEvent.Count() > 0)
        DailyMissionStateChangeEvent.Invoke(states.value_or(std::vector<int>{}));
}

int PlayerData::GetDailyMissionState(int index) {
    // Reads 0 for an index outside the list, after the error has been logged.
    return ElementOf("DailyMission", "State", index, kIndexError).value_or(0);
}

void PlayerData::SetDailyMissionState(int index, int value) {
    if (IntList list = WithElement("DailyMission", "State", index, value, kIndexError)) SetDailyMissionState(list);
}

std::optional<engine::DateTime> PlayerData::GetDailyMissionDateTime() { return ReadDate("DailyMission", "DateTime"); }

void PlayerData::SetDailyMissionDateTime(const engine::DateTime& date) {
    SetProperty("DailyMission", "DateTime", date.ToIso());
}

// ---- sound settings ----

namespace {

// A stored boolean, or the texts true/false in any letter case.
bool LooseBool(const SavedRecord::Value& v, const std::string& file, std::string_view key) {
    // The sound and music switches accept text as well as a boolean, while ReadBool reports text
    // as an error. Text that does not parse falls through to the log line, and null gives false
    // without one.
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        if (auto b = engine::ParseBool(v.get_ref<const std::string&>())) return *b;
    }
    if (!v.is_null()) engine::Log::Error(file + ": \"" + std::string(key) + "\" is not a boolean");
    return false;
}

}  // namespace

bool PlayerData::GetSoundState() { return LooseBool(GetProperty("SoundState"), DataFileName(), "SoundState"); }
// Writes a real boolean, so a switch that was stored as text changes form at its first write.
void PlayerData::SetSoundState(bool on) { SetProperty("SoundState", on); }
bool PlayerData::GetMusicState() { return LooseBool(GetProperty("MusicState"), DataFileName(), "MusicState"); }
void PlayerData::SetMusicState(bool on) { SetProperty("MusicState", on); }
float PlayerData::GetSoundVolume() { return ReadFloat("SoundVolume"); }
// The volume is stored as given, with no clamping to a range.
void PlayerData::SetSoundVolume(float volume) { SetProperty("SoundVolume", engine::json::FromFloat(volume)); }
float PlayerData::GetMusicVolume() { return ReadFloat("MusicVolume"); }
void PlayerData::SetMusicVolume(float volume) { SetProperty("MusicVolume", engine::json::FromFloat(volume)); }

// ---- timed activities ----

void PlayerData::SetLastTurnplateDate() { SetProperty("LastTurnplateDate", engine::Clock::Now().ToIso()); }
std::optional<engine::DateTime> PlayerData::GetLastTurnplateDate() { return ReadDate("LastTurnplateDate"); }
// The key differs from the method name: the value lives under TurnplateRecoverTick, and the getter
// below has to use the same key. The count is written as decimal text for ReadTicks.
void PlayerData::SetLastTurnplateRecoverLT(std::int64_t ticks) { SetProperty("TurnplateRecoverTick", std::to_string(ticks)); }
std::int64_t PlayerData::GetLastTurnplateRecoverLT() { return ReadTicks("TurnplateRecoverTick"); }
// Holds a plain count given by the caller; the date and the recovery ticks are separate values and
// are not touched.
void PlayerData::SetUseTurnplateTime(int times) { SetProperty("UseTurnplateTime", times); }
int PlayerData::GetUseTurnplateTime() { return ReadInt("UseTurnplateTime"); }
// Stamps the moment of the call, so it belongs right at the event it records.
void PlayerData::SetLastSmashDate() { SetProperty("LastSmashDate", engine::Clock::Now().ToIso()); }
std::optional<engine::DateTime> PlayerData::GetLastSmashDate() { return ReadDate("LastSmashDate"); }
void PlayerData::SetLastSmashRecoverLT(std::int64_t ticks) { SetProperty("SmashRecoverTick", std::to_string(ticks)); }
// Gives 0 when nothing is stored, which callers cannot tell from a stored 0.
std::int64_t PlayerData::GetLastSmashRecoverLT() { return ReadTicks("SmashRecoverTick"); }
void PlayerData::SetUseSmashTime(int times) { SetProperty("UseSmashTime", times); }
int PlayerData::GetUseSmashTime() { return ReadInt("UseSmashTime"); }

// ---- other activities ----

bool PlayerData::GetLuckyNumbersOneState() { return ReadBool("LuckyNumbersActivity", "NumberOneState"); }
// The four flags in this group are independent: setting the ones for one, six and eight does not
// set the combined flag.
void PlayerData::SetLuckyNumbersOneState(bool taken) { SetProperty("LuckyNumbersActivity", "NumberOneState", taken); }
bool PlayerData::GetLuckyNumbersSixState() { return ReadBool("LuckyNumbersActivity", "NumberSixState"); }
void PlayerData::SetLuckyNumbersSixState(bool taken) { SetProperty("LuckyNumbersActivity", "NumberSixState", taken); }
bool PlayerData::GetLuckyNumbersEightState() { return ReadBool("LuckyNumbersActivity", "NumberEightState"); }
void PlayerData::SetLuckyNumbersEightState(bool taken) { SetProperty("LuckyNumbersActivity", "NumberEightState", taken); }
bool PlayerData::GetLuckyNumbersOneSixEightState() { return ReadBool("LuckyNumbersActivity", "NumberOneSixEightState"); }
void PlayerData::SetLuckyNumbersOneSixEightState(bool taken) {
    SetProperty("LuckyNumbersActivity", "NumberOneSixEightState", taken);
}

bool PlayerData::GetGamePlayingActivityInit() { return ReadBool("GamePlayingActivity", "Init"); }
void PlayerData::SetGamePlayingActivityInit(bool value) { SetProperty("GamePlayingActivity", "Init", value); }
int PlayerData::GetGamePlayingActivityScore() { return ReadInt("GamePlayingActivity", "Score"); }
// Score, stage and the flags of this activity are separate values. Changing the stage does not
// reset the score, so starting over means writing each of them.
void PlayerData::SetGamePlayingActivityScore(int score) { SetProperty("GamePlayingActivity", "Score", score); }
int PlayerData::GetGamePlayingActivityStage() { return ReadInt("GamePlayingActivity", "Stage"); }
void PlayerData::SetGamePlayingActivityStage(int stage) { SetProperty("GamePlayingActivity", "Stage", stage); }
bool PlayerData::GetGamePlayingActivityAchievie() { return ReadBool("GamePlayingActivity", "Achievie"); }
void PlayerData::SetGamePlayingActivityAchievie(bool value) { SetProperty("GamePlayingActivity", "Achievie", value); }
bool PlayerData::GetGamePlayingActivityAllAchievie() { return ReadBool("GamePlayingActivity", "AllAchievie"); }
void PlayerData::SetGamePlayingActivityAllAchievie(bool value) {
    SetProperty("GamePlayingActivity", "AllAchievie", value);
}

bool PlayerData::GetClearanceRedInit() { return ReadBool("ClearanceRedPaper", "IsInit"); }
void PlayerData::SetClearanceRedInit(bool value) { SetProperty("ClearanceRedPaper", "IsInit", value); }
PlayerData::IntList PlayerData::GetClearanceRedIds() { return ReadIntList("ClearanceRedPaper", "Ids"); }
// The three lists of this group are written one by one and nothing here keeps their lengths equal.
// A caller that replaces the ids has to replace State and AlreadyIsGet to match.
void PlayerData::SetClearanceRedIds(const IntList& ids) { WriteIntList("ClearanceRedPaper", "Ids", ids); }
PlayerData::IntList PlayerData::GetClearanceRedState() { return ReadIntList("ClearanceRedPaper", "State"); }
void PlayerData::SetClearanceRedState(const IntList& states) { WriteIntList("ClearanceRedPaper", "State", states); }

int PlayerData::GetClearanceRedState(int index) {
    // Passes its own message so that the log names the accessor that got the bad index.
    return ElementOf("ClearanceRedPaper", "State", index, "GetClearanceRedState index is error").value_or(0);
}

void PlayerData::SetClearanceRedState(int index, int value) {
    // Nothing is written when the index is outside the list, so the list has to be stored in full
    // before single elements can be set.
    if (IntList list = WithElement("ClearanceRedPaper", "State", index, value, "SetClearanceRedState index is error"))
        SetClearanceRedState(list);
}

PlayerData::IntList PlayerData::GetClearanceRedAlreadyIsGet() { return ReadIntList("ClearanceRedPaper", "AlreadyIsGet"); }

void PlayerData::SetClearanceRedAlreadyIsGet(const IntList& values) {
    // Unlike the achievement list of the same inner name, this one has no callback to run.
    WriteIntList("ClearanceRedPaper", "AlreadyIsGet", values);
}

int PlayerData::GetClearanceRedAlreadyIsGet(int index) {
    return ElementOf("ClearanceRedPaper", "AlreadyIsGet", index, "GetClearanceRedAlreadyIsGet index is error")
        .value_or(0);
}

void PlayerData::SetClearanceRedAlreadyIsGet(int index, int value) {
    if (IntList list = WithElement("ClearanceRedPaper", "AlreadyIsGet", index, value,
                                   "SetClearanceRedAlreadyIsGet index is error"))
        SetClearanceRedAlreadyIsGet(list);
}

float PlayerData::GetHuaFeiAmount() { return ReadFloat("HuaFeiAmount"); }
// Writes this amount alone; the historic amount is a value of its own and has to be updated by the
// caller.
void PlayerData::SetHuaFeiAmount(float amount) { SetProperty("HuaFeiAmount", engine::json::FromFloat(amount)); }
float PlayerData::GetHistoricHuaFeiAmount() { return ReadFloat("HistoricHuaFeiAmount"); }
void PlayerData::SetHistoricHuaFeiAmount(float amount) {
    SetProperty("HistoricHuaFeiAmount", engine::json::FromFloat(amount));
}
std::string PlayerData::GetPhoneNumber() { return ReadString("PhoneNumber"); }
// Kept as text, so leading zeros and a plus sign survive. The view is copied into a string of its
// own for the store.
void PlayerData::SetPhoneNumber(std::string_view number) { SetProperty("PhoneNumber", std::string(number)); }

bool PlayerData::GetPlayBreathingEffectState() { return ReadBool("PlayBreathingEffect"); }
// Remembers the choice only; applying it is left to the caller. With nothing stored the switch
// reads as off.
void PlayerData::SetPlayBreathingEffectState(bool on) { SetProperty("PlayBreathingEffect", on); }
bool PlayerData::GetPlayFingerGuideState() { return ReadBool("PlayFingerGuide"); }
void PlayerData::SetPlayFingerGuideState(bool on) { SetProperty("PlayFingerGuide", on); }

}  // namespace zk
