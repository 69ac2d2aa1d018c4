/*
 * Writes small recipe files into a fresh temporary folder and checks what LoadRecipeFolder makes
 * of them: a map keyed by file name without the extension, with each derived recipe resolved
 * against its base. A recipe that fails shows up as a missing map entry plus a logged line, so the
 * failure tests create a LogCapture before the load and look at both.
 */
#include "engine/audio/RecipeFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace engine::audio {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the
// loader reads the folder.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Valid on its own. The volume of 0.4 and the single tone are what the derived recipes below are
// expected to inherit.
constexpr const char* kTone = R"({"volume": 0.4, "tones": [{"wave": "sine", "frequency": 300, "duration": 0.1}]})";

TEST(RecipeFolder, LoadsEveryRecipeByFileName) {
    zk::test::TempDir dir;
    Write(dir.Path() / "Click.json", kTone);
    Write(dir.Path() / "Hum.json", R"({"loop": true, "length": 0.5, "tones": [{"wave": "sine"}]})");
    Write(dir.Path() / "README.md", "not a recipe");
    auto recipes = LoadRecipeFolder(dir.Path());
    ASSERT_EQ(recipes.size(), 2u);
    EXPECT_TRUE(recipes.at("Hum").loop);
    EXPECT_FALSE(recipes.at("Click").loop);
}

TEST(RecipeFolder, DerivedRecipesOverrideTheirBase) {
    zk::test::TempDir dir;
    Write(dir.Path() / "Get.json", kTone);
    Write(dir.Path() / "Get3.json", R"({"base": "Get", "step": 3})");
    // A chain of two bases: the step of 3 comes from Get3 and the one tone from Get by way of
    // Get3, while the volume is replaced.
    Write(dir.Path() / "Get3Loud.json", R"({"base": "Get3", "volume": 0.9})");
    auto recipes = LoadRecipeFolder(dir.Path());
    ASSERT_EQ(recipes.size(), 3u);
    EXPECT_EQ(recipes.at("Get").step, 0);
    EXPECT_EQ(recipes.at("Get3").step, 3);
    EXPECT_FLOAT_EQ(recipes.at("Get3").volume, 0.4f);
    EXPECT_EQ(recipes.at("Get3Loud").step, 3);
    EXPECT_FLOAT_EQ(recipes.at("Get3Loud").volume, 0.9f);
    EXPECT_EQ(recipes.at("Get3Loud").tones.size(), 1u);
}

TEST(RecipeFolder, BadRecipesAreLoggedByFileAndTheRestStillLoad) {
    struct Case { const char* file; const char* text; const char* says; };
    // Loop.json names itself as its base, which is the shortest possible cycle.
    for (auto [file, text, says] : {
             Case{"Broken.json", "{ nope", "not valid JSON"},
             Case{"List.json", "[1]", "JSON object"},
             Case{"Orphan.json", R"({"base": "Missing"})", "\"Missing\" does not exist"},
             Case{"Typo.json", R"({"base": "Good", "volumee": 1})", "\"volumee\""},
             Case{"Loop.json", R"({"base": "Loop"})", "circular"},
             Case{"NameIsNoText.json", R"({"base": 3})", "\"base\""}}) {
        zk::test::TempDir dir;
        Write(dir.Path() / "Good.json", kTone);
        Write(dir.Path() / file, text);
        LogCapture log;
        auto recipes = LoadRecipeFolder(dir.Path());
        EXPECT_EQ(recipes.size(), 1u) << file;
        EXPECT_TRUE(recipes.count("Good")) << file;
        // One fault must give one line. The ASSERT also guards the Lines()[0] reads below.
        ASSERT_EQ(log.Lines().size(), 1u) << file;
        EXPECT_TRUE(log.Contains(file)) << log.Lines()[0];
        EXPECT_TRUE(log.Contains(says)) << file << " -> " << log.Lines()[0];
    }
}

TEST(RecipeFolder, RecipeOverABrokenBaseIsReportedToo) {
    zk::test::TempDir dir;
    Write(dir.Path() / "Base.json", "{");
    Write(dir.Path() / "Child.json", R"({"base": "Base"})");
    LogCapture log;
    EXPECT_TRUE(LoadRecipeFolder(dir.Path()).empty());
    // Base is needed both for itself and for Child, yet its fault is logged only once.
    EXPECT_EQ(log.Count("Base.json"), 1);
    EXPECT_EQ(log.Count("Child.json"), 1);
}

TEST(RecipeFolder, MissingFolderIsOneLine) {
    zk::test::TempDir dir;
    LogCapture log;
    EXPECT_TRUE(LoadRecipeFolder(dir.Path() / "nowhere").empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("nowhere"));
}

}  // namespace
}  // namespace engine::audio
