/*
 * Checks that clips loaded through the on-disk sound cache equal freshly synthesised ones, and
 * that a cached file is used only when it is intact and carries the key of the current recipe. The
 * fixture keeps a recipe folder and a cache folder, and each Start() builds a new AudioSystem over
 * both, so what one start writes the next can read. The cache cases mostly fill the folder with
 * one start, alter a recipe or a cached file, then start again and count log lines to tell hits
 * from rebuilds. The last tests call the WAV coding, the folder lookup and the key function
 * directly, with no AudioSystem.
 */
#include "engine/audio/SoundCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipWav.h"
#include "engine/audio/RecipeFolder.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace engine::audio {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 8000;

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// written out before the next one reads it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A one-shot with noise, a loop, and a recipe built on another: the shapes the shipped folder has.
class SoundCacheFixture : public ::testing::Test {
protected:
    // Get2 has no tones of its own and depends on Get through "base", so an edit to Get has to
    // reach two clips.
    void SetUp() override {
        Write(recipes.Path() / "Hit.json",
              R"({"volume": 0.6, "tones": [{"wave": "noise", "frequency": 3000, "duration": 0.05}]})");
        Write(recipes.Path() / "Hum.json",
              R"({"loop": true, "length": 0.25, "tones": [{"wave": "saw", "frequency": 110}]})");
        Write(recipes.Path() / "Get.json", R"({"tones": [{"wave": "square", "frequency": 440, "duration": 0.1}]})");
        Write(recipes.Path() / "Get2.json", R"({"base": "Get", "step": 2})");
    }

    // Loads into a fresh system, as a new start of the game would.
    std::unique_ptr<AudioSystem> Start(int rate = kRate) {
        auto audio = std::make_unique<AudioSystem>(std::make_unique<NullBackend>(rate));
        // The folder has to be set before LoadRecipes, because loading is when clips are looked up
        // and written.
        audio->SetSoundCacheFolder(cache.Path() / "sounds");
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_EQ(audio->LoadRecipes(recipes.Path()), 4);
        return audio;
    }

    // Every clip equals what synthesis gives today, sample for sample.
    void ExpectFreshlySynthesised(const AudioSystem& audio) {
        // The recipes are read from disk again here, so the expected clips follow the files as
        // they are now and not what the audio system kept.
        for (const auto& [name, recipe] : LoadRecipeFolder(recipes.Path())) {
            auto clip = audio.FindClip(name);
            // Guards the dereferences below. A failure leaves only this helper, and the calling
            // test goes on.
            ASSERT_TRUE(clip) << name;
            Clip fresh = Synthesise(recipe, audio.SampleRate());
            EXPECT_EQ(clip->samples, fresh.samples) << name;
            EXPECT_EQ(clip->loops, fresh.loops) << name;
            EXPECT_EQ(clip->sampleRate, fresh.sampleRate) << name;
        }
    }

    // Mirrors the cache's layout, a subfolder for each sample rate: Hum at 8000 is
    // sounds/8000/Hum.wav.
    fs::path File(const std::string& name, int rate = kRate) const {
        return cache.Path() / "sounds" / std::to_string(rate) / (name + ".wav");
    }

    // gtest builds a new fixture for each test, so both folders are made anew each time.
    zk::test::TempDir recipes, cache;
};

TEST_F(SoundCacheFixture, SecondStartLoadsTheSameSamplesFromTheCache) {
    {
        // The block ends this capture before the next one begins, so the lines of the two starts
        // are counted apart.
        LogCapture log;
        ExpectFreshlySynthesised(*Start());
        EXPECT_EQ(log.Count("4 clips, 0 from the sound cache"), 1);
    }
    for (const char* name : {"Hit", "Hum", "Get", "Get2"}) EXPECT_TRUE(fs::is_regular_file(File(name))) << name;
    const std::string written = Read(File("Hum"));

    LogCapture log;
    ExpectFreshlySynthesised(*Start());
    EXPECT_EQ(log.Count("4 clips, 4 from the sound cache"), 1);
    // The summary is the only line, so no file was reported as stale or damaged.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Read(File("Hum")), written);   // a hit leaves the file alone
}

TEST_F(SoundCacheFixture, TheCacheIsWhatASecondStartPlays) {
    // Run only for the files it leaves in the cache; the system itself is dropped at once.
    Start();
    // A file with the right key but other samples shows the clip really comes from the file.
    Clip marked;
    // The rate has to be the one the loader asks for, or the file would be turned down before its
    // samples were used.
    marked.sampleRate = kRate;
    marked.samples = {0.25f, -0.25f, 0.125f};
    // The key is made from the content the folder reader returns, not from the raw file text, so
    // that it matches the key the loader works out.
    const std::string content = ReadRecipeFolder(recipes.Path()).at("Hit").content;
    ASSERT_TRUE(WriteFileAtomic(File("Hit"), EncodeClipWav(marked, SoundCacheKey(content, kRate))));
    EXPECT_EQ(Start()->FindClip("Hit")->samples, marked.samples);
}

TEST_F(SoundCacheFixture, AChangedRecipeMissesAndOnlyItsOwnClipsAreMadeAgain) {
    // Fills the cache. The edits below add up, but each pass also renews the stale files, so a row
    // counts only the clips its own edit touched. For the last row Get and Get2 miss while Hit and
    // Hum are found, giving 2 cached and 2 made again.
    Start();
    struct Case { const char* file; const char* text; int cached; };
    for (auto [file, text, cached] : {
             // Only layout and key order differ: the same sound, still a hit.
             Case{"Get2.json", "{\n  \"step\" : 2,\n  \"base\" : \"Get\"\n}", 4},
             Case{"Hit.json", R"({"volume": 0.3, "tones": [{"wave": "noise", "frequency": 3000, "duration": 0.05}]})", 3},
             // A base change reaches the recipes built on it.
             Case{"Get.json", R"({"tones": [{"wave": "square", "frequency": 330, "duration": 0.1}]})", 2}}) {
        Write(recipes.Path() / file, text);
        LogCapture log;
        auto audio = Start();
        ExpectFreshlySynthesised(*audio);
        EXPECT_EQ(log.Count("4 clips, " + std::to_string(cached) + " from the sound cache"), 1) << file;
        EXPECT_EQ(log.Count("synthesised again"), 4 - cached) << file;   // the stale files are named
    }
}

// A sound device at one rate and a run without one at another each keep their own set: neither
// start makes the other's clips again, nor warns about them.
TEST_F(SoundCacheFixture, EachSampleRateKeepsItsOwnClips) {
    Start(kRate);
    {
        LogCapture log;
        // The other rate looks in its own subfolder and finds nothing there, which is a silent
        // miss and not a stale file.
        ExpectFreshlySynthesised(*Start(2 * kRate));
        EXPECT_EQ(log.Count("0 from the sound cache"), 1);
        EXPECT_EQ(log.Count("synthesised again"), 0);
    }
    // By now both sets exist, and going from one rate to the other must find all four clips each
    // time.
    for (const int rate : {kRate, 2 * kRate}) {
        LogCapture log;
        ExpectFreshlySynthesised(*Start(rate));
        EXPECT_EQ(log.Count("4 from the sound cache"), 1) << rate;
        EXPECT_EQ(log.Lines().size(), 1u) << rate;
        EXPECT_TRUE(fs::is_regular_file(File("Hum", rate))) << rate;
    }
}

TEST_F(SoundCacheFixture, ABadCacheFileIsLoggedOnceAndRebuilt) {
    // The spoil function edits the bytes of a good file in place, and says is a piece of the log
    // line that damage must cause.
    struct Case { const char* what; std::function<void(std::string&)> spoil; const char* says; };
    // A cut of 10 bytes removes two and a half float samples. A cut to 40 bytes ends right after
    // the id of the key chunk, which starts at 36. The flipped bit leaves header and length
    // intact, so only a check of the sample data can notice it.
    const std::vector<Case> cases = {
        {"empty", [](std::string& b) { b.clear(); }, "not a WAV file"},
        {"cut in the samples", [](std::string& b) { b.resize(b.size() - 10); }, "truncated"},
        {"cut in the header", [](std::string& b) { b.resize(40); }, "truncated"},
        {"text", [](std::string& b) { b = "hello, not a sound"; }, "not a WAV file"},
        {"flipped sample", [](std::string& b) { b[b.size() - 3] ^= 0x10; }, "damaged"},
    };
    for (const Case& c : cases) {
        // Each pass begins with four good files: the first start writes them, and later ones find
        // what the pass before rebuilt.
        Start();
        std::string bytes = Read(File("Hum"));
        c.spoil(bytes);
        Write(File("Hum"), bytes);
        {
            LogCapture log;
            ExpectFreshlySynthesised(*Start());
            // ASSERT, because the message on the next line reads Lines()[0], which needs at least
            // one line.
            ASSERT_EQ(log.Count("Hum.wav: "), 1) << c.what;
            EXPECT_EQ(log.Count(c.says), 1) << c.what << ": " << log.Lines()[0];
            // Damage to one file must not cost the other three their hits.
            EXPECT_EQ(log.Count("3 from the sound cache"), 1) << c.what;
        }
        LogCapture log;
        Start();
        EXPECT_EQ(log.Count("4 from the sound cache"), 1) << c.what;   // rebuilt, trusted again
    }
}

TEST_F(SoundCacheFixture, AFileOfAnotherRecipeIsStale) {
    Start();
    // The copy is a well-formed file with valid samples under the wrong name, so only the key
    // stored inside gives it away.
    fs::copy_file(File("Get"), File("Get2"), fs::copy_options::overwrite_existing);
    LogCapture log;
    ExpectFreshlySynthesised(*Start());
    EXPECT_EQ(log.Count("Get2.wav: made from another recipe"), 1);
}

TEST_F(SoundCacheFixture, NoCacheFolderStillLoadsEverything) {
    // Built by hand because Start() would set a cache folder.
    auto audio = std::make_unique<AudioSystem>(std::make_unique<NullBackend>(kRate));
    audio->SetSoundCacheFolder({});
    LogCapture log;
    EXPECT_EQ(audio->LoadRecipes(recipes.Path()), 4);
    ExpectFreshlySynthesised(*audio);
    // Without a cache folder even the summary line with the hit count is left out.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(fs::is_empty(cache.Path()));
}

TEST_F(SoundCacheFixture, AnUnusableCacheFolderIsOneLineAndNoFailure) {
    // A regular file that holds the folder's name keeps the folder from being created.
    Write(cache.Path() / "sounds", "a file where the folder should be");
    LogCapture log;
    ExpectFreshlySynthesised(*Start());
    // One line for the whole load, not one for each of the four clips.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("cannot use the sound cache folder " + (cache.Path() / "sounds").string()), 1);
}

TEST_F(SoundCacheFixture, AnInterruptedWriteLeavesNoFileToTrust) {
    // Works on the store itself. The key 7 is arbitrary: it only has to be the same in Store and
    // Load.
    SoundCache store(cache.Path() / "sounds");
    ASSERT_TRUE(store.Open());
    Clip clip = Synthesise(LoadRecipeFolder(recipes.Path()).at("Hum"), kRate);
    // Makes the next atomic write of this path fail partway, so the Store below has to report
    // failure.
    SimulateCrashInNextAtomicWrite(100, store.FileFor("Hum"));
    EXPECT_FALSE(store.Store("Hum", 7, clip));
    std::string problem;
    EXPECT_FALSE(store.Load("Hum", 7, kRate, &problem));
    EXPECT_EQ(problem, "");   // a plain miss: the half-written file never took the name
    // The simulated crash applies to one write only, and what it left behind must not block the
    // next.
    ASSERT_TRUE(store.Store("Hum", 7, clip));
    EXPECT_EQ(store.Load("Hum", 7, kRate)->samples, clip.samples);
    // Counts every entry in the folder, so a leftover temporary file beside Hum.wav would make
    // this 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(store.Folder()), fs::directory_iterator()), 1);
}

TEST(ClipWav, RejectsEveryHeaderThatIsNotItsOwn) {
    Clip clip;
    clip.sampleRate = kRate;
    clip.samples = {0.5f, -0.5f, 0.0f, 1.0f};
    // The unchanged bytes must decode first; then each failure below can come only from the one
    // byte that was changed.
    const std::string good = EncodeClipWav(clip, 42);
    ASSERT_EQ(DecodeClipWav(good, kRate, 42).clip->samples, clip.samples);

    struct Case { std::size_t at; char byte; const char* says; };
    // Each row overwrites one byte at a fixed offset. The key 42 starts at 44, so 43 there is
    // another recipe's key. Four samples of 4 bytes make the length at 72 equal 16, and 12 is
    // still whole samples but no longer fits the file. Offset 76 is the first sample byte, where
    // only the damage check can object.
    for (auto [at, byte, says] : {Case{0, 'X', "not a WAV file"}, Case{8, 'X', "not a WAV file"},
                                  Case{4, 0x7f, "another length"}, Case{12, 'X', "float mono"},
                                  Case{20, 1, "float mono"},     // integer samples
                                  Case{22, 2, "float mono"},     // stereo
                                  Case{24, 0x11, "another sample rate"}, Case{36, 'X', "no cache key"},
                                  Case{44, 43, "another recipe"}, Case{68, 'X', "no sample data"},
                                  Case{72, 12, "length does not match"}, Case{76, 1, "damaged"}}) {
        std::string bad = good;
        bad[at] = byte;
        DecodedClip decoded = DecodeClipWav(bad, kRate, 42);
        EXPECT_FALSE(decoded.clip) << at;
        EXPECT_NE(decoded.error.find(says), std::string::npos) << at << ": " << decoded.error;
    }
    // Here the file is good and the caller's key differs, which must give the same error as a
    // changed key in the file.
    EXPECT_NE(DecodeClipWav(good, kRate, 41).error.find("another recipe"), std::string::npos);
}

TEST(SoundCacheFolder, FollowsTheOverrideThenTheXdgRules) {
    using Env = std::map<std::string, std::string>;
    struct Case { Env env; const char* folder; };
    // The override wins and gets only "sounds" added. An empty override counts as unset, and a
    // relative XDG_CACHE_HOME is passed over in favour of HOME.
    for (const auto& [env, folder] : {
             Case{{{"ZK_CACHE_DIR", "/z"}, {"XDG_CACHE_HOME", "/x"}, {"HOME", "/h"}}, "/z/sounds"},
             Case{{{"ZK_CACHE_DIR", ""}, {"XDG_CACHE_HOME", "/x"}, {"HOME", "/h"}}, "/x/zephon-kart/sounds"},
             Case{{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/h"}}, "/h/.cache/zephon-kart/sounds"},
             Case{{{"HOME", "/h"}}, "/h/.cache/zephon-kart/sounds"}}) {
        // Stands in for the process environment. An unset name gives nullopt and a set but empty
        // one gives an empty string, so the two cases stay distinct.
        auto lookup = [&env](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(DefaultSoundCacheFolder(lookup), fs::path(folder)) << folder;
    }
}

TEST(SoundCacheKey, ChangesWithTheContentAndTheRate) {
    // Equal input must give an equal key, or no file would ever be found again; a change in either
    // the content or the rate must give another.
    const std::uint64_t key = SoundCacheKey(R"({"volume":0.5})", 44100);
    EXPECT_EQ(key, SoundCacheKey(R"({"volume":0.5})", 44100));
    EXPECT_NE(key, SoundCacheKey(R"({"volume":0.6})", 44100));
    EXPECT_NE(key, SoundCacheKey(R"({"volume":0.5})", 48000));
}

}  // namespace
}  // namespace engine::audio
