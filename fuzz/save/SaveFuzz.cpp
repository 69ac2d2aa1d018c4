// A hostile disk under the player record. The input is one flag byte, then the save's bytes, a NUL,
// and the backup's bytes. Flags: 1 a save is on disk, 2 its bytes are plain JSON to encipher first,
// 4 a backup is on disk, 8 the same for the backup; the high four bits pick the indices the indexed
// getters are asked for. Whatever is on disk, the record loads, every getter answers, a save
// succeeds, and the next start loads exactly what was saved from the save itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DeviceId.h"
#include "engine/storage/Settings.h"
#include "foundation/DesCode.h"
#include "foundation/SingletonBase.h"
#include "player/PlayerData.h"

namespace {

std::filesystem::path dataDir;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_save: %s\n", what.c_str());
    std::abort();
}

void RemoveDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

// Only the record's own files go between inputs; the settings (and the key in them) stay.
void RemoveRecordFiles() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
        if (entry.path().filename().string().rfind("PlayerData", 0) == 0) std::filesystem::remove_all(entry.path(), ec);
    }
}

void Place(const std::string& name, std::string_view bytes, bool encipher) {
    std::string text(bytes);
    if (encipher) {
        const auto line = zk::DesCode::EncryptDES(text, zk::DesCode::PassWord());
        if (!line) return;
        text = *line + "\n";
    }
    std::ofstream(dataDir / name, std::ios::binary | std::ios::trunc) << text;
}

zk::PlayerData& Start() {
    zk::SingletonRegistry::ResetAll();
    zk::PlayerData::Achievements() = {};
    return zk::PlayerData::Instance();
}

template <typename T>
void Use(const T& value) {
    // Reading the value keeps the call from being dropped and lets the sanitizers see it.
    volatile std::size_t sink = sizeof(value);
    (void)sink;
}

void AskEveryGetter(zk::PlayerData& p, int a, int b) {
    for (int t = -1; t <= 20; ++t) Use(p.GetItemNum(static_cast<zk::ItemType>(t)));
    for (std::string_view name : {"Coin", "Jewel", "Score", "", "coin", "Nothing"}) Use(p.GetItemNum(name));
    Use(p.GetSelectedModel());
    Use(p.GetModelState());
    Use(p.GetSelectModelIsTestDrive());
    Use(p.GetStrengthRecoverLT());
    Use(p.GetFreeRebornTimes());
    Use(p.GetGameMode());
    Use(p.GetSelectedLevel());
    Use(p.GetCurrentChallengeLevel());
    Use(p.GetLevelStarState());
    Use(p.GetLevelStarState(a));
    Use(p.GetLevelStarState(b));
    Use(p.GetLevelMissionState());
    Use(p.GetLevelMissionState(a, b));
    Use(p.GetLevelMissionState(b, a));
    Use(p.GetLevePlayCount());
    Use(p.GetEachLevelFailCount());
    Use(p.GetNewPlayerState());
    for (int g = -1; g <= 20; ++g) Use(p.GetUIGuideState(static_cast<zk::UIGuideType>(g)));
    Use(p.GetIsUIGuideEnd());
    Use(p.GetSignInTimes());
    Use(p.GetLastSignInDate());
    Use(p.GetAchievementIds());
    Use(p.GetAchievementCurrentNum());
    Use(p.GetAchievementState());
    Use(p.GetAchievementAreadyIsGet());
    Use(p.GetDailMissionCurMissionId());
    Use(p.GetDailyMissionCurNum());
    Use(p.GetDailyMissionState());
    Use(p.GetDailyMissionDateTime());
    for (int i : {a, b}) {
        Use(p.GetAchievementCurrentNum(i));
        Use(p.GetAchievementState(i));
        Use(p.GetAchievementAreadyIsGet(i));
        Use(p.GetDailyMissionState(i));
        Use(p.GetClearanceRedState(i));
        Use(p.GetClearanceRedAlreadyIsGet(i));
    }
    Use(p.GetSoundState());
    Use(p.GetMusicState());
    Use(p.GetSoundVolume());
    Use(p.GetMusicVolume());
    Use(p.GetLastTurnplateDate());
    Use(p.GetLastTurnplateRecoverLT());
    Use(p.GetUseTurnplateTime());
    Use(p.GetLastSmashDate());
    Use(p.GetLastSmashRecoverLT());
    Use(p.GetUseSmashTime());
    Use(p.GetLuckyNumbersOneState());
    Use(p.GetLuckyNumbersSixState());
    Use(p.GetLuckyNumbersEightState());
    Use(p.GetLuckyNumbersOneSixEightState());
    Use(p.GetGamePlayingActivityInit());
    Use(p.GetGamePlayingActivityScore());
    Use(p.GetGamePlayingActivityStage());
    Use(p.GetGamePlayingActivityAchievie());
    Use(p.GetGamePlayingActivityAllAchievie());
    Use(p.GetClearanceRedInit());
    Use(p.GetClearanceRedIds());
    Use(p.GetClearanceRedState());
    Use(p.GetClearanceRedAlreadyIsGet());
    Use(p.GetHuaFeiAmount());
    Use(p.GetHistoricHuaFeiAmount());
    Use(p.GetPhoneNumber());
    Use(p.GetPlayBreathingEffectState());
    Use(p.GetPlayFingerGuideState());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    char folder[] = "/tmp/zk-fuzz-save-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    dataDir = folder;
    std::atexit(RemoveDataDir);
    std::ofstream(dataDir / "machine-id") << "00112233445566778899aabbccddeeff\n";
    engine::DeviceId::SetMachineIdFile(dataDir / "machine-id");
    engine::Resources::SetRoot(ZK_SOURCE_ASSETS);
    if (!engine::DataFolder::Set(dataDir)) std::abort();
    engine::Settings::ReloadInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned flags = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string_view save = rest.substr(0, nul);
    const std::string_view backup = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

    RemoveRecordFiles();
    if (flags & 1) Place("PlayerData", save, flags & 2);
    if (flags & 4) Place(zk::SavedRecord::BackupName("PlayerData"), backup, flags & 8);

    zk::PlayerData& first = Start();
    const int a = static_cast<int>(flags >> 4) - 2;
    AskEveryGetter(first, a, a * 7 + 100);
    if (!first.SaveData()) Fail("a save after loading failed");
    const std::string saved = engine::json::Write(first.LiveData());

    zk::PlayerData& second = Start();
    if (second.Source() != zk::SavedRecord::LoadSource::Save) Fail("what was just saved did not load from the save");
    const std::string loaded = engine::json::Write(second.LiveData());
    if (loaded != saved) Fail("the record changed across a save and a start:\n" + saved + "\n" + loaded);
    AskEveryGetter(second, a, -a);
    return 0;
}
