// Cost of saving the whole player record and of loading it from disk (decipher + parse).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "foundation/ConvertTool.h"
#include "foundation/SingletonBase.h"
#include "player/PlayerData.h"

namespace {

// A record as a player deep into the game has it: long per-level lists and every object filled.
struct FullRecordFolder {
    std::filesystem::path dir;

    FullRecordFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zk-bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer it is given, hence the writable string; dir
        // takes its own copy of the finished name.
        dir = mkdtemp(pattern.data());
        engine::Log::SetEnabled(false);
        // The order matters: the folder is switched first, then Settings and the singletons are
        // renewed, and only then is PlayerData fetched. Fetched earlier, p would refer to an
        // instance that ResetAll discards.
        engine::DataFolder::Set(dir);
        engine::Settings::ReloadInstance();
        zk::SingletonRegistry::ResetAll();
        zk::PlayerData& p = zk::PlayerData::Instance();
        std::vector<int> stars, counts;
        std::vector<std::string> missions;
        for (int level = 1; level <= 100; ++level) {
            // Stars cycle through 1, 2, 3, 0, so level 4 has none and level 100 has none either.
            stars.push_back(level % 4);
            counts.push_back(level * 3);
            missions.push_back("1*2*3");
        }
        p.SetLevelStarState(stars);
        p.SetProperty("LevelCount", zk::ConvertTool::AnyTypeArrayToString(counts, "|"));
        p.SetLevelMissionState(missions);
        p.SetAchievementIds(std::vector<int>(12, 1));
        p.SetAchievementCurrentNum(std::vector<float>(12, 12.5f));
        // Item values 1 to 19 get 1000 to 19000, so each holds a different number.
        for (int value = 1; value <= 19; ++value) p.SetItemNum(static_cast<zk::ItemType>(value), value * 1000);
        // Saved here so that the load benchmark finds a record to read.
        p.SaveData();
    }
    // The singletons and Settings are renewed while the temporary folder is still set, and the
    // folder is deleted last. The error_code form of remove_all reports a failed delete without
    // throwing, which would end the program in a destructor.
    ~FullRecordFolder() {
        zk::SingletonRegistry::ResetAll();
        engine::Settings::ReloadInstance();
        engine::DataFolder::Clear();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SaveData(benchmark::State& state) {
    FullRecordFolder folder;
    // Fetched after the folder is built, because its constructor resets the singletons.
    zk::PlayerData& p = zk::PlayerData::Instance();
    int coins = 0;
    for (auto _ : state) {
        p.SetItemNum(zk::ItemType::Coin, ++coins);  // a real change, so the backup turns over too
        benchmark::DoNotOptimize(p.SaveData());
    }
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

void BM_LoadFromDisk(benchmark::State& state) {
    FullRecordFolder folder;
    for (auto _ : state) {
        // Dropping the singletons makes the next Instance() call build PlayerData anew; without
        // it, later iterations would only read a field already in memory. The reset itself is
        // timed too.
        zk::SingletonRegistry::ResetAll();
        benchmark::DoNotOptimize(zk::PlayerData::Instance().GetSelectedLevel());
    }
}
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
