// Start-up synthesis of every shipped recipe, and the mixing cost of a busy second of sound.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/RecipeFolder.h"
#include "engine/audio/Synth.h"

namespace {

using namespace engine::audio;

// ZK_SOURCE_ASSETS is a path fixed when the program is built, so the benchmarks find the recipes
// from any working directory.
const std::filesystem::path kFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Audio";

void BM_SynthesiseAllRecipes(benchmark::State& state) {
    // Loaded before the timed loop, so reading and parsing the files stays out of the synthesis
    // figure.
    const auto recipes = LoadRecipeFolder(kFolder);
    const int rate = static_cast<int>(state.range(0));
    std::size_t samples = 0;
    for (auto _ : state) {
        // Restarted in each iteration so that the counter below gives the audio of one pass,
        // however many passes were timed.
        samples = 0;
        for (const auto& [name, recipe] : recipes) {
            Clip clip = Synthesise(recipe, rate);
            samples += clip.samples.size();
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    state.counters["recipes"] = static_cast<double>(recipes.size());
    state.counters["seconds_of_audio"] = static_cast<double>(samples) / rate;
}
// Each Arg is a separate run and reaches the function as state.range(0), the sample rate in Hz.
BENCHMARK(BM_SynthesiseAllRecipes)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

// What start-up pays: read, parse and synthesise every recipe into a null-backed system.
void BM_AudioSystemLoadRecipes(benchmark::State& state) {
    for (auto _ : state) {
        // A new system for each iteration, so none starts with recipes from the one before.
        // Building and destroying it is part of the measured time.
        AudioSystem audio(std::make_unique<NullBackend>(48000));
        audio.SetSoundCacheFolder({});  // synthesis itself, not a cache load
        benchmark::DoNotOptimize(audio.LoadRecipes(kFolder));
    }
}
// Real time is the wait a player would see; the default is the CPU time of the benchmark's own
// thread, which leaves out work done on others.
BENCHMARK(BM_AudioSystemLoadRecipes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadRecipeFolder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LoadRecipeFolder(kFolder));
}
BENCHMARK(BM_LoadRecipeFolder)->Unit(benchmark::kMillisecond);

// One second at 48 kHz in device-sized blocks, 16 voices: a busy race moment.
void BM_MixOneSecondOf16Voices(benchmark::State& state) {
    constexpr int kRate = 48000;
    constexpr int kBlock = 1024;
    auto clip = std::make_shared<Clip>();
    clip->sampleRate = kRate;
    clip->samples.resize(kRate);
    // A repeatable pattern with no random source, from -0.25 to just under 0.25. For i = 1, 7919 %
    // 2000 is 1919, which gives 0.47975 - 0.25 = 0.22975.
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = ((i * 7919) % 2000) / 4000.0f - 0.25f;
    Mixer mixer(kRate);
    for (std::uint32_t id = 1; id <= 16; ++id) {
        // Ids 4, 8, 12 and 16 play as music and the other twelve as sounds, all sharing one clip.
        mixer.Start(id, clip, id % 4 ? Category::Sound : Category::Music, true, 0.5f);
    }
    std::vector<float> out(2 * kBlock);
    std::vector<std::uint32_t> ended;
    for (auto _ : state) {
        // 48000 is not a multiple of 1024, so the loop renders 47 whole blocks, 48128 frames,
        // slightly more than a second.
        for (int done = 0; done < kRate; done += kBlock) {
            mixer.Render(out.data(), kBlock, ended);
            benchmark::DoNotOptimize(out.data());
        }
    }
}
BENCHMARK(BM_MixOneSecondOf16Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
