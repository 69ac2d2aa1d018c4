// Start-up's sound clips: every shipped recipe synthesised into an empty sound cache (the first
// start on a machine), then loaded from a full one (every start after).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"

namespace {

using namespace engine::audio;
namespace fs = std::filesystem;

const fs::path kFolder = fs::path(ZK_SOURCE_ASSETS) / "Audio";
constexpr int kRate = 48000;

// mkdtemp fills in the XXXXXX in place, so pattern holds the real folder name on return. If the
// folder can't be made, the result is an empty path.
fs::path MakeCacheFolder() {
    std::string pattern = (fs::temp_directory_path() / "zk-bench-sounds-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Each call builds a new AudioSystem, so no clip stays in memory from the call before and only the
// cache folder carries over. That folder is set before LoadRecipes runs.
int Load(const fs::path& cache) {
    AudioSystem audio(std::make_unique<NullBackend>(kRate));
    audio.SetSoundCacheFolder(cache);
    return audio.LoadRecipes(kFolder);
}

void BM_LoadRecipesColdCache(benchmark::State& state) {
    const fs::path cache = MakeCacheFolder();
    for (auto _ : state) {
        state.PauseTiming();
        // Deleting the cache is kept out of the timing; without it, only the first iteration would
        // start cold.
        fs::remove_all(cache / "sounds");
        state.ResumeTiming();
        benchmark::DoNotOptimize(Load(cache / "sounds"));
    }
    fs::remove_all(cache);
}
// Wall-clock time also counts waiting for the disk, which processor time would leave out.
BENCHMARK(BM_LoadRecipesColdCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadRecipesWarmCache(benchmark::State& state) {
    const fs::path cache = MakeCacheFolder();
    // This untimed load fills the cache that the timed ones read.
    Load(cache / "sounds");
    for (auto _ : state) benchmark::DoNotOptimize(Load(cache / "sounds"));
    fs::remove_all(cache);
}
BENCHMARK(BM_LoadRecipesWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadRecipesNoCache(benchmark::State& state) {
    // Load gets an empty path here, so no temporary folder is made or removed.
    for (auto _ : state) benchmark::DoNotOptimize(Load({}));
}
BENCHMARK(BM_LoadRecipesNoCache)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
