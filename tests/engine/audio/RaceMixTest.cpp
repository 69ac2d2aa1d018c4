// One second of a busy race through the mixer, with every clip as the game ships it: music, the
// engine and drift loops, and crashes, explosions, power-ups and a coin run on top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/RecipeFolder.h"
#include "engine/audio/Synth.h"

namespace engine::audio {
namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 441;   // 10 ms, about what a device asks for at a time

TEST(RaceMix, ABusySecondAtDefaultVolumesStaysInsideFullScaleWithoutAJump) {
    std::map<std::string, std::shared_ptr<const Clip>> clips;
    for (const auto& [name, recipe] : LoadRecipeFolder(std::filesystem::path(ZK_SOURCE_ASSETS) / "Audio"))
        clips[name] = std::make_shared<Clip>(Synthesise(recipe, kRate));
    struct Cue { int block; const char* name; };
    const std::vector<Cue> cues = {
        {0, "CountDown"}, {0, "StartGo"}, {10, "Get0"}, {15, "CarCrash"}, {15, "CarCrash"}, {15, "CarCrash"},
        {20, "Get1"}, {25, "Explosion"}, {25, "MissileExplode"}, {30, "Get2"}, {30, "SpeedUp"}, {35, "Bang"},
        {40, "Get3"}, {40, "Lighting"}, {45, "ShieldBroken"}, {50, "Get4"}, {50, "CarCrashFly"}, {55, "Bomb"},
        {60, "Get5"}, {60, "FireBall"}, {65, "ShellHit"}, {70, "Get6"}, {70, "HitBomb"}, {75, "Explosion"},
        {80, "Get7"}, {80, "GetPower0"}, {85, "FlyMale"}, {90, "Get8"}, {90, "CashMachine"}, {95, "ShapeShift"}};
    for (const Cue& cue : cues) ASSERT_TRUE(clips.count(cue.name)) << cue.name;

    Mixer mixer(kRate);
    std::uint32_t id = 1;
    mixer.Start(id++, clips.at("GameBackground"), Category::Music, true, 1.0f);
    mixer.Start(id++, clips.at("Engine_High"), Category::Sound, true, 1.0f);
    mixer.Start(id++, clips.at("Drifting"), Category::Sound, true, 1.0f);
    std::vector<float> out(2 * kBlock);
    std::vector<std::uint32_t> ended;
    float peak = 0.0f, largestStep = 0.0f, previous = 0.0f;
    int pastKnee = 0, samples = 0;
    std::size_t next = 0;
    for (int block = 0; block < 100; ++block) {
        for (; next < cues.size() && cues[next].block == block; ++next)
            mixer.Start(id++, clips.at(cues[next].name), Category::Sound, false, 1.0f);
        mixer.Render(out.data(), kBlock, ended);
        for (int k = 0; k < kBlock; ++k) {
            const float left = out[2 * k];
            ASSERT_TRUE(std::isfinite(left));
            EXPECT_EQ(left, out[2 * k + 1]);
            peak = std::max(peak, std::fabs(left));
            largestStep = std::max(largestStep, std::fabs(left - previous));
            if (std::fabs(left) > 0.75f) ++pastKnee;
            previous = left;
            ++samples;
        }
    }
    EXPECT_LE(peak, 1.0f);
    // The limiter keeps the mix in the clean range; only its short attack may reach the soft clip.
    EXPECT_LT(pastKnee, samples / 1000) << pastKnee << " samples past the knee";
    EXPECT_LT(largestStep, 0.5f) << "no block edge or gain change jumps";
    RecordProperty("peak", std::to_string(peak));
}

}  // namespace
}  // namespace engine::audio
