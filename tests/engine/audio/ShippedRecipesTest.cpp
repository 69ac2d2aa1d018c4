// The recipes shipped in assets/Audio: every id the game plays exists, parses and makes sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecipeFolder.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(ZK_SOURCE_ASSETS) / "Audio";

// Every id the game asks the mixer for: the sound and music names, the ladder steps and the voice
// variants.
std::vector<std::string> PlayedIds() {
    // Ids are matched exactly against recipe file names, so odd spellings such as "UpgredeUi" must
    // stay as they are unless the recipe is renamed with them.
    std::vector<std::string> ids = {
        "ButtonClick", "CloseBtClick", "ZephonDeath", "UpgredeUi", "UpgradeJijia", "UpgredeMidLevel",
        "UpgredeMaxLevel", "CashMachine", "CoinCollision", "Lose", "Star", "WinCheer", "Win", "Get",
        "GetPower", "GetCoin", "GetScore", "Bang", "Fly", "Magnet", "Shield", "ShieldBroken", "Jump",
        "SecondJump", "Exert", "Transmit", "CompleteLevel", "CountDown", "StartGo", "Bomb", "ChangeRobot",
        "Engine_High", "Engine_Limiter", "Engine_Middle", "Null", "Explosion", "Fuelout", "IndoorDoctor",
        "HitBomb", "Warming", "Shooting", "LeftFoot", "RightFoot", "FlyBoost", "GetExp", "MissileExplode",
        "SpeedUp", "CuttleFish", "FireBall", "Mushroom", "BananaSlip", "ShellShoot", "ShellHit",
        "ShapeShift", "CarCrash", "CarCrashFly", "Lighting", "Drifting", "Stun", "LastLap", "CommonGift",
        "UIBackground", "GameBackground"};
    // Five names in four forms give 20 ids; "Zephon%Show" with "Blaze" becomes "ZephonBlazeShow".
    // Each form must contain a '%', because replace throws when find comes back empty-handed.
    for (const char* hero : {"Blaze", "Tide", "Volt", "Frost", "Nova"}) {
        for (const char* form : {"Zephon%", "Zephon%Show", "Skill%", "Change%"}) {
            std::string id = form;
            id.replace(id.find('%'), 1, hero);
            ids.push_back(id);
        }
    }
    for (const char* hero : {"Quartz", "Echo", "Ridge"}) ids.push_back(std::string("Zephon") + hero);
    // Both ends are included, so this adds 15 ids, Get0 to Get14. LaddersClimb below uses the same
    // last numbers and has to change with these.
    for (int n = 0; n <= 14; ++n) ids.push_back("Get" + std::to_string(n));
    for (int n = 0; n <= 5; ++n) ids.push_back("GetPower" + std::to_string(n));
    for (const char* v : {"Fly", "SecondJump", "Exert"}) {
        ids.push_back(std::string(v) + "Male");
        ids.push_back(std::string(v) + "Female");
    }
    return ids;
}

// Loads the folder once for the whole suite and shares the result, since every test here only
// reads it. The log lines from loading are kept as well, so that AllParse can report them after
// the capture has gone.
class ShippedRecipes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture has to exist before the load, and its lines are copied out because it ends
        // with this function.
        LogCapture log;
        recipes_ = new std::map<std::string, Recipe>(LoadRecipeFolder(kFolder));
        problems_ = new std::vector<std::string>(log.Lines());
    }
    static void TearDownTestSuite() {
        delete recipes_;
        delete problems_;
    }
    // Static because SetUpTestSuite runs before any fixture object exists.
    static std::map<std::string, Recipe>* recipes_;
    static std::vector<std::string>* problems_;
};
std::map<std::string, Recipe>* ShippedRecipes::recipes_ = nullptr;
std::vector<std::string>* ShippedRecipes::problems_ = nullptr;

TEST_F(ShippedRecipes, AllParse) {
    // Each logged line becomes a failure of its own, so one run lists every bad recipe.
    for (const std::string& line : *problems_) ADD_FAILURE() << line;
}

TEST_F(ShippedRecipes, EveryPlayedIdHasOne) {
    for (const std::string& id : PlayedIds()) EXPECT_TRUE(recipes_->count(id)) << id;
}

TEST_F(ShippedRecipes, EachMakesAnAudibleCleanClip) {
    for (const auto& [name, recipe] : *recipes_) {
        Clip clip = Synthesise(recipe, 44100);
        float peak = 0.0f;
        // A double keeps the sum accurate over the many samples of a long clip.
        double sum = 0.0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::fabs(s));
            sum += s;
        }
        EXPECT_LE(peak, 0.98f + 1e-6f) << name;
        // The mean of the samples should be near zero, because a constant offset uses up headroom
        // without being heard.
        EXPECT_LT(std::fabs(sum / static_cast<double>(clip.samples.size())), 0.05) << name << " has a DC offset";
        if (name == "Null") {
            EXPECT_EQ(peak, 0.0f);   // the placeholder id is meant to be silent
            // Skips the minimum level, which a silent clip could not meet.
            continue;
        }
        EXPECT_GT(peak, 0.05f) << name;
        if (!recipe.loop) {
            EXPECT_LT(clip.Seconds(), 3.0) << name << " is long for a sound effect";
        }
    }
}

TEST_F(ShippedRecipes, EveryLoopJoinsWithoutAClick) {
    for (const auto& [name, recipe] : *recipes_) {
        if (!recipe.loop) continue;
        Clip clip = Synthesise(recipe, 44100);
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) {
            // The largest step inside the clip becomes the limit for the step from its last sample
            // back to its first, so the limit suits both smooth and rough sounds.
            largestStep = std::max(largestStep, std::fabs(clip.samples[i] - clip.samples[i - 1]));
        }
        EXPECT_LE(std::fabs(clip.samples.front() - clip.samples.back()), largestStep) << name;
    }
}

TEST_F(ShippedRecipes, OneShotsStartAndEndAtRest) {
    // A clip that starts or stops away from zero clicks on every play.
    for (const auto& [name, recipe] : *recipes_) {
        if (recipe.loop) continue;
        Clip clip = Synthesise(recipe, 44100);
        // 0.005 is about 46 dB below full scale.
        EXPECT_LE(std::fabs(clip.samples.front()), 0.005f) << name;
        EXPECT_LE(std::fabs(clip.samples.back()), 0.005f) << name;
    }
}

// Level of the loudest tenth of a second, in dB below full scale.
double LoudestDecibels(const Clip& clip) {
    // 4410 samples are 0.1 s at the 44100 Hz these tests render at. A shorter clip is averaged
    // over its own length, so it is not marked down for silence it does not contain.
    const std::size_t window = std::min<std::size_t>(clip.samples.size(), 4410);
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        sum += clip.samples[i] * clip.samples[i];
        // Keeps a running sum by dropping the sample that leaves the window: at i = 4410, sample 0
        // goes out and the sum covers 1 to 4410. This avoids adding up the whole window again at
        // each position.
        if (i >= window) sum -= clip.samples[i - window] * clip.samples[i - window];
        loudest = std::max(loudest, sum);
    }
    // The factor is 10, not 20, because the mean is of squared samples: a steady level of 0.1 has
    // a mean square of 0.01, which is -20 dB. The added 1e-12 keeps the logarithm finite for
    // silence, which comes out at -120 dB.
    return 10.0 * std::log10(loudest / static_cast<double>(window) + 1e-12);
}

TEST_F(ShippedRecipes, LoudnessIsRoughlyEvenAcrossClips) {
    for (const auto& [name, recipe] : *recipes_) {
        if (name == "Null") continue;
        const double level = LoudestDecibels(Synthesise(recipe, 44100));
        // As RMS levels the limits are about 0.03 and 0.2 of full scale.
        EXPECT_GE(level, -30.0) << name << " is too quiet to hear over a race";
        EXPECT_LE(level, -14.0) << name << " stands out over the others";
    }
}

TEST_F(ShippedRecipes, OnlyLoopsAreLoops) {
    std::set<std::string> loops = {"Engine_High", "Engine_Limiter", "Engine_Middle", "Drifting", "UIBackground",
                                   "GameBackground"};
    // Checks both directions: a loop that is not listed fails, and so does a listed recipe that
    // does not loop.
    for (const auto& [name, recipe] : *recipes_) EXPECT_EQ(recipe.loop, loops.count(name) > 0) << name;
}

TEST_F(ShippedRecipes, LaddersClimb) {
    // Pitch relative to step 0, worked out from step and scale alone: 7 steps in major are 12
    // semitones, a ratio of 2. The base frequency of the recipe plays no part.
    auto firstPitch = [](const Recipe& r) { return std::exp2(StepSemitones(r.step, r.scale) / 12.0); };
    for (auto [prefix, last] : {std::pair{"Get", 14}, std::pair{"GetPower", 5}}) {
        // Starting from 0 lets the first rung pass, since its ratio is above zero.
        double previous = 0.0;
        for (int n = 0; n <= last; ++n) {
            std::string id = prefix + std::to_string(n);
            ASSERT_TRUE(recipes_->count(id)) << id;
            double pitch = firstPitch(recipes_->at(id));
            EXPECT_GT(pitch, previous) << id;
            previous = pitch;
        }
    }
}

TEST(AudioSystemRecipes, LoadsTheShippedFolderIntoClips) {
    AudioSystem audio(std::make_unique<NullBackend>());
    int loaded = audio.LoadRecipes(kFolder);
    // The count returned by the load must match the clips held, so no recipe is counted without
    // leaving a clip.
    EXPECT_EQ(static_cast<std::size_t>(loaded), audio.ClipNames().size());
    EXPECT_TRUE(audio.HasClip("ButtonClick"));
    EXPECT_TRUE(audio.FindClip("GameBackground")->loops);
    // Synthesis is spread over threads; each clip must still land under its own name.
    for (const auto& [name, recipe] : LoadRecipeFolder(kFolder)) {
        auto clip = audio.FindClip(name);
        ASSERT_TRUE(clip) << name;
        // Exact equality works because noise is seeded from the recipe. The clip to compare with
        // has to be rendered at the audio system's own rate.
        EXPECT_EQ(clip->samples, Synthesise(recipe, audio.SampleRate()).samples) << name;
        EXPECT_EQ(clip->loops, recipe.loop) << name;
    }
    Handle music = audio.PlayMusic("GameBackground");
    for (int i = 0; i < 3000; ++i) audio.Update(1.0f / 30.0f);   // 100 s: many times round the loop
    // A clip that did not loop would have ended long before this.
    EXPECT_TRUE(audio.IsPlaying(music));
}

}  // namespace
}  // namespace engine::audio
